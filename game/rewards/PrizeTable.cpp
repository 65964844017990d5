/*
 * Maps rolls to prize types and writes a type's prize into the save. Rolls and slots lead only to
 * the odd types 1, 3, 5 and 7; the even types unlock guns and are granted only when a caller
 * passes them directly.
 */
#include "rewards/PrizeTable.h"

#include "app/Format.h"
#include "app/GunNumbers.h"
#include "app/SaveKeys.h"
#include "app/SavedCount.h"

#include <algorithm>

namespace {
bool isType(int type) { return type >= 0 && type < PrizeTable::kSectors; }
} // namespace

int PrizeTable::typeForRoll(int roll) {
    if (roll < 0 || roll >= kRolls) return kNoPrize;
    // Each quarter starts one past its first roll and skips the roll ten past that.
    const int quarter = roll / 2500, within = roll % 2500;
    // Roll 0 wins type 1, but rolls 2500 and 2510 are gaps; 2501 falls in quarter 1 and wins type
    // 3.
    if (quarter == 0 ? within == 10 : within == 0 || within == 10) return kNoPrize;
    return 2 * quarter + 1;
}

int PrizeTable::prizeForRoll(int roll, int previous) {
    const int type = typeForRoll(roll);
    return type == kNoPrize ? previous : type;
}

// Clamping keeps the result a valid type: a quarter of 9 counts as 3 and gives 7.
int PrizeTable::typeForSlot(int quarter) { return 2 * std::clamp(quarter, 0, 3) + 1; }

void PrizeTable::grant(kestrel::Settings& st, int type) {
    switch (type) {
    case 0:
        st.setBool(save::key(save::kGunCanUse, 7), true);
        break;
    case 1:
        addToSaved(st, save::kBloodNum, 1);
        break;
    case 2:
        st.setBool(save::key(save::kGunCanUse, 5), true);
        break;
    case 3:
        addToSaved(st, save::kMoney, 1000);
        break;
    case 4:
        st.setBool(save::key(save::kGunCanUse, kPrizeGun - 1), true);
        break; // by index: "gunCanUse8"
    case 5:
        addToSaved(st, save::kMoney, 3000);
        break;
    case 6:
        st.setBool(save::key(save::kGunCanUse, 6), true);
        break;
    case 7:
        addToSaved(st, save::kBoomNum, 2);
        break;
    default:
        break;
    }
}

// Picture numbers run one ahead of the types, so type 0 uses aword_1.png.
std::string PrizeTable::picture(int type) { return isType(type) ? fmt("award/aword_%d.png", type + 1) : ""; }
