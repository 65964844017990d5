#pragma once
// The arsenal's money operations: gun unit and vehicle part upgrades, ammunition, repair, buying and
// equipping guns. Each one checks everything before it writes, so a refused purchase changes
// nothing and "money" never goes below zero through here. Guns are given by NUMBER, 1..10.
namespace stats {

enum class BuyResult { Bought, NotEnoughMoney, MaxLevel, UpgradeOrder, NotOffered };

int money();
bool gunOwned(int gunNumber);
bool gunEquipped(int gunNumber);

// Raises one unit of an owned gun of number 1..8 by a level, within the upgrade-order rule.
BuyResult upgradeGunUnit(int gunNumber, int unit);
// Raises a vehicle part by a level; H and L add that step to "blood" at once.
BuyResult upgradePart(int part);

// Ammunition is offered for an owned gun whose reserve is not full (999).
bool ammoOffered(int gunNumber);
BuyResult buyAmmo(int gunNumber);

// Repair is offered while the vehicle's health is below its maximum.
bool repairOffered();
BuyResult repair();

// Only guns 1, 4 and 5 are sold, each once; gun 9 comes from the prize wheel.
bool gunForSale(int gunNumber);
// Buys, owns and equips the gun.
BuyResult buyGun(int gunNumber);

// Makes an owned gun of number 1..9 the one gun carried beside the starting gun, which stays equipped.
// False, changing nothing, for any other gun.
bool equipGun(int gunNumber);

} // namespace stats
