/*
 * Resolves picture names to sprites, textures or flipbooks, with an empty sprite standing in for a
 * failed look-up and an empty pattern for a null one.
 */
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
    // A loaded sheet frame wins over a picture file of the same name.
    if (FrameSheets::shared().find(name)) return sprite->setFrame(name);
    return sprite->setTexture(name);
}

Ptr<Flipbook> frames(const char* pattern, int first, int last, float delay, int loops) {
    return Flipbook::fromFrameNames(pattern ? pattern : "", first, last, delay, loops);
}

} // namespace pictures
