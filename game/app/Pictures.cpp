#include "app/Pictures.h"

#include "kestrel/texture.h"

using namespace kestrel;

namespace pictures {

Ptr<Sprite> sprite(const std::string& name) {
    if (Ptr<Sprite> s = Sprite::create(name)) return s;
    return Sprite::create();
}

bool show(Sprite* sprite, const std::string& name) {
    if (!sprite) return false;
    if (SpriteFrameCache::shared().getSpriteFrameByName(name)) return sprite->setSpriteFrame(name);
    return sprite->setTexture(name);
}

Ptr<Animation> frames(const char* pattern, int first, int last, float delay, int loops) {
    return Animation::createWithFrameNames(pattern ? pattern : "", first, last, delay, loops);
}

} // namespace pictures
