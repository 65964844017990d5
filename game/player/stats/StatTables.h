#pragma once
// The fixed tables of the gun and vehicle statistics: unit letters and key prefixes, bar maximums,
// combat-power weights, the data files' names and the arsenal's fixed prices.
#include "app/GunNumbers.h"

namespace stats {

using ::isGunNumber;
using ::kGunCount;
using ::kPrizeGun;
using ::kStartingGun;

// Gun units, indexed 0..2: magazine, attack, fire interval.
inline constexpr int kUnitCount = 3;
inline constexpr int kMagazine = 0;
inline constexpr int kAttack = 1;
inline constexpr int kInterval = 2;
inline constexpr int kMaxUnitLevel = 3;

inline constexpr const char* gunUnit[kUnitCount] = {"L", "C", "R"};
inline constexpr const char* gunUnit123[kUnitCount] = {"L", "C", "R"};
// Settings-key prefix of each unit's base value ("bulletNum%d", "gongjili%d", "gongsu%d").
inline constexpr const char* propNameF[kUnitCount] = {"bulletNum", "gongjili", "gongsu"};
// Full-bar values; the interval bar counts down from its maximum, so a shorter interval fills it.
inline constexpr float maxGunProp[kUnitCount] = {160.0f, 50.0f, 10.0f};
inline constexpr int weight[kUnitCount] = {1, 20, 100};

// Vehicle parts, indexed 0..2: H and L add health, W adds turrets and shows firepower.
inline constexpr int kPartCount = 3;
inline constexpr int kPartH = 0;
inline constexpr int kPartW = 1;
inline constexpr int kPartL = 2;
inline constexpr int kMaxPartLevel = 4;

inline constexpr const char* carUnit[kPartCount] = {"H", "W", "L"};
// Bar 0 is health, bar 1 firepower; LoadingBar_carIndex says which bar a part moves.
inline constexpr int maxCarProp[2] = {6000, 200};
inline constexpr int LoadingBar_carIndex[kPartCount] = {0, 1, 0};

// Only guns 1..8 have units.
inline constexpr int kLastUnitGun = 8;

inline constexpr const char* kGunPropFile = "VDRX_gunProp.json";
inline constexpr const char* kCarPropFile = "VDRX_carProp.json";
inline constexpr const char* kGunGrowthFile = "VDRX_gunUnitGrowup.json";
inline constexpr const char* kCarGrowthFile = "VDRX_carUnitGrowup.json";

inline constexpr int kAmmoPrice = 200;
inline constexpr int kAmmoAmount = 200;
// The arsenal treats this reserve as full.
inline constexpr int kAmmoFull = 999;
inline constexpr int kRepairPrice = 300;
inline constexpr int kRepairAmount = 200;

} // namespace stats
