// Pictures' headers: the size read from the bytes alone, then through the picture cache from a file.
#include "fuzz_support.h"

#include "kestrel/sprite.h"
#include "kestrel/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginInput();
    using namespace kestrel;
    std::string bytes(fuzz::asText(data, size));
    int w = -1, h = -1;
    readImageSize(bytes, w, h);
    fuzz::writeScratch("fuzz.png", bytes);
    if (Texture* t = PictureCache::shared().load("fuzz.png")) {
        t->size();
        if (Ptr<Sprite> sprite = Sprite::create("fuzz.png")) sprite->getBoundingBox();
    }
    return 0;
}
