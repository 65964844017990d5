// The game's data files through MyData, read as the stats and the first-run step read them: every
// member of every element as an int, a float and a string.
#include "fuzz_support.h"

#include "app/MyData.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginInput();
    fuzz::writeScratch("VDRX_gunProp.json", fuzz::asText(data, size));
    MyData* my = MyData::sharedMyData();
    if (!my->parse("VDRX_gunProp.json")) return 0;
    for (int i = -1; i <= my->size(); ++i) {
        std::vector<std::string> names = {"ID", "HL"};
        auto& doc = my->document();
        if (i >= 0 && i < my->size() && doc[static_cast<rapidjson::SizeType>(i)].IsObject())
            for (const auto& m : doc[static_cast<rapidjson::SizeType>(i)].GetObject())
                names.emplace_back(m.name.GetString(), m.name.GetStringLength());
        for (const auto& name : names) {
            my->getInt(i, name.c_str());
            my->getFloat(i, name.c_str());
            my->getString(i, name.c_str());
        }
    }
    return 0;
}
