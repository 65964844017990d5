/*
 * Keeps one ordered map per kind, indexed by the enum's value, so files_ must have as many maps as
 * Kind has entries.
 */
#include "used_art.h"

const char* UsedArt::name(Kind kind) {
    switch (kind) {
    case Kind::Picture:
        return "pictures";
    case Kind::Rig:
        return "rigs";
    case Kind::Sound:
        return "sounds";
    }
    return "?";
}

void UsedArt::add(Kind kind, const std::string& file, const std::string& path) {
    files_[static_cast<int>(kind)].try_emplace(file, path);
}

const std::map<std::string, std::string>& UsedArt::of(Kind kind) const {
    return files_[static_cast<int>(kind)];
}
