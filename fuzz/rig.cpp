// Skeletal-animation files: the description parsed, then each armature it names built and every
// movement played for a few frames, as the enemies do.
#include "fuzz_support.h"

#include "kestrel/armature.h"
#include "kestrel/armature_library.h"

#include <rapidjson/document.h>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginInput();
    using namespace kestrel;
    std::string text(fuzz::asText(data, size));
    if (!ArmatureLibrary::shared().addDescriptionText("fuzz.ExportJson", text)) return 0;
    // The library keeps its armatures by name; the names are only in the file.
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return 0;
    auto list = doc.FindMember("armatures");
    if (list == doc.MemberEnd() || !list->value.IsArray()) return 0;
    int built = 0;
    for (const auto& a : list->value.GetArray()) {
        if (!a.IsObject() || built == 4) continue;
        auto name = a.FindMember("name");
        if (name == a.MemberEnd() || !name->value.IsString()) continue;
        std::string armatureName(name->value.GetString(), name->value.GetStringLength());
        ArmatureLibrary::shared().getContours(armatureName);
        Ptr<Armature> arm = Armature::create(armatureName);
        if (!arm) continue;
        ++built;
        arm->getBoundingBox();
        int movements = std::min(arm->movements()->getMovementCount(), 8);
        for (int m = 0; m < movements; ++m) {
            arm->movements()->playByIndex(m);
            for (int f = 0; f < 5; ++f)
                arm->update(1.f / 60);
        }
        for (const auto& bone : arm->getBones())
            arm->getBonePositionInWorld(bone->getName());
    }
    return 0;
}
