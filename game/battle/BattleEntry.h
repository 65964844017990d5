#pragma once
// Opening a battle the way the loading screen does (its animation files, then the scene and its
// HUD), closing one, and the first screen that opens the saved stage's battle.
#include "kestrel/node.h"
#include "kestrel/ref.h"

#include <string>
#include <vector>

class MainScene;

struct BattleAnimationFile {
    std::string base; // "VDRX_Enemy_New1_Animation"
    int sheet = 0;    // the N of "<base>N.png" and "<base>N.plist"
};

// The 41 animation files of enemies, effects and the player's vehicle, in loading order.
const std::vector<BattleAnimationFile>& battleAnimationFiles();
// The battle's own sprite sheets (effects, projectiles, support weapons) into the frame cache.
void loadBattleSheets();
// The sheets, then every animation file to the animation library (a missing file is logged and skipped).
void loadBattleAnimations();
// Removes a running battle and its HUD layer from the root scene (myScene).
void closeBattle();
// Replaces any running battle in the root scene with the battle of the saved stage ("lastPassIndex",
// "littlePassIndex"). Null when the battle could not be built.
kestrel::Ptr<MainScene> openBattle();
// Makes the application's first screen the saved stage's battle.
void registerBattleScreens();
