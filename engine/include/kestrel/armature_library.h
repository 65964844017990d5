#pragma once
// ArmatureLibrary: the process-wide set of loaded skeletal-animation files. An entry is a picture,
// its sprite sheet and a description ("<base><N>.png", "<base><N>.plist", "<base>.ExportJson");
// armatures are then created by name and texture contours looked up by texture name.
#include "kestrel/armature_data.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrel {

class ArmatureLibrary {
public:
    static ArmatureLibrary& shared();

    // Adds the sheet to the sprite-frame cache and loads the description. Adding an entry again is
    // harmless: a description is read once, a further sheet only adds its frames. False when the
    // description could not be loaded (missing or malformed, logged once).
    bool addEntry(const std::string& image, const std::string& sheet, const std::string& description);
    // The description alone (its pictures loaded elsewhere).
    bool addDescription(const std::string& description);
    // Parses description text filed under the given name (tools and tests build rigs in memory).
    bool addDescriptionText(const std::string& name, const std::string& json);
    bool isLoaded(const std::string& description) const;

    // Null when no loaded file has an armature of that name. When two files define the same name,
    // the first one loaded is kept. The data names the file it came from.
    std::shared_ptr<const ArmatureData> findArmature(const std::string& name) const;
    // Contours of a texture across all loaded files, in its skeleton's space; empty when unknown.
    std::vector<Contour> getContours(const std::string& texture) const;
    bool hasContours(const std::string& texture) const;

    // Forgets every file (armatures already created keep their data).
    void removeAll();

private:
    bool load(const std::string& name, const std::string& text, const std::string& path);
    std::unordered_set<std::string> loaded_;
    std::unordered_map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
    std::unordered_map<std::string, std::vector<Contour>> contours_;
};

} // namespace kestrel
