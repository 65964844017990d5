// The HUD as it is built: its own layer above the battle, the named buttons where the tutorial's lit
// windows expect them, the magazines of every gun, the start banner and the pause requests.
#include "hud_fixture.h"

#include "dialogs/PauseLayer.h"

#include "kestrel/node.h"

namespace {

using kestrel::Node;
using kestrel::Vec2;

class Layout : public HudFixture {};

TEST_F(Layout, TheHudIsItsOwnLayerSoMirroringLeavesItStill) {
    for (int stage : {1, 2}) {
        SCOPED_TRACE(stage);
        MainScene& s = open(1, stage);
        Node* hud = root_->childTagged(123456);
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud, s.uiLayer.get());
        EXPECT_EQ(hud->zOrder(), 1);
        EXPECT_EQ(hud->getRotationSkewY(), 0.0f);
        EXPECT_EQ(s.getRotationSkewY(), stage == 2 ? 180.0f : 0.0f);
        // The wave timer stands at the edge the enemies come from.
        ASSERT_TRUE(s.battleHud.waveTimerWidgets[0]);
        EXPECT_EQ(s.battleHud.waveTimerWidgets[0]->getPosition(),
                  stage == 2 ? Vec2(750, 230) : Vec2(22, 230));
        EXPECT_EQ(s.battleHud.waveTimerWidgets[3]->getPosition(),
                  stage == 2 ? Vec2(767, 228) : Vec2(39, 228));
        EXPECT_EQ(s.battleHud.waveTimerWidgets[0]->getParent(), hud);
        EXPECT_FALSE(s.battleHud.timerMinutesAtlas);
        leave();
    }
}

TEST_F(Layout, TheSurvivalStageShowsItsCountdownInsteadOfTheWaveTimer) {
    MainScene& s = open(1, 5);
    for (const auto& w : s.battleHud.waveTimerWidgets)
        EXPECT_FALSE(w);
    ASSERT_TRUE(s.battleHud.timerMinutesAtlas);
    EXPECT_EQ(s.battleHud.timerMinutesAtlas->getString(), "01");
    EXPECT_EQ(s.battleHud.timerSecondsAtlas->getString(), "00");
    EXPECT_FALSE(car().isVisible());
}

TEST_F(Layout, EveryButtonHasItsNameAndPlace) {
    MainScene& s = open(1, 1);
    struct Case {
        const char* name;
        Vec2 at;
        Node* member;
    } cases[] = {
        {"pauseButton", {779, 464}, s.battleHud.pauseButton.get()},
        {"gunButton", {665, 442}, s.battleHud.gunButton.get()},
        {"fireBtn", {730, 65}, s.battleHud.fireButton.get()},
        {"boomBtn", {760, 169}, s.battleHud.boomButton.get()},
        {"bloodBtn", {652, 139}, s.battleHud.bloodButton.get()},
        {"reloadBtn", {623, 35}, s.battleHud.reloadButton.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kestrel::ui::Widget* w = kestrel::ui::findWidget(s.uiLayer.get(), c.name);
        ASSERT_TRUE(w);
        EXPECT_EQ(w, c.member);
        EXPECT_EQ(w->getPosition(), c.at);
        EXPECT_EQ(w->zOrder(), 10002);
        EXPECT_GT(w->size().width, 0.0f); // something to press
    }
    EXPECT_EQ(s.battleHud.fireButton->size(), kestrel::Size(140, 131));
    EXPECT_EQ(s.battleHud.boomButton->size(), kestrel::Size(70, 70));
}

TEST_F(Layout, HealthAndMaximumStandEitherSideOfTheSlashAtAnyLength) {
    // The vehicle's health runs to four digits (the arsenal's health bar tops out at 6000).
    struct Case {
        int now, max;
    } cases[] = {{5, 300}, {100, 1000}, {999, 6000}, {4500, 6000}, {6000, 6000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.now) + "/" + std::to_string(c.max));
        carry(c.now, c.max);
        MainScene& s = open(1, 3);
        const Node* slash = nullptr;
        for (const auto& child : s.uiLayer->getChildren())
            if (auto* sp = dynamic_cast<kestrel::Sprite*>(child.get());
                sp && sp->getPictureName() == "gun/xiegang.png")
                slash = sp;
        ASSERT_TRUE(slash);
        ASSERT_EQ(s.battleHud.bloodAtlas->getString(), std::to_string(c.now));
        ASSERT_EQ(s.battleHud.maxBloodAtlas->getString(), std::to_string(c.max));
        const kestrel::Rect health = s.battleHud.bloodAtlas->getBoundingBox();
        const kestrel::Rect max = s.battleHud.maxBloodAtlas->getBoundingBox();
        const kestrel::Rect mark = slash->getBoundingBox();
        ASSERT_GT(mark.size.width, 0.0f);
        // Apart, yet close enough to read as one "health / maximum" group.
        EXPECT_LE(health.maxX(), mark.minX());
        EXPECT_GE(max.minX(), mark.maxX());
        EXPECT_LE(mark.minX() - health.maxX(), 4.0f);
        EXPECT_LE(max.minX() - mark.maxX(), 4.0f);
        // On one line: each number's box holds the slash's middle height.
        for (const kestrel::Rect& r : {health, max})
            EXPECT_TRUE(r.minY() <= mark.midY() && mark.midY() <= r.maxY());
        // A long health number reaches over the bar's end: drawn over it, never under.
        if (health.intersects(s.battleHud.bloodBar->getBoundingBox())) {
            EXPECT_GT(s.battleHud.bloodAtlas->zOrder(), s.battleHud.bloodBar->zOrder());
        }
        leave();
    }
}

TEST_F(Layout, TheFireButtonHoldsFireUntilTheFingerLeavesIt) {
    MainScene& s = open(1, 1);
    frames(1);
    kestrel::ui::HoldButton* fire = s.battleHud.fireButton.get();
    Vec2 centre = fire->toWorld({70, 65.5f});
    auto& input = kestrel::InputDispatcher::shared();
    input.touchDownNow(3, centre);
    EXPECT_TRUE(s.gun.fireHeld);
    input.touchMoveNow(3, {400, 400}); // dragged off the button
    EXPECT_FALSE(s.gun.fireHeld);
    input.touchUpNow(3, {400, 400});
    input.touchDownNow(4, centre);
    EXPECT_TRUE(s.gun.fireHeld);
    input.touchUpNow(4, centre);
    EXPECT_FALSE(s.gun.fireHeld);
}

TEST_F(Layout, LockedButtonsIgnoreTouchesUntilUnlocked) {
    carry(150, 300, 2, 2);
    MainScene& s = open(1, 3);
    frames(1);
    s.setAllBTNEnable(false);
    for (const char* name : {"bloodBtn", "boomBtn", "pauseButton", "fireBtn"})
        ASSERT_TRUE(press(name));
    EXPECT_EQ(settings().getInt(save::kBloodNum), 2);
    EXPECT_EQ(settings().getInt(save::kBoomNum), 2);
    EXPECT_EQ(s.pauseRequests, 0);
    EXPECT_FALSE(s.gun.fireHeld);
    s.setAllBTNEnable(true);
    ASSERT_TRUE(press("bloodBtn"));
    EXPECT_EQ(settings().getInt(save::kBloodNum), 1);
}

TEST_F(Layout, EachGunComesUpWithItsUpgradedMagazine) {
    // Magazine sizes per gun index, and the magazine unit's level per gun number (the upgrade file
    // adds 5 and 10 for gun 1, 5 for gun 4, 10 for gun 6, 15 and 15 for gun 8, nothing for gun 9).
    for (int i = 0; i < 10; ++i)
        settings().setInt(save::key(save::kBulletNum, i), 10 * (i + 1));
    for (auto [number, level] : {std::pair{1, 3}, {4, 2}, {5, 1}, {6, 2}, {8, 3}, {9, 3}})
        settings().setInt(save::key(save::kUnitL, number), level);
    MainScene& s = open(1, 1);
    // Guns 2 and 3 do not exist; the starting gun always brings 7.
    EXPECT_EQ(s.gun.perGunClip,
              (std::array<int, 10>{10 + 15, 0, 0, 40 + 5, 50, 60 + 10, 70, 80 + 30, 90, 7}));
}

TEST_F(Layout, TheGunButtonShowsTheGunInHand) {
    settings().setBool(save::key(save::kGunEquip, 5), true);
    MainScene& s = open(1, 1);
    frames(30);
    EXPECT_EQ(s.battleHud.gunButton->getNormalPicture(), "wholeGun/gunIcon_6.png");
    EXPECT_EQ(s.battleHud.gunNameSprite->getPictureName(), "wholeGun/gunName_6.png");
    EXPECT_EQ(s.battleHud.gunNameSprite->getPosition(), Vec2(28.5f, 14));
    EXPECT_EQ(s.battleHud.gunButton->getScale(), 1.0f);
}

TEST_F(Layout, TheFightStartsWhenTheStartBannerHasGone) {
    MainScene& s = open(2, 3);
    auto banner = [&s]() -> Node* {
        for (const auto& c : s.getChildren())
            if (auto* sp = dynamic_cast<kestrel::Sprite*>(c.get());
                sp && sp->getPictureName() == "tishi/tishi_2_1.png")
                return sp;
        return nullptr;
    };
    ASSERT_TRUE(banner());
    EXPECT_EQ(banner()->zOrder(), 10102);
    EXPECT_EQ(banner()->getScaleY(), 0.0f);
    frames(140);
    ASSERT_TRUE(banner());
    EXPECT_FALSE(s.hasTimer("addEnemy"));
    frames(15); // 0.5 s in, 1.5 s shown, 0.5 s out
    EXPECT_FALSE(banner());
    EXPECT_TRUE(s.hasTimer("addEnemy"));
    EXPECT_EQ(s.waveIndex, 1);
    frames(61);
    EXPECT_EQ(s.waveIndex, 2); // the first wave, a second after the banner
}

TEST_F(Layout, TheSurvivalClockStartsWhenTheSurvivalBannerHasGone) {
    MainScene& s = open(1, 5);
    int started = 0;
    for (int n = 1; n <= 800 && !started; ++n) {
        frames(1);
        if (s.hasTimer("updateWin")) started = n;
    }
    // The start banner (2.5 s), then the survival banner (0.1 s, 4 s shown, 2 s fading out).
    EXPECT_GE(started, 150 + 360);
    EXPECT_LE(started, 150 + 372);
}

TEST_F(Layout, PauseButtonAndBackKeyAskForThePauseDialogUnlessPaused) {
    MainScene& s = open(1, 1);
    frames(1);
    ASSERT_TRUE(press("pauseButton"));
    ASSERT_NE(PauseLayer::current(), nullptr);
    EXPECT_EQ(s.pauseRequests, 1);
    // The back key now closes the dialog; the battle must not take it for a second request.
    kestrel::InputDispatcher::shared().keyUpNow(kestrel::Key::Back);
    EXPECT_EQ(s.pauseRequests, 1);
    frames(30);
    EXPECT_EQ(PauseLayer::current(), nullptr);
    kestrel::Stage::shared().pause(); // paused by other means: neither opens the dialog
    ASSERT_TRUE(press("pauseButton"));
    kestrel::InputDispatcher::shared().keyUpNow(kestrel::Key::Back);
    EXPECT_EQ(PauseLayer::current(), nullptr);
    kestrel::Stage::shared().resume();
    kestrel::InputDispatcher::shared().keyUpNow(kestrel::Key::Back);
    EXPECT_NE(PauseLayer::current(), nullptr);
    EXPECT_EQ(s.pauseRequests, 2);
}

TEST_F(Layout, TheSoundSwitchIsSavedAndMirrored) {
    settings().setBool(save::kSound, true);
    MainScene& s = open(1, 1);
    s.setSound();
    EXPECT_FALSE(settings().getBool(save::kSound));
    EXPECT_FALSE(Global::instance()->soundOn);
    EXPECT_FALSE(s.soundOn);
    s.setSound();
    EXPECT_TRUE(settings().getBool(save::kSound));
    EXPECT_TRUE(Global::instance()->soundOn);
}

} // namespace
