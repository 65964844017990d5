// The battle scene's construction, set-up, entering and leaving, and pausing.
#include "battle/MainScene.h"

#include "app/GameApplication.h"

#include "app/Global.h"
#include "app/MyData.h"
#include "app/SaveKeys.h"
#include "app/SavedMoney.h"
#include "battle/LevelTables.h"
#include "dialogs/PauseLayer.h"
#include "enemies/Enemy_Armature.h" // the lists release their members here
#include "kestrel/actions.h"
#include "kestrel/armature_library.h"
#include "kestrel/audio.h"
#include "kestrel/clock.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"
#include "kestrel/ui_layout.h"
#include "player/projectiles/DaoDan.h"

#include <cstdlib>

using namespace kestrel;

namespace {
// Local z-orders of the player's nodes in the battle.
constexpr int kCoachZ = 10000;
constexpr int kGunZ = 10001;

const char* const kPlayerAnimations[3] = {"VDRX_Player_Gun_Animation", "VDRX_Player_coach_Animation",
                                          "VDRX_Player_circle_Animation"};
} // namespace

Ptr<MainScene> MainScene::create() {
    Ptr<MainScene> scene(new MainScene());
    return scene->init() ? scene : nullptr;
}

MainScene::MainScene() {
    // Members start from their declarations (zero, null, false, the documented start values).
    Global* g = Global::instance();
    Settings& st = Settings::shared();
    g->autoPauseAllowed = true;
    g->menuMusicPending = true;
    g->soundOn = st.getBool(save::kSound);

    srand48(static_cast<long>(Clock::now()));

    passIndex = st.getInt(save::kLastPassIndex);
    littlePassIndex = st.getInt(save::kLittlePassIndex);
    isMirror = littlePassIndex == 2 || littlePassIndex == 4;
    wLevel = st.getInt(save::kWLevel);
    soundOn = st.getBool(save::kSound);
    myData = MyData::sharedMyData();

    fillSpawnTables();
    // This battle's own copy: the slow-down halves and doubles it, the table itself stays as built.
    addEnemyAllFrame = LevelTables::addEnemyAllFrame;
}

MainScene::~MainScene() = default;

bool MainScene::init() {
    Global* g = Global::instance();
    g->mainScene = this;
    g->inBattle = true;

    myData->parse("VDRX_gunUnitGrowup.json");
    Audio::shared().playMusic("sound1/bg/gameBg.ogg", true);
    loadPlayerAnimations();
    addCoach();
    addGun();
    installKeyListener();
    pickGunInHand();
    loadGunSkins();
    initBackGround();
    fillBodyBoxLists();
    startUpdates();
    gun.unlimitedAmmo = gun.gunNumber == kStartingGun;
    addTracer();
    fillEnemyBloodTable();
    chooseGunSounds();
    // The money total is the saved one from set-up on, so coins that land before the HUD is built
    // add to it rather than replace it.
    money = savedMoney();
    bossBloodBase = bossBloodBaseFor(passIndex, littlePassIndex, gun.gunNumber, isTutorial());
    if (!isTutorial()) setTaskIndex();
    return true;
}

bool MainScene::isTutorial() const { return Global::instance()->guiding1; }

void MainScene::loadPlayerAnimations() {
    auto& lib = ArmatureLibrary::shared();
    for (const char* base : kPlayerAnimations) {
        std::string b = base;
        lib.addEntry(b + "0.png", b + "0.plist", b + ".ExportJson");
    }
}

// Aiming and the gun's placement work the same without the art.
Ptr<Node> MainScene::playerNode(const std::string& name) {
    if (Ptr<Armature> a = Armature::create(name)) return a;
    return Node::create();
}

void MainScene::addCoach() {
    Ptr<Node> seat = playerNode("VDRX_Player_coach_Animation");
    seat->setPosition(495, 0);
    if (auto* a = dynamic_cast<Armature*>(seat.get())) a->movements()->playByIndex(0, 1);
    addChild(seat, kCoachZ);
    coach = seat;
}

void MainScene::addGun() {
    Ptr<Node> gunView = playerNode("VDRX_Player_Gun_Animation");
    gunView->setPosition(536, -100);
    // The player cannot aim before the gun has risen into view.
    gunView->perform(
        actions::series({actions::shift(0.5f, {0, 200}), actions::call([this] { gunHasRisen(); })}));
    addChild(gunView, kGunZ);
    gunNode = gunView;
    if (MovementPlayer* anim = gunAnimation()) anim->playByIndex(3, 1);
    watchGunMovements();
}

void MainScene::gunHasRisen() {
    if (touchListener) return;
    touchListener = TouchListener::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    touchListener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    touchListener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    touchListener->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    InputDispatcher::shared().addTouchListener(touchListener, this);
}

void MainScene::installKeyListener() {
    keyListener = KeyListener::create();
    keyListener->onKeyReleased = [this](Key k) { onKeyReleased(k); };
    InputDispatcher::shared().addKeyListener(keyListener, this);
}

void MainScene::onKeyReleased(Key key) {
    if (key == Key::Back && !Stage::shared().isPaused()) openPauseDialog();
}

// One pause dialog at a time, and none over another dialog (revive, results), which has the back key.
void MainScene::openPauseDialog() {
    if (PauseLayer::current() || !Global::instance()->autoPauseAllowed) return;
    ++pauseRequests;
    PauseLayer::open();
}

void MainScene::addTracer() {
    Ptr<Sprite> bar = Sprite::create("shotBar.png");
    if (!bar) bar = Sprite::create();
    bar->setPivot({0, 0.5f});
    bar->setVisible(false);
    addChild(bar, 10002);
    tracer = bar;
}

void MainScene::onExit() {
    ui::LayoutReader::shared().releaseAll();
    // The back key works from set-up on, so the battle may be left before the gun has risen.
    if (touchListener) {
        InputDispatcher::shared().removeListener(touchListener);
        touchListener.reset();
    }
    // Parked effects belong to this stay of the battle.
    effects_.clear();
    Layer::onExit();
}

void MainScene::setAllPause(Node* node, bool pause) {
    if (!node) return;
    if (pause)
        node->pause();
    else
        node->resume();
    // Armatures play in their own update, which pausing the node holds; nothing more to do for them.
    for (const auto& child : node->getChildren())
        setAllPause(child.get(), pause);
}

BattleResult readBattleResult(MainScene* scene) {
    BattleResult r;
    if (!scene) return r;
    r.battleFrames = scene->battleFrames;
    r.shotsFired = scene->shotsFired;
    r.carsEscaped = scene->carsEscaped;
    MainScene::VehicleView car = scene->vehicleView();
    r.nowBlood = car.nowBlood;
    r.maxBlood = car.maxBlood;
    if (auto* label = scene->taskCountAtlas.get()) r.taskCountText = label->getString();
    return r;
}
