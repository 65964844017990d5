// The battle's HUD set-up: the HUD layer on the root scene (so that the battle's shake, zoom and
// mirroring leave it still), its widgets, the magazines of the guns, the vehicle and the start banner.
#include "battle/MainScene.h"

#include "app/Format.h"
#include "app/GameApplication.h"
#include "app/MyData.h"
#include "app/Pictures.h"
#include "app/Saturating.h"
#include "app/SaveKeys.h"
#include "app/SavedMoney.h"
#include "battle/LevelTables.h"
#include "kestrel/actions.h"
#include "kestrel/settings.h"

#include <string>

using namespace kestrel;

namespace {
constexpr int kUiLayerTag = 123456;
constexpr int kCrosshairZ = 10002;
constexpr int kTopBarZ = 10001;
constexpr int kHudZ = 10002;
constexpr int kHealthBarZ = 10003;
constexpr int kReviveZ = 10003;

Ptr<Sprite> addPicture(Node* parent, const std::string& name, Vec2 at, int z) {
    Ptr<Sprite> s = pictures::sprite(name);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

// Digit strips of ten glyphs from "0".
struct DigitStrip {
    const char* map;
    float width, height;
};
constexpr DigitStrip kNum1{"mainScene/main_UI_num1.png", 14, 20};
constexpr DigitStrip kNum2{"mainScene/main_UI_num2.png", 14, 20};
constexpr DigitStrip kPropNum{"mainScene/propNum.png", 10, 14};
constexpr DigitStrip kKillNum{"gun/num1.png", 23, 26};
constexpr DigitStrip kMaxBloodNum{"gun/gun_num1.png", 13, 16};
constexpr DigitStrip kTimerNum{"tishi0_1.png", 11, 15};
constexpr DigitStrip kCountdownNum{"mainScene/daojishi_shuzi.png", 46, 75};

Ptr<ui::DigitLabel> addDigits(Node* parent, const DigitStrip& strip, const std::string& text, Vec2 at,
                              int z) {
    Ptr<ui::DigitLabel> label = ui::DigitLabel::create(text, strip.map, strip.width, strip.height, '0');
    label->setPosition(at);
    parent->addChild(label, z);
    return label;
}

Ptr<ui::Button> addButton(Node* parent, const std::string& name, const std::string& normal, Vec2 at) {
    Ptr<ui::Button> b = ui::Button::create(normal);
    b->setName(name);
    b->setPosition(at);
    parent->addChild(b, kHudZ);
    return b;
}

Ptr<ui::HoldButton> addHoldButton(Node* parent, const std::string& name, const std::string& normal,
                                  const std::string& pressed, Size size, Vec2 at) {
    Ptr<ui::HoldButton> b = ui::HoldButton::create(normal, pressed);
    b->setName(name);
    b->setPreferredSize(size);
    b->setPosition(at);
    parent->addChild(b, kHudZ);
    return b;
}

constexpr Vec2 kKillIconAt[4] = {{554, 378}, {624, 378}, {692, 378}, {756, 378}};
constexpr Vec2 kKillCountAt[4] = {{587, 378}, {658, 378}, {725, 378}, {787, 378}};
const char* const kKillIconPicture[4] = {"killIcon_9.png", "killIcon_7.png", "killIcon_8.png",
                                         "killIcon_11.png"};
} // namespace

void MainScene::initUILayer() {
    Ptr<Layer> ui = Layer::create();
    ui->setTag(kUiLayerTag);
    if (myScene)
        myScene->addChild(ui, 1, kUiLayerTag);
    else
        detachedUi_ = ui; // no root scene (tools, tests): the battle keeps its HUD itself
    uiLayer = ui;
    money = savedMoney();

    Ptr<Node> aim = playerNode("VDRX_Player_circle_Animation");
    aim->setPosition(400, 240);
    addChild(aim, kCrosshairZ); // the battle's highest z: over every enemy and effect
    crosshair = aim;
    gun.touchPoint = aim->getPosition();

    Layer* hud = ui.get();
    addPicture(hud, "mainScene/main_UI_0.png", {400, 434}, kTopBarZ);

    Settings& st = Settings::shared();
    auto onButton = [this](ui::Widget* sender, ui::TouchEvent event) { buttonCallback(sender, event); };
    Ptr<ui::Button> pause = addButton(hud, "pauseButton", "mainScene/main_UI_3.png", {779, 464});
    pause->setTouchHandler(onButton);
    battleHud.pauseButton = pause;

    Ptr<ui::Button> gunBtn =
        addButton(hud, "gunButton", fmt("wholeGun/gunIcon_%d.png", gun.gunNumber), {665, 442});
    gunBtn->setTouchHandler(onButton);
    battleHud.gunButton = gunBtn;
    Ptr<Sprite> gunName = addPicture(gunBtn, fmt("wholeGun/gunName_%d.png", gun.gunNumber), {28.5f, 14}, 0);
    gunName->setName("gunName");
    battleHud.gunNameSprite = gunName;
    gunBtn->perform(actions::series(
        {actions::zoom(0.2f, 0), actions::call([this] { loadGunIcon(); }), actions::zoom(0.2f, 1)}));

    for (int k = 0; k < 4; ++k) {
        addPicture(hud, kKillIconPicture[k], kKillIconAt[k], kHudZ)->setScale(0.65f);
        battleHud.killTypeAtlas[k] =
            addDigits(hud, kKillNum, std::to_string(battleHud.killTypeCounts[k]), kKillCountAt[k], kHudZ);
    }

    addPicture(hud, "mainScene/main_UI_1.png", {201, 440}, kHudZ);
    Ptr<ui::ProgressBar> bar = ui::ProgressBar::create("mainScene/main_UI_2.png");
    bar->setPercent(100);
    bar->setPosition(199, 436);
    hud->addChild(bar, kHealthBarZ);
    battleHud.bloodBar = bar;
    // Health and maximum run to four digits: centred, they would cover the slash and each other, so
    // the health ends at the slash's left edge and the maximum starts at its right edge.
    Ptr<Sprite> slash = addPicture(hud, "gun/xiegang.png", {339, 440}, kHudZ);
    const float slashHalf = slash->size().width / 2;
    // Over the bar: a long number reaches back across the bar's full end, which would hide it.
    Ptr<ui::DigitLabel> health = addDigits(hud, kNum2, "0", {339 - slashHalf, 438}, kHealthBarZ + 1);
    health->setPivot({1, 0.5f});
    battleHud.bloodAtlas = health;
    Ptr<ui::DigitLabel> maxHealth = addDigits(hud, kMaxBloodNum, "0", {339 + slashHalf, 438}, kHudZ);
    maxHealth->setPivot({0, 0.5f});
    battleHud.maxBloodAtlas = maxHealth;

    // The stage's enemy total, until the level script counts it down.
    int stageIndex = (passIndex - 1) * 6 + (littlePassIndex - 1);
    if (passIndex >= 1 && littlePassIndex >= 1 && littlePassIndex <= 6 &&
        stageIndex < static_cast<int>(LevelTables::enemyNum.size()))
        enemiesLeft = LevelTables::enemyNum[stageIndex];
    battleHud.enemiesLeftAtlas = addDigits(hud, kNum1, std::to_string(enemiesLeft), {213, 410}, kHudZ);
    battleHud.moneyAtlas = addDigits(hud, kNum2, std::to_string(money), {334, 410}, kHudZ);

    battleHud.clipAtlas = addDigits(hud, kNum1, "0", {562, 442}, kHudZ);
    battleHud.unlimitedSign = addPicture(hud, "wuxianSpr.png", {560, 462}, kHudZ);
    battleHud.reserveAtlas = addDigits(hud, kNum1, "0", {559, 463}, kHudZ);
    for (int i = 0; i < 8; ++i) {
        Ptr<Sprite> segment = addPicture(hud, "mainScene/huanzidan0.png", {400, 240}, kHudZ);
        segment->setRotation(45.0f * static_cast<float>(i));
        segment->setVisible(false);
        battleHud.reloadSegments[i] = segment;
    }

    Ptr<ui::HoldButton> fire = addHoldButton(hud, "fireBtn", "mainScene/fire_01.png", "mainScene/fire_02.png",
                                             {140, 131}, {730, 65});
    fire->setHandler(ui::HoldEvent::TouchDown,
                     [this](ui::HoldButton* b) { fireTouchDownAction(b, ui::HoldEvent::TouchDown); });
    // A touch taken away by the system must not leave the gun firing either.
    for (ui::HoldEvent e : {ui::HoldEvent::DragExit, ui::HoldEvent::TouchUpInside, ui::HoldEvent::Cancelled})
        fire->setHandler(e, [this, e](ui::HoldButton* b) { fireTouchDragExit(b, e); });
    battleHud.fireButton = fire;

    Ptr<ui::HoldButton> boom = addHoldButton(hud, "boomBtn", "mainScene/UI_06.png", "", {70, 70}, {760, 169});
    boom->setHandler(ui::HoldEvent::TouchUpInside,
                     [this](ui::HoldButton* b) { boomTouchUpInside(b, ui::HoldEvent::TouchUpInside); });
    battleHud.boomNumAtlas =
        addDigits(boom, kPropNum, std::to_string(st.getInt(save::kBoomNum)), {35, 11}, 0);
    battleHud.boomButton = boom;

    Ptr<ui::Button> blood = addButton(hud, "bloodBtn", "mainScene/UI_03.png", {652, 139});
    blood->setTouchHandler(onButton);
    battleHud.bloodNumAtlas =
        addDigits(blood, kPropNum, std::to_string(st.getInt(save::kBloodNum)), {35, 11}, 0);
    battleHud.bloodButton = blood;

    Ptr<ui::Button> reloadBtn = addButton(hud, "reloadBtn", "mainScene/UI_10.png", {623, 35});
    reloadBtn->setTouchHandler(onButton);
    battleHud.reloadButton = reloadBtn;

    fillPerGunClip();
    initGun(false);
    if (Node* sign = battleHud.unlimitedSign.get()) sign->setVisible(gun.unlimitedAmmo);
    if (auto* l = battleHud.reserveAtlas.get()) l->setVisible(!gun.unlimitedAmmo);
    createVehicle();
    // The enemy vehicles drive from the start (the survival stage's wait for its banner).
    scheduleVehicleWaves();

    if (littlePassIndex == 5) {
        // The survival stage does not show the vehicle; its clock stands where the wave timer would.
        setVehicleVisible(false);
        Ptr<Sprite> shadow = addPicture(hud, "mainScene/daojishi_Shadow.png", {400, 340}, kHudZ);
        shadow->setScale(0.3f, 0.5f);
        addPicture(shadow, "mainScene/daojishi_dian.png", {288, 43}, 0);
        for (int i = 0; i < 2; ++i) {
            Ptr<ui::DigitLabel> d =
                addDigits(shadow, kCountdownNum, i == 0 ? "01" : "00", {i == 0 ? 207.0f : 370.0f, 43}, 0);
            d->setScale(1.5f, 1.0f);
            (i == 0 ? battleHud.timerMinutesAtlas : battleHud.timerSecondsAtlas) = d;
        }
    } else {
        // The wave timer sits at the edge the enemies come from.
        static constexpr Vec2 kTimerAt[4] = {{22, 230}, {50, 232}, {35, 250}, {39, 228}};
        static constexpr Vec2 kMirroredTimerAt[4] = {{750, 230}, {778, 232}, {765, 250}, {767, 228}};
        const Vec2* at = isMirror ? kMirroredTimerAt : kTimerAt;
        Ptr<ui::DigitLabel> seconds = addDigits(hud, kTimerNum, "00", at[0], kHudZ);
        seconds->setScale(1.2f);
        Ptr<ui::DigitLabel> hundredths = addDigits(hud, kTimerNum, "00", at[1], kHudZ);
        hundredths->setScale(0.8f);
        Ptr<Sprite> caption = addPicture(hud, "tishi0_0.png", at[2], kHudZ);
        caption->setScale(1.1f);
        Ptr<Sprite> dot = addPicture(hud, "tishi0_2.png", at[3], kHudZ);
        dot->setScaleY(1.2f);
        battleHud.waveTimerWidgets = {seconds, hundredths, caption, dot};
    }
    // Mirrored battles are drawn flipped about the vertical axis; the layer turns on its centre, so
    // x becomes 800 - x on screen. A skew, not a negative scale: the recoil zoom compares the scale with 1.
    if (isMirror) setRotationSkewY(180);

    buildReviveSlot(*hud, kReviveZ);
    runStartBanner();
}

void MainScene::fillPerGunClip() {
    Settings& st = Settings::shared();
    gun.perGunClip.fill(0);
    for (int i : {0, 3, 4, 5, 6, 7, 8}) {
        int clip = st.getInt(save::key(save::kBulletNum, i));
        int levels = st.getInt(save::key(save::kUnitL, i + 1));
        for (int level = 2; level <= levels; ++level) {
            saturating::addTo(clip, myData->getInt(i, fmt("%d_L_P", level).c_str()));
        }
        gun.perGunClip[i] = clip;
    }
    // The starting gun always comes up with 7 rounds; guns 2 and 3 do not exist.
    gun.perGunClip[kStartingGun - 1] = 7;
}

void MainScene::loadGunIcon() {
    if (ui::Button* b = battleHud.gunButton.get())
        b->setNormalPicture(fmt("wholeGun/gunIcon_%d.png", gun.gunNumber));
    if (Sprite* s = battleHud.gunNameSprite.get())
        pictures::show(s, fmt("wholeGun/gunName_%d.png", gun.gunNumber));
}
