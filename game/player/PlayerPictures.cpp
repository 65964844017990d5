/*
 * Resolves picture names and numbered patterns, asking the sprite frame cache first and treating a
 * miss as a file.
 */
#include "player/PlayerPictures.h"

#include "kestrel/texture.h"

#include <cstdio>

using namespace kestrel;

namespace player_pictures {

std::string named(const char* pattern, int n) {
    // Longer names are cut to 159 characters.
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

bool show(Sprite* sprite, const std::string& name) {
    if (!sprite) return false;
    if (SpriteFrameCache::shared().getSpriteFrameByName(name)) return sprite->setSpriteFrame(name);
    return sprite->setTexture(name);
}

Ptr<Animation> frames(const char* pattern, int first, int last, float delay, int loops) {
    // The first frame decides for the whole range, so a pattern must not mix sheet frames and
    // files.
    const bool sheet = SpriteFrameCache::shared().getSpriteFrameByName(named(pattern, first)) != nullptr;
    return Animation::createWithPattern(pattern, first, last, delay, loops, sheet);
}

} // namespace player_pictures
