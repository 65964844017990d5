// The game's data files through MyData, read as the stats and the first-run step read them: every
// member of every element as an int, a float and a string.
#include "fuzz_support.h"

#include "app/MyData.h"

#include <climits>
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
            int n = my->getInt(i, name.c_str());
            // A number beyond int's range reads as the nearest int, never as a wrapped one.
            const bool inRange = i >= 0 && i < my->size();
            auto& element = inRange ? doc[static_cast<rapidjson::SizeType>(i)] : doc;
            if (inRange && element.IsObject()) {
                auto m = element.FindMember(name.c_str());
                if (m != element.MemberEnd() && m->value.IsNumber()) {
                    double d = m->value.GetDouble();
                    if ((d >= double(INT_MAX) && n != INT_MAX) || (d <= double(INT_MIN) && n != INT_MIN))
                        fuzz::fail(name + " = " + std::to_string(d) + " read as " + std::to_string(n));
                }
            }
            my->getFloat(i, name.c_str());
            my->getString(i, name.c_str());
        }
    }
    return 0;
}
