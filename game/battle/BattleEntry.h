#pragma once
// Opening a battle the way the loading screen does (its animation files, then the scene and its
// HUD), closing one, the battle as a screen of the flow, and the first screen that opens the saved
// stage's battle.
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "screens/ScreenFactory.h"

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
// Removes a running battle from the root scene (myScene), the battle scene first, then its HUD layer.
void closeBattle();
// Replaces any running battle in the root scene with the battle of the saved stage ("lastPassIndex",
// "littlePassIndex") at once: the guided one (HelpMainScene, its HUD and guide built) while the battle
// tutorial is pending. Null when the battle could not be built. This is the battle screen's
// builder; a game in progress goes through the screen flow instead (enterBattle, or a request).
kestrel::Ptr<MainScene> openBattle();
// The battle as a screen: built by openBattle, left by closeBattle.
ScreenMaker battleScreen();
// Between frames (a host's command): the loading screen's battle work is done at once and the
// application's screen flow replaces the running screen with the saved stage's battle now. False
// without an application or when the battle was not built.
bool enterBattle();
