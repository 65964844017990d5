#pragma once
// Reads one skeletal-animation description (our JSON format, assets/FORMATS.md) into armature data
// and texture contours. Bad members read as defaults and are logged once; only text that is not a
// description at all fails.
#include "kestrel/armature_data.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kestrel::armature {

struct ParsedFile {
    std::vector<std::shared_ptr<ArmatureData>> armatures;
    // Texture name and its contours, in file order (a texture named twice keeps its first entry).
    std::vector<std::pair<std::string, std::vector<Contour>>> contours;
};

bool parseFile(const std::string& name, const std::string& text, ParsedFile& out);

// "4/boss29_0.png" -> "4/boss29_0": the texture a sprite frame's contours are filed under.
std::string textureOfFrame(const std::string& frame);

} // namespace kestrel::armature
