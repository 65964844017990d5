#pragma once
// Global: the process-wide game context. Screens and battle objects find the live battle, the
// screens and the shared flags here instead of holding pointers to each other. Screen pointers are
// weak: a screen that has gone away reads as null, never as a dangling pointer.
#include "battle/BattleHandle.h"
#include "kestrel/action.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/texture.h"

#include <string>

class MainScene;
class WinLayer;
class AwardScene;
class SelectScene;
class GunScene;
class FirstScene;

// What the star rating reads of the battle just won.
struct BattleResult {
    int battleFrames = 0;
    int shotsFired = 0;
    int carsEscaped = 0;
    int nowBlood = 0;
    int maxBlood = 0;
    std::string taskCountText; // the mission counter's text as shown
};

// Implemented by the battle scene.
BattleResult readBattleResult(MainScene* scene);

class Global {
public:
    static Global* instance();

    // The live battle: its link for the battle's objects, the whole scene (get()) for screens and hosts.
    BattleHandle mainScene;
    kestrel::Weak<WinLayer> winLayer;
    kestrel::Weak<AwardScene> awardScene;
    kestrel::Weak<SelectScene> selectScene;
    kestrel::Weak<GunScene> gunScene;
    kestrel::Weak<FirstScene> firstScene;
    int awardReturnTo = 0;
    bool soundOn = false;
    bool menuMusicPending = true;
    bool inBattle = false;
    bool guiding1 = false;
    bool guiding2 = false;
    bool guiding3 = false;
    int starLevel = 0;
    bool autoPauseAllowed = false;
    kestrel::FrameSheets* frameCache = nullptr;

    // Stars for the stage just won, from "passIndex"/"littlePassIndex" and the battle; stored in starLevel.
    int getStarLevel();
    // The rating rule itself.
    static int starLevelFor(int pass, int littlePass, bool tutorial, const BattleResult& battle);

    void addSprite(const std::string& name, kestrel::Node* parent, kestrel::Vec2 offset, int z,
                   bool fromSheet, kestrel::Action* action = nullptr);
    kestrel::Sprite* returnSprite(const std::string& name, kestrel::Node* parent, kestrel::Vec2 offset, int z,
                                  bool fromSheet, kestrel::Action* action = nullptr);
    kestrel::Sprite* getSprite(const std::string& name, kestrel::Node* parent, kestrel::Vec2 position, int z,
                               bool fromSheet, kestrel::Action* action = nullptr);
    kestrel::Ptr<kestrel::Action> getMyAnimation(const char* format, int first, int last, float delay,
                                                 int loops, bool fromSheet);
    void runFadeAction(kestrel::Node* node, float t);
    void runScaleAction(kestrel::Node* node, float t, float dx, float dy, bool shrinkFirst);
    void runRotationAction(kestrel::Node* node, float t, float pause, float angle);
    void runMoveActionMF(kestrel::Node* node, float t, float dx, float dy);
    static void MyAndroidLog(const std::string& text);

    // Back to the state of a fresh process (tests).
    void resetForTests();

private:
    Global();
};
