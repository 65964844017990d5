/*
 * Sells the arsenal's goods straight against the settings store, so no balance, level or health is
 * cached between calls. A purchase passes through the same stages: the offer test, the price, a
 * comparison with money(), then the writes and pay(). A price equal to the balance is accepted and
 * leaves 0. Gun numbers start at 1 while the per-gun keys built with save::key start at 0, hence
 * the gunNumber - 1 in those calls.
 */
#include "player/stats/Purchases.h"

#include "app/Saturating.h"
#include "app/SaveKeys.h"
#include "app/SavedMoney.h"
#include "player/stats/GunStats.h"
#include "player/stats/StatTables.h"
#include "player/stats/StatsDetail.h"

#include <algorithm>
#include <string>

namespace stats {

using detail::format;
using detail::store;

namespace {

// Money is compared before anything is written; the caller has already checked price <= money.
void pay(int price) { store().setInt(save::kMoney, saturating::subtract(money(), price)); }

} // namespace

int money() { return savedMoney(); }

// An invalid number reads as not owned, and the short circuit keeps it from forming a key, such as
// index -1 for gun 0.
bool gunOwned(int gunNumber) {
    return isGunNumber(gunNumber) && store().getBool(save::key(save::kGunCanUse, gunNumber - 1));
}

bool gunEquipped(int gunNumber) {
    return isGunNumber(gunNumber) && store().getBool(save::key(save::kGunEquip, gunNumber - 1));
}

BuyResult upgradeGunUnit(int gunNumber, int unit) {
    if (!hasUnits(gunNumber) || !gunOwned(gunNumber)) return BuyResult::NotOffered;
    switch (checkUnitUpgrade(gunNumber, unit)) {
    case UnitUpgrade::NotOffered:
        return BuyResult::NotOffered;
    case UnitUpgrade::MaxLevel:
        return BuyResult::MaxLevel;
    case UnitUpgrade::UpgradeOrder:
        return BuyResult::UpgradeOrder;
    case UnitUpgrade::Allowed:
        break;
    }
    int price = unitUpgradePrice(gunNumber, unit);
    if (price > money()) return BuyResult::NotEnoughMoney;
    // The key joins the gun number and the unit letter, so the attack unit of gun 3 is stored
    // under "3_C". The price is taken before this write because it depends on the level being
    // left.
    store().setInt(format("%d_%s", gunNumber, gunUnit[unit]), saturating::add(unitLevel(gunNumber, unit), 1));
    pay(price);
    return BuyResult::Bought;
}

BuyResult upgradePart(int part) {
    if (part < 0 || part >= kPartCount) return BuyResult::NotOffered;
    static constexpr const char* levelKeys[kPartCount] = {save::kHLevel, save::kWLevel, save::kLLevel};
    int level = store().getInt(levelKeys[part]);
    if (level >= kMaxPartLevel) return BuyResult::MaxLevel;
    if (level < 1) return BuyResult::NotOffered;
    const MyData& growth = detail::load(kCarGrowthFile);
    // The row is the part and the key starts with the level being left: H at level 2 reads "2_M"
    // for the price and "2_P" for the health step. Both are copied out at once, since a later load
    // replaces the shared document.
    int price = growth.getInt(part, (std::to_string(level) + "_M").c_str());
    int step = growth.getInt(part, (std::to_string(level) + "_P").c_str());
    if (price > money()) return BuyResult::NotEnoughMoney;
    pay(price);
    store().setInt(levelKeys[part], saturating::add(level, 1));
    // W only unlocks turrets; H and L carry their step straight into the maximum health.
    if (part != kPartW) store().setInt(save::kBlood, saturating::add(store().getInt(save::kBlood), step));
    return BuyResult::Bought;
}

bool ammoOffered(int gunNumber) {
    return gunOwned(gunNumber) && store().getInt(save::key(save::kLastBulletNum, gunNumber - 1)) != kAmmoFull;
}

BuyResult buyAmmo(int gunNumber) {
    if (!ammoOffered(gunNumber)) return BuyResult::NotOffered;
    if (kAmmoPrice > money()) return BuyResult::NotEnoughMoney;
    std::string key = save::key(save::kLastBulletNum, gunNumber - 1);
    // Added as long long so a huge stored reserve cannot overflow before the cap. A reserve of 900
    // becomes 1100 and is stored as 999, still at the full price.
    long long reserve = static_cast<long long>(store().getInt(key)) + kAmmoAmount;
    store().setInt(key, static_cast<int>(std::min<long long>(reserve, kAmmoFull)));
    pay(kAmmoPrice);
    return BuyResult::Bought;
}

bool repairOffered() { return store().getInt(save::kNowBlood) < store().getInt(save::kBlood); }

BuyResult repair() {
    if (!repairOffered()) return BuyResult::NotOffered;
    if (kRepairPrice > money()) return BuyResult::NotEnoughMoney;
    pay(kRepairPrice);
    long long health = static_cast<long long>(store().getInt(save::kNowBlood)) + kRepairAmount;
    int blood = store().getInt(save::kBlood);
    // The maximum caps the result: 950 of 1000 goes to 1150 and is stored as 1000.
    store().setInt(save::kNowBlood, static_cast<int>(std::min<long long>(health, blood)));
    return BuyResult::Bought;
}

bool gunForSale(int gunNumber) {
    return (gunNumber == 1 || gunNumber == 4 || gunNumber == 5) && !gunOwned(gunNumber);
}

BuyResult buyGun(int gunNumber) {
    if (!gunForSale(gunNumber)) return BuyResult::NotOffered;
    // A damaged negative price would pay the player; it reads as free.
    const int price = std::max(0, store().getInt(save::key(save::kGunCost, gunNumber - 1)));
    if (price > money()) return BuyResult::NotEnoughMoney;
    // Ownership is stored first because equipGun refuses a gun that is not owned.
    store().setBool(save::key(save::kGunCanUse, gunNumber - 1), true);
    equipGun(gunNumber);
    pay(price);
    return BuyResult::Bought;
}

// Flags are written only where they have to change. The loop stops at kPrizeGun, so the starting
// gun beyond it is never cleared.
bool equipGun(int gunNumber) {
    if (gunNumber < 1 || gunNumber > kPrizeGun || !gunOwned(gunNumber)) return false;
    // Clearing every other slot, not just the one we expect, also repairs a save with two equipped.
    for (int other = 1; other <= kPrizeGun; ++other)
        if (other != gunNumber && gunEquipped(other))
            store().setBool(save::key(save::kGunEquip, other - 1), false);
    if (!gunEquipped(gunNumber)) store().setBool(save::key(save::kGunEquip, gunNumber - 1), true);
    return true;
}

} // namespace stats
