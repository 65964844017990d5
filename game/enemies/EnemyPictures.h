#pragma once
// Picture look-ups of the enemies' pop-ups and markers: a loaded sheet frame of that name, else the
// picture file, else an empty sprite, so a missing picture costs the look but never the behaviour
// (a coin without its picture still flies and pays).
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/texture.h"

#include <string>

namespace enemy_pictures {

inline kestrel::Ptr<kestrel::Sprite> sprite(const std::string& name) {
    if (kestrel::Ptr<kestrel::Sprite> s = kestrel::Sprite::create(name)) return s;
    return kestrel::Sprite::create();
}

// Gives an existing sprite that picture; false (the sprite unchanged) when it cannot be found.
inline bool show(kestrel::Sprite* sprite, const std::string& name) {
    if (kestrel::SpriteFrameCache::shared().getSpriteFrameByName(name)) return sprite->setSpriteFrame(name);
    return sprite->setTexture(name);
}

} // namespace enemy_pictures
