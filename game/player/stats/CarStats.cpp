/*
 * Computes the vehicle's health and firepower as a base number from the settings store plus the
 * growth steps of the levels already passed. The internal helpers take the loaded growth document
 * as a parameter, so a public function can load the file once and look up several values. That
 * document is shared, so a reference to it must not be kept across the loading of another file.
 */
#include "player/stats/CarStats.h"

#include "app/Saturating.h"
#include "app/SaveKeys.h"
#include "player/stats/StatTables.h"
#include "player/stats/StatsDetail.h"

#include <algorithm>
#include <string>

namespace stats {

using detail::store;

namespace {

bool validPart(int part) { return part >= 0 && part < kPartCount; }

const char* levelKey(int part) {
    static constexpr const char* keys[kPartCount] = {save::kHLevel, save::kWLevel, save::kLLevel};
    return keys[part];
}

int stepIn(const MyData& growth, int part, int level) {
    if (!validPart(part)) return 0;
    return growth.getInt(part, (std::to_string(level) + "_P").c_str());
}

// Steps 1..level-1; the file stops at the last step, so capping the loop changes nothing for a sane
// level and keeps a corrupted one from spinning.
long long stepsBelow(const MyData& growth, int part, int level) {
    // Level 4 sums steps 1, 2 and 3; level 1 or lower sums nothing. The sum is wider than int and
    // the callers clamp it.
    long long sum = 0;
    for (int k = 1; k <= std::min(level, kMaxPartLevel) - 1; ++k)
        sum += stepIn(growth, part, k);
    return sum;
}

int healthIn(const MyData& growth, int hLevel, int lLevel) {
    return saturating::clamp(store().getInt(save::kFirstBlood) + stepsBelow(growth, kPartH, hLevel) +
                             stepsBelow(growth, kPartL, lLevel));
}

int firepowerIn(const MyData& growth, int wLevel) {
    return saturating::clamp(store().getInt(save::kCarHL) + stepsBelow(growth, kPartW, wLevel));
}

} // namespace

int partLevel(int part) { return validPart(part) ? store().getInt(levelKey(part)) : 0; }

int partStep(int part, int level) { return stepIn(detail::load(kCarGrowthFile), part, level); }

// The price is filed under the level being left: going from 3 to 4 reads "3_M".
int partUpgradePrice(int part) {
    int level = partLevel(part);
    if (!validPart(part) || level < 1 || level >= kMaxPartLevel) return 0;
    return detail::load(kCarGrowthFile).getInt(part, (std::to_string(level) + "_M").c_str());
}

int maxHealthAt(int hLevel, int lLevel) { return healthIn(detail::load(kCarGrowthFile), hLevel, lLevel); }

int maxHealth() { return maxHealthAt(partLevel(kPartH), partLevel(kPartL)); }

int firepowerAt(int wLevel) { return firepowerIn(detail::load(kCarGrowthFile), wLevel); }

int firepower() { return firepowerAt(partLevel(kPartW)); }

int storeMaxHealth() {
    int blood = maxHealth();
    store().setInt(save::kBlood, blood);
    return blood;
}

// On a bar that runs to 6000, a value of 1500 gives 25. The result is not capped, so a value
// beyond the maximum gives more than 100.
float partBarPercent(int part, int value) {
    if (!validPart(part)) return 0.0f;
    return static_cast<float>(value) * 100.0f / static_cast<float>(maxCarProp[LoadingBar_carIndex[part]]);
}

PartDisplay partDisplay(int part, bool preview) {
    PartDisplay d;
    if (!validPart(part)) return d;
    const MyData& growth = detail::load(kCarGrowthFile);
    int up = preview ? 1 : 0;
    d.level = saturating::add(partLevel(part), up);
    if (part == kPartW) {
        d.value = firepowerIn(growth, d.level);
    } else {
        // Health depends on both H and L, so a preview raises only the part shown and takes the
        // other at its saved level.
        int h = part == kPartH ? d.level : partLevel(kPartH);
        int l = part == kPartL ? d.level : partLevel(kPartL);
        d.value = healthIn(growth, h, l);
    }
    d.barPercent = partBarPercent(part, d.value);
    // Looked up at the level shown: a preview from level 3 shows level 4 and the step from 4 to 5.
    d.stepLabel = stepIn(growth, part, d.level);
    return d;
}

} // namespace stats
