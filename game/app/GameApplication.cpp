/*
 * Starts the game and carries it through trips to the background. Constructing the application
 * registers the screens with its flow and makes it the live one; onLaunch then sets up the stage,
 * preloads sounds, loads progress, creates the root scene and asks the flow for the first screen.
 * Global carries the state that decides what a background switch does: outside a battle the frame
 * loop and music stop and later resume, while in a battle the pause dialog may open instead.
 */
#include "app/GameApplication.h"

#include "app/FirstRun.h"
#include "app/Global.h"
#include "app/HostBridge.h"
#include "app/SaveKeys.h"
#include "dialogs/PauseLayer.h"
#include "kestrel/audio.h"
#include "kestrel/settings.h"
#include "screens/GameScreens.h"

#include <array>

using namespace kestrel;

// A plain pointer that keeps nothing alive: it is null until onLaunch sets it, and the scene lives
// through the references held elsewhere.
Scene* myScene = nullptr;

namespace {
struct FirstScreen {
    ScreenId id = ScreenId::Loading;
    ScreenArgs args{kLoadingStartUp};
};
// The choice is built on first use and belongs to no application, so it can be set before one is
// constructed. onLaunch reads it once; a later change counts only for the next launch.
FirstScreen& firstScreen() {
    static FirstScreen f;
    return f;
}
// The one application the host runs; the screens find its flow through it.
GameApplication* liveApplication = nullptr;

constexpr std::array<const char*, 4> kMusic = {"sound1/bg/UIBg.ogg", "sound1/bg/bossBg.ogg",
                                               "sound1/bg/gameBg.ogg", "sound1/bg/lose.ogg"};
constexpr std::array<const char*, 39> kEffects = {"addBullet.ogg",
                                                  "beDeading.ogg",
                                                  "callDaZhao.ogg",
                                                  "daZhaoExplode.ogg",
                                                  "gunAttackSound_1.ogg",
                                                  "gunAttackSound_4.ogg",
                                                  "gunAttackSound_5.ogg",
                                                  "gunAttackSound_6.ogg",
                                                  "gunAttackSound_8.ogg",
                                                  "gunAttackSound_10.ogg",
                                                  "gunReloadSound_1.ogg",
                                                  "gunReloadSound_4.ogg",
                                                  "gunReloadSound_5.ogg",
                                                  "gunReloadSound_6.ogg",
                                                  "gunReloadSound_8.ogg",
                                                  "gunReloadSound_10.ogg",
                                                  "hit.ogg",
                                                  "killLastOne.ogg",
                                                  "menu.ogg",
                                                  "menuCar.ogg",
                                                  "menuBullet.ogg",
                                                  "menuBlood.ogg",
                                                  "menuBack.ogg",
                                                  "go.ogg",
                                                  "MultiKill_1_BL.ogg",
                                                  "MultiKill_2_BL.ogg",
                                                  "MultiKill_3_BL.ogg",
                                                  "MultiKill_4_BL.ogg",
                                                  "MultiKill_5_BL.ogg",
                                                  "MultiKill_6_BL.ogg",
                                                  "planeFly.ogg",
                                                  "warning.ogg",
                                                  "win.ogg",
                                                  "zhishengji.ogg",
                                                  "selectGun.ogg",
                                                  "selectGun0.ogg",
                                                  "selectGun1.ogg",
                                                  "selectGun2.ogg",
                                                  "noBullet.ogg"};
// se_ohno completes the list of effects preloaded at launch.
constexpr const char* kLastEffect = "se_ohno.ogg";
} // namespace

GameApplication::GameApplication() {
    Global::instance()->autoPauseAllowed = true;
    addGameScreens(flow_.factory());
    // With two applications alive, the one constructed last is the one screenFlow() answers for.
    liveApplication = this;
}

GameApplication::~GameApplication() {
    // The check matters when a newer application has already taken over: destroying the older one
    // must not clear the newer one's entry.
    if (liveApplication == this) liveApplication = nullptr;
}

void GameApplication::setFirstScreen(ScreenId id, ScreenArgs args) { firstScreen() = {id, args}; }

ScreenFlow* GameApplication::screenFlow() { return liveApplication ? &liveApplication->flow_ : nullptr; }

bool GameApplication::onLaunch() {
    Stage& stage = Stage::shared();
    // The host has already made the window ("TRAVUN"); the design size is stretched onto it.
    stage.setDesignSize({800, 480});
    stage.setFrameInterval(1.0 / 60.0);
    initSound();
    // Progress and the guiding flags have to be loaded before the flow is asked for its first
    // screen, which may depend on them.
    initData();
    Ptr<Scene> root = Scene::create();
    myScene = root.get();
    stage.start(root);
    flow_.setRoot(root);
    flow_.attach();
    flow_.show(firstScreen().id, firstScreen().args);
    HostBridge::send("YDEnter");
    return true;
}

void GameApplication::initSound() {
    Audio& audio = Audio::shared();
    for (const char* m : kMusic)
        audio.preloadMusic(m);
    // The effect names are bare and get their folder here, so "hit.ogg" becomes
    // "sound1/sound/hit.ogg"; the music names above already hold their full path.
    for (const char* e : kEffects)
        audio.preloadSound(std::string("sound1/sound/") + e);
    audio.preloadSound(std::string("sound1/sound/") + kLastEffect);
}

void GameApplication::initData() {
    Settings& st = Settings::shared();
    Global* g = Global::instance();
    // The result can be ignored: fillDefaults fills the guiding flags before it touches the data
    // files, so the reads below find them even when a bad file makes it return false. The init
    // flag then stays unset and the next launch tries again.
    if (!st.getBool(save::kIsInit)) first_run::fillDefaults(st);
    g->guiding1 = st.getBool(save::kIsGuiding1);
    g->guiding2 = st.getBool(save::kIsGuiding2);
    g->guiding3 = st.getBool(save::kIsGuiding3);
}

void GameApplication::onBackground() {
    HostBridge::send("AppOnPause");
    Global* g = Global::instance();
    Stage& stage = Stage::shared();
    // Outside a battle there is no dialog to hold the game, so the loop and the music are stopped
    // directly, and onForeground undoes exactly these two steps.
    if (!g->inBattle) {
        stage.stopFrameLoop();
        Audio::shared().pauseMusic();
        return;
    }
    // Only over a battle that still exists, and only one dialog at a time.
    if (!g->mainScene.get()) return;
    // A stage that is already paused gets no second dialog, and autoPauseAllowed lets other code
    // hold this one back; the constructor turns it on.
    if (!stage.isPaused() && g->autoPauseAllowed) PauseLayer::open();
}

void GameApplication::onForeground() {
    HostBridge::send("AppOnResume");
    // In a battle nothing is restarted, because onBackground stopped neither the loop nor the
    // music there.
    if (!Global::instance()->inBattle) {
        Stage::shared().startFrameLoop();
        Audio::shared().resumeMusic();
    }
}
