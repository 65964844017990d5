/*
 * Works out a gun's figures from base values and unit levels in the settings store and from steps
 * and prices in the growth file, then turns them into bars, labels, picture names and upgrade
 * decisions. Most results go through valueIn, which adds a unit's steps to its base. The interval
 * unit is the odd one: its steps normally subtract, and its bar is inverted because a lower value
 * is better. Gun numbers start at 1, while the growth file's rows and the base value keys start at
 * 0.
 */
#include "player/stats/GunStats.h"

#include "app/Saturating.h"
#include "app/SaveKeys.h"
#include "player/stats/StatTables.h"
#include "player/stats/StatsDetail.h"

#include <algorithm>
#include <climits>

namespace stats {

using detail::format;
using detail::store;

namespace {

bool validUnit(int unit) { return unit >= 0 && unit < kUnitCount; }

int raised(int level, bool up) { return saturating::add(level, up ? 1 : 0); }

// Gun 3 at level 4 reads row 2 under a key that starts with "4_". Guns without units have no
// steps, so they give 0 before the file is asked.
int stepIn(const MyData& growth, int gunNumber, int unit, int level) {
    if (!hasUnits(gunNumber) || !validUnit(unit)) return 0;
    return growth.getInt(gunNumber - 1, format("%d_%s_P", level, gunUnit[unit]).c_str());
}

int priceIn(const MyData& growth, int gunNumber, int unit, int level) {
    if (!hasUnits(gunNumber) || !validUnit(unit)) return 0;
    return growth.getInt(gunNumber - 1, format("%d_%s_M", level, gunUnit[unit]).c_str());
}

// Steps 2..level on top of the base value. The file stops at the maximum level, so levels above it
// add nothing; capping the loop keeps a corrupted saved level from spinning.
int valueIn(const MyData& growth, int gunNumber, int unit, int level, bool intervalSubtracts) {
    if (!validUnit(unit)) return 0;
    // With a base of 100 and steps of 5 at levels 2 and 3, level 3 gives 110, or 90 for an
    // interval that subtracts. Level 1 is the bare base.
    long long v = baseValue(gunNumber, unit);
    if (!hasUnits(gunNumber)) return saturating::clamp(v);
    bool subtract = intervalSubtracts && unit == kInterval;
    for (int k = 2; k <= std::min(level, kMaxUnitLevel); ++k) {
        int step = stepIn(growth, gunNumber, unit, k);
        v += subtract ? -static_cast<long long>(step) : step;
    }
    return saturating::clamp(v);
}

} // namespace

bool hasUnits(int gunNumber) { return gunNumber >= 1 && gunNumber <= kLastUnitGun; }

int unitLevel(int gunNumber, int unit) {
    if (!validUnit(unit)) return 0;
    return store().getInt(format("%d_%s", gunNumber, gunUnit[unit]));
}

// The average is rounded down: unit levels 3, 3 and 2 give 8 / 3 = 2, so the gun's level rises
// only when the sum reaches the next multiple of three.
int gunLevel(int gunNumber) {
    long long sum = 0;
    for (int unit = 0; unit < kUnitCount; ++unit)
        sum += unitLevel(gunNumber, unit);
    return saturating::clamp(sum / 3);
}

// The key counts guns from 0, unlike the level keys: gun 5 has its base under a name ending in 4,
// but its unit levels under names starting with 5.
int baseValue(int gunNumber, int unit) {
    if (!validUnit(unit) || !isGunNumber(gunNumber)) return 0;
    return store().getInt(std::string(propNameF[unit]) + std::to_string(gunNumber - 1));
}

int unitStep(int gunNumber, int unit, int level) {
    return stepIn(detail::load(kGunGrowthFile), gunNumber, unit, level);
}

int unitValue(int gunNumber, int unit, int level) {
    return valueIn(detail::load(kGunGrowthFile), gunNumber, unit, level, true);
}

GunNumbers effectiveNumbers(int gunNumber) {
    const MyData& growth = detail::load(kGunGrowthFile);
    auto& st = store();
    int index = gunNumber - 1;
    GunNumbers n;
    // An unknown gun number gets the default figures, before its index is used to build any key.
    if (!isGunNumber(gunNumber)) return n;
    n.magazine = valueIn(growth, gunNumber, kMagazine, unitLevel(gunNumber, kMagazine), true);
    n.attack = valueIn(growth, gunNumber, kAttack, unitLevel(gunNumber, kAttack), true);
    n.interval = valueIn(growth, gunNumber, kInterval, unitLevel(gunNumber, kInterval), true);
    n.accuracy = st.getFloat(save::key(save::kJingzhun, index));
    n.reloadTime = st.getFloat(save::key(save::kReloadTime, index));
    n.reserve = st.getInt(save::key(save::kLastBulletNum, index));
    n.displayNumber = displayNumber(gunNumber);
    return n;
}

// Each gun with units covers a run of three per three gun levels: gun 2 shows 4, 5 and 6 at gun
// levels 1, 2 and 3.
int displayNumber(int gunNumber) {
    if (gunNumber == kPrizeGun) return 25;
    if (!hasUnits(gunNumber)) return 0;
    return saturating::clamp(gunNumber * 3LL + gunLevel(gunNumber) - 3);
}

// An interval of 30 against a maximum of 120 is a share of 25, shown as a bar of 75, so a faster
// gun has the longer bar.
float barPercent(int unit, int value) {
    if (!validUnit(unit)) return 0.0f;
    float share = static_cast<float>(value) * 100.0f / maxGunProp[unit];
    return unit == kInterval ? 100.0f - share : share;
}

// The interval is labelled with its bar figure cut to a whole number, so label and bar rise
// together; other units show the plain value.
int valueLabel(int unit, int value) {
    if (!validUnit(unit)) return 0;
    return unit == kInterval ? saturating::truncate(barPercent(unit, value)) : value;
}

// An interval step is scaled like the bar but not inverted, because it is a difference: 6 out of
// 120 shows as 5.
int stepLabel(int unit, int step) {
    if (!validUnit(unit)) return 0;
    return unit == kInterval ? saturating::truncate(static_cast<float>(step) * 100.0f / maxGunProp[unit])
                             : step;
}

UnitDisplay unitDisplay(int gunNumber, int unit, bool preview) {
    UnitDisplay d;
    if (!validUnit(unit)) return d;
    const MyData& growth = detail::load(kGunGrowthFile);
    d.level = raised(unitLevel(gunNumber, unit), preview);
    d.value = valueIn(growth, gunNumber, unit, d.level, true);
    d.barPercent = barPercent(unit, d.value);
    d.valueLabel = valueLabel(unit, d.value);
    // A gun's step is filed under the level it leads to, so a preview from level 3 to 4 shows what
    // level 4 brings. The vehicle's parts file theirs under the level being left.
    d.stepLabel = stepLabel(unit, stepIn(growth, gunNumber, unit, d.level));
    return d;
}

std::string unitPicture(int gunNumber, int unit, bool preview) {
    if (!validUnit(unit)) return {};
    int level = raised(unitLevel(gunNumber, unit), preview);
    return format("allGun/allGun_%d_%s_%d.png", gunNumber, gunUnit[unit], level);
}

std::string unitTeaser(int gunNumber, int unit) {
    if (!validUnit(unit)) return {};
    // Names the next level's picture; the cap before adding 1 keeps a unit at the maximum on the
    // maximum level's picture.
    int level = std::min(unitLevel(gunNumber, unit), kMaxUnitLevel - 1) + 1;
    return format("allGun/allGun_%d_%s_G_%d.png", gunNumber, gunUnit[unit], level);
}

UnitUpgrade checkUnitUpgrade(int gunNumber, int unit) {
    if (!validUnit(unit) || !hasUnits(gunNumber)) return UnitUpgrade::NotOffered;
    int level = unitLevel(gunNumber, unit);
    if (level < 1) return UnitUpgrade::NotOffered;
    if (level >= kMaxUnitLevel) return UnitUpgrade::MaxLevel;
    // The three units rise together: one may lead the others by a single level only.
    if (gunLevel(gunNumber) < level) return UnitUpgrade::UpgradeOrder;
    return UnitUpgrade::Allowed;
}

int unitUpgradePrice(int gunNumber, int unit) {
    UnitUpgrade check = checkUnitUpgrade(gunNumber, unit);
    // A unit held back by the upgrade order still gets its price; only a unit at the maximum or
    // not on offer gives 0.
    if (check == UnitUpgrade::MaxLevel || check == UnitUpgrade::NotOffered) return 0;
    // The price is filed under the level being reached: going from 3 to 4 reads level 4.
    return priceIn(detail::load(kGunGrowthFile), gunNumber, unit, unitLevel(gunNumber, unit) + 1);
}

// Sums the weighted squares of the unit values, with one unit raised by a level when it is being
// previewed. A previewUnit that matches no unit gives the current power.
int combatPower(int gunNumber, int previewUnit) {
    const MyData& growth = detail::load(kGunGrowthFile);
    long long total = 0;
    for (int unit = 0; unit < kUnitCount; ++unit) {
        int level = raised(unitLevel(gunNumber, unit), unit == previewUnit);
        // Interval steps are added here instead of subtracted: a base of 100 with a step of 5
        // counts as 105, so a positive step raises the power like those of the other units.
        long long v = valueIn(growth, gunNumber, unit, level, false);
        long long square = v * v;
        // Squaring in long long holds the square of any int; from a value of 46341 upward the
        // square no longer fits an int, and the result is the maximum whatever the other units
        // are.
        if (square > INT_MAX) return INT_MAX;
        total += square * weight[unit];
    }
    return saturating::clamp(total);
}

} // namespace stats
