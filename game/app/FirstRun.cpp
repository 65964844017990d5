/*
 * Brings the saved settings to a complete starting state, writing a value only where a key has
 * none. fillDefaults writes the fixed values itself and calls fillGuns and fillCar for the
 * statistics kept in two JSON tables. Both go through loadTable, which parses a table into the
 * shared MyData holder and checks it; the caller then reads the numbers from that same holder, so
 * it must finish before another table is parsed. The mark that ends the first run is written last
 * and depends on both tables.
 */
#include "app/FirstRun.h"

#include "app/GunNumbers.h"
#include "app/MyData.h"
#include "app/SaveKeys.h"
#include "kestrel/log.h"
#include "kestrel/settings.h"

#include <array>
#include <string>

using kestrel::Settings;

namespace first_run {
namespace {

constexpr const char* kGunFile = "VDRX_gunProp.json";
constexpr const char* kCarFile = "VDRX_carProp.json";
// A member that fillGuns reads has to be listed here, since loadTable checks only the listed names
// before those reads.
constexpr std::array<const char*, 7> kGunMembers = {"HL",   "SS", "jingzhun",    "reloadTime",
                                                    "cost", "DJ", "maxBulletNum"};
constexpr std::array<const char*, 2> kCarMembers = {"blood", "HL"};

// Gun indexes 1 and 2 have no statistics of their own.
bool hasGunKeys(int index) { return index != 1 && index != 2; }

// The test is for presence, not for the value: a stored 0 counts as progress and stays.
void fillInt(Settings& st, const std::string& key, int v) {
    if (!st.has(key)) st.setInt(key, v);
}
void fillBool(Settings& st, const std::string& key, bool v) {
    if (!st.has(key)) st.setBool(key, v);
}
void fillFloat(Settings& st, const std::string& key, float v) {
    if (!st.has(key)) st.setFloat(key, v);
}

// Parses file into the shared holder and checks that entries 0..entries-1 (where used) hold every
// member as a number; "" when it does, else what is wrong.
template <std::size_t N>
std::string loadTable(const char* file, int entries, bool (*used)(int),
                      const std::array<const char*, N>& members) {
    MyData* data = MyData::sharedMyData();
    if (!data->parse(file)) return "missing, empty or not JSON";
    const auto& doc = data->document();
    if (!doc.IsArray()) return "not an array";
    if (data->size() < entries)
        return "holds " + std::to_string(data->size()) + " entries, needs " + std::to_string(entries);
    for (int i = 0; i < entries; ++i) {
        // A skipped entry may hold anything, but it still takes up its place in the array and
        // counts towards the size.
        if (!used(i)) continue;
        const auto& entry = doc[static_cast<rapidjson::SizeType>(i)];
        if (!entry.IsObject()) return "entry " + std::to_string(i) + " is not an object";
        for (const char* m : members) {
            auto it = entry.FindMember(m);
            if (it == entry.MemberEnd() || !it->value.IsNumber())
                return "entry " + std::to_string(i) + " has no number \"" + m + "\"";
        }
    }
    return {};
}

void reportBadFile(const char* file, const std::string& fault) {
    kestrel::log::warn("FirstRun", "%s: %s; its statistics are not saved until a start finds it whole", file,
                       fault.c_str());
}

bool fillGuns(Settings& st) {
    for (int i = 0; i < kGunCount; ++i) {
        if (!hasGunKeys(i)) continue;
        // These flags go by index, one less than the gun number, and need no data file, so they
        // are filled even when the table below turns out bad.
        fillBool(st, save::key(save::kGunCanUse, i), i == 5 || i == 6 || i == 7 || i == kStartingGun - 1);
        fillBool(st, save::key(save::kGunEquip, i), i == kStartingGun - 1);
    }
    // Every used entry is checked before the first statistic is written, so a fault in the last
    // gun cannot leave the earlier ones filled from a bad file.
    std::string fault = loadTable(kGunFile, kGunCount, hasGunKeys, kGunMembers);
    if (!fault.empty()) {
        reportBadFile(kGunFile, fault);
        return false;
    }
    MyData* data = MyData::sharedMyData();
    for (int i = 0; i < kGunCount; ++i) {
        if (!hasGunKeys(i)) continue;
        fillInt(st, save::key(save::kGongjili, i), data->getInt(i, "HL"));
        fillInt(st, save::key(save::kGongsu, i), data->getInt(i, "SS"));
        fillFloat(st, save::key(save::kJingzhun, i), data->getFloat(i, "jingzhun"));
        fillFloat(st, save::key(save::kReloadTime, i), data->getFloat(i, "reloadTime"));
        fillInt(st, save::key(save::kGunCost, i), data->getInt(i, "cost"));
        fillInt(st, save::key(save::kBulletNum, i), data->getInt(i, "DJ"));
        fillInt(st, save::key(save::kLastBulletNum, i), data->getInt(i, "maxBulletNum"));
    }
    return true;
}

bool fillCar(Settings& st) {
    std::string fault = loadTable(
        kCarFile, 1, [](int) { return true; }, kCarMembers);
    if (!fault.empty()) {
        reportBadFile(kCarFile, fault);
        return false;
    }
    MyData* data = MyData::sharedMyData();
    // One number starts three keys, each filled on its own: if only kNowBlood is already stored,
    // it keeps its value while the other two take the table's.
    int blood = data->getInt(0, "blood");
    fillInt(st, save::kFirstBlood, blood);
    fillInt(st, save::kBlood, blood);
    fillInt(st, save::kNowBlood, blood);
    fillInt(st, save::kCarHL, data->getInt(0, "HL"));
    return true;
}

// Upgrade levels of the three lines of gun number n: guns 7 and 8 start further up.
int startingUnitLevel(int n) { return n == 7 ? 2 : n == 8 ? 3 : 1; }

} // namespace

bool fillDefaults(Settings& st) {
    fillInt(st, save::kMoney, 0);
    fillInt(st, save::kBoomNum, 1);
    fillInt(st, save::kBloodNum, 1);
    for (const char* k : {save::kPassIndex, save::kLittlePassIndex, save::kNextPassIndex,
                          save::kNextLittlePassIndex, save::kLastPassIndex})
        fillInt(st, k, 1);
    fillInt(st, save::kSelectGunIndex, kStartingGun);
    fillInt(st, save::kAwardNum, 0);
    fillBool(st, save::kSound, true);
    fillBool(st, save::kIsGuiding1, true);
    fillBool(st, save::kIsGuiding2, false);
    fillBool(st, save::kIsGuiding3, false);
    fillInt(st, save::kShaluzhi, 0);
    for (int n : {1, 4, 5, 6, 7, 8, 9})
        for (const char* u : {save::kUnitL, save::kUnitC, save::kUnitR})
            fillInt(st, save::key(u, n), startingUnitLevel(n));

    // Both calls are made before either result is tested, so a bad gun file does not keep the
    // vehicle's values from being filled.
    bool gunsDone = fillGuns(st);
    bool carDone = fillCar(st);

    for (const char* k : {save::kHLevel, save::kWLevel, save::kLLevel})
        fillInt(st, k, 1);
    for (int p = 1; p <= 4; ++p)
        for (int s = 1; s <= 6; ++s)
            fillInt(st, save::key(save::kStarLevel, p, s), 1);

    // Last, so that a first run cut short, or one that lacked a data file, is done again next time.
    if (!gunsDone || !carDone) return false;
    // Written outright, because fillBool would leave a stored false in place and the defaults
    // would run again at the next launch.
    st.setBool(save::kIsInit, true);
    return true;
}

} // namespace first_run
