/*
 * Keeps the armatures and texture contours of the descriptions loaded so far, and finds them by
 * name. Adding a description whose name is already in loaded_ succeeds without work; otherwise its
 * text goes through load, which parses it and files the results in two maps. In both maps the
 * first entry under a name stays, so the order in which descriptions are added decides what a
 * lookup finds.
 */
#include "kestrel/armature_library.h"

#include "armature/parse.h"
#include "kestrel/files.h"
#include "kestrel/log.h"
#include "kestrel/texture.h"

#include <algorithm>

namespace kestrel {

int ArmatureData::boneIndex(const std::string& bone) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

int ArmatureData::movementIndex(const std::string& movement) const {
    for (std::size_t i = 0; i < movements.size(); ++i)
        if (movements[i].name == movement) return static_cast<int>(i);
    return -1;
}

// trackOfBone has one slot per bone, -1 where the movement has no track, so an index out of range
// and a bone without a track both give null. The pointer leads into tracks and holds only while
// that vector is unchanged.
const BoneTrack* MovementData::trackOf(int bone) const {
    if (bone < 0 || bone >= static_cast<int>(trackOfBone.size()) || trackOfBone[bone] < 0) return nullptr;
    return &tracks[trackOfBone[bone]];
}

ArmatureLibrary& ArmatureLibrary::shared() {
    static ArmatureLibrary library;
    return library;
}

bool ArmatureLibrary::addEntry(const std::string& image, const std::string& sheet,
                               const std::string& description) {
    // The sheet first: a description may be added before or after its pictures, but the sprites of
    // an armature find their frames only once the sheet is in.
    if (!sheet.empty()) {
        auto& frames = FrameSheets::shared();
        if (image.empty())
            frames.load(sheet);
        else
            frames.load(sheet, image);
    }
    return addDescription(description);
}

bool ArmatureLibrary::addDescription(const std::string& description) {
    if (isLoaded(description)) return true;
    std::string path = files::resolve(description);
    auto text = path.empty() ? std::nullopt : files::readFile(path);
    if (!text) {
        log::warnOnce("armature", "missing animation description: " + description);
        return false;
    }
    return load(description, *text, path);
}

bool ArmatureLibrary::addDescriptionText(const std::string& name, const std::string& json) {
    // Text and files share one set of names: text added under the name of a loaded file is not
    // parsed.
    if (isLoaded(name)) return true;
    return load(name, json, {});
}

bool ArmatureLibrary::isLoaded(const std::string& description) const {
    return loaded_.count(description) > 0;
}

bool ArmatureLibrary::load(const std::string& name, const std::string& text, const std::string& path) {
    armature::ParsedFile parsed;
    // A failed parse leaves the name out of loaded_, so a later call tries again.
    if (!armature::parseFile(name, text, parsed)) return false;
    loaded_.insert(name);
    for (auto& a : parsed.armatures) {
        a->file = name;
        a->path = path;
        if (armatures_.count(a->name)) {
            log::warnOnce("armature",
                          name + ": armature \"" + a->name + "\" is already loaded; kept the first");
            continue;
        }
        std::string key = a->name;
        armatures_.emplace(std::move(key), std::move(a));
    }
    // Every file of a battle is searched by texture name, so the first file to name a texture wins.
    for (auto& [texture, contours] : parsed.contours)
        contours_.try_emplace(texture, std::move(contours));
    return true;
}

// The caller shares ownership, so an armature it holds outlives removeAll.
std::shared_ptr<const ArmatureData> ArmatureLibrary::findArmature(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

std::vector<Contour> ArmatureLibrary::getContours(const std::string& texture) const {
    auto it = contours_.find(texture);
    return it == contours_.end() ? std::vector<Contour>() : it->second;
}

bool ArmatureLibrary::hasContours(const std::string& texture) const { return contours_.count(texture) > 0; }

void ArmatureLibrary::removeAll() {
    // The names must go with the data: adding a description still listed here would return true
    // and load nothing.
    loaded_.clear();
    armatures_.clear();
    contours_.clear();
}

} // namespace kestrel
