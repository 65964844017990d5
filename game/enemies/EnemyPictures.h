#pragma once
// Picture look-ups of the enemies' pop-ups and markers: a loaded sheet frame of that name, else the
// picture file, else an empty sprite, so a missing picture costs the look but never the behaviour
// (a coin without its picture still flies and pays).
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

namespace enemy_pictures {

inline kestrel::Ptr<kestrel::Sprite> sprite(const std::string& name) {
    if (kestrel::Ptr<kestrel::Sprite> s = kestrel::Sprite::create(name)) return s;
    return kestrel::Sprite::create();
}

} // namespace enemy_pictures
