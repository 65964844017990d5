#pragma once
// The numbers of the player's vehicle: maximum health from parts H and L, the firepower figure of
// part W, and what the arsenal shows for each part. Every call reads the settings store afresh and
// loads the part growth file into the shared JSON document (replacing what it held).
namespace stats {

// One part's figures in the arsenal, at its level or, when previewing, at the next level.
struct PartDisplay {
    int level = 0;
    int value = 0; // maximum health for H and L, firepower for W
    float barPercent = 0.0f;
    int stepLabel = 0; // what the next level adds; 0 at the maximum
};

int partLevel(int part);
// The amount going from level to level + 1 adds; 0 when the file has none.
int partStep(int part, int level);
// Money for taking the part to its next level; 0 at the maximum.
int partUpgradePrice(int part);

// "firstBlood" plus the steps of H below hLevel and of L below lLevel.
int maxHealthAt(int hLevel, int lLevel);
int maxHealth();
// "carHL" plus the steps of W below wLevel; shown only, the battle takes W's turrets from its level.
int firepowerAt(int wLevel);
int firepower();
// Recomputes "blood" from the part levels and stores it; returns it.
int storeMaxHealth();

// Health bar runs to 6000, firepower bar to 200; the part picks its bar.
float partBarPercent(int part, int value);
PartDisplay partDisplay(int part, bool preview);

} // namespace stats
