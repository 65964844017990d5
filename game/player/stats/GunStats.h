#pragma once
// The numbers of a gun: its effective values from base keys plus unit upgrades, the pictures and
// labels the arsenal shows for each unit, the upgrade-order rule and the combat-power figure.
// Every call reads the settings store afresh; calls that need the unit growth file load it into
// the shared JSON document (replacing what it held). Guns are given by NUMBER, 1..10.
#include <string>

namespace stats {

// What a gun brings into battle.
struct GunNumbers {
    int magazine = 0;
    int attack = 0;
    int interval = 0; // frames between shots
    float accuracy = 0.0f;
    float reloadTime = 0.0f;
    int reserve = 0;
    int displayNumber = 0; // skin of the gun on the vehicle
};

// One unit's figures in the arsenal, at its level or, when previewing, at the next level.
struct UnitDisplay {
    int level = 0;
    int value = 0; // effective value at that level
    float barPercent = 0.0f;
    int valueLabel = 0;
    int stepLabel = 0;
};

enum class UnitUpgrade { Allowed, MaxLevel, UpgradeOrder, NotOffered };

// True for the gun numbers that have upgradable units (1..8).
bool hasUnits(int gunNumber);
int unitLevel(int gunNumber, int unit);
// The gun's overall level: (L + C + R) / 3.
int gunLevel(int gunNumber);
// The unit's settings-store base value (bulletNum, gongjili or gongsu of the gun's index).
int baseValue(int gunNumber, int unit);
// The amount level `level` adds to the unit (takes off, for the interval); 0 when the file has none.
int unitStep(int gunNumber, int unit, int level);
// The unit's value with its steps 2..level applied; guns without units keep their base value.
int unitValue(int gunNumber, int unit, int level);

GunNumbers effectiveNumbers(int gunNumber);
// g * 3 + overall level - 3 for guns 1..8, 25 for gun 9, 0 for gun 10 (and for no valid gun).
int displayNumber(int gunNumber);

// Bar and labels for a unit holding value (or step) v; the interval bar runs 100 - v * 10.
float barPercent(int unit, int value);
int valueLabel(int unit, int value);
int stepLabel(int unit, int step);
UnitDisplay unitDisplay(int gunNumber, int unit, bool preview);

// "allGun/allGun_<gun>_<letter>_<level>.png", level + 1 when previewing.
std::string unitPicture(int gunNumber, int unit, bool preview);
// "allGun/allGun_<gun>_<letter>_G_<level + 1, at most 3>.png".
std::string unitTeaser(int gunNumber, int unit);

// Whether the unit may go up one level now: not at level 3, and the gun's overall level has caught up.
UnitUpgrade checkUnitUpgrade(int gunNumber, int unit);
// Money for taking the unit to its next level; 0 at the maximum.
int unitUpgradePrice(int gunNumber, int unit);

// Sum over the units of v * v * weight, with every unit's steps added (interval included). With a
// previewUnit of 0..2 that unit counts one level higher.
int combatPower(int gunNumber, int previewUnit = -1);

} // namespace stats
