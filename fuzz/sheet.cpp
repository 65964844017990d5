// Sprite sheets: the file loaded as a layout or a rig would load it, then every frame it names shown
// as a sprite.
#include "fuzz_support.h"

#include "kestrel/sprite.h"
#include "kestrel/texture.h"

#include <rapidjson/document.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginInput();
    using namespace kestrel;
    std::string text(fuzz::asText(data, size));
    fuzz::writeScratch("fuzz.plist", text);
    if (!FrameSheets::shared().load("fuzz.plist")) return 0;
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (!doc.HasParseError() && doc.IsObject()) {
        auto frames = doc.FindMember("frames");
        if (frames != doc.MemberEnd() && frames->value.IsObject()) {
            for (const auto& f : frames->value.GetObject()) {
                std::string name(f.name.GetString(), f.name.GetStringLength());
                if (SheetFrame* frame = FrameSheets::shared().find(name)) frame->trimmedSize();
                Ptr<Sprite> sprite = Sprite::fromFrameName(name);
                if (sprite) sprite->getBoundingBox();
            }
        }
    }
    FrameSheets::shared().unload("fuzz.plist");
    return 0;
}
