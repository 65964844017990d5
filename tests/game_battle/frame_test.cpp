/*
 * Opens battles and drives them frame by frame, checking what the per-frame updates do to the
 * clock, recoil, kill icons, automatic fire, touch control, pausing and the vehicle. Input and
 * calls go in between frames, and the effects are read after the frames that should produce them.
 * Many checks depend on exact frame counts, above all on the gun rising for 30 frames before the
 * touch listener exists. Gun and health settings must be written before open(), which builds the
 * battle from them.
 */
#include "battle_fixture.h"

#include "player/vehicle/MainCar.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

using kestrel::InputDispatcher;
using kestrel::Ptr;
using kestrel::Vec2;

class Frames : public BattleFixture {
protected:
    // The starting gun with a magazine and some spread.
    void giveStartingGun() {
        // Key index 9 belongs to gun number 10. The 5 stored here is the firing interval that the
        // automatic fire test counts on.
        settings().setBool(save::key(save::kGunEquip, 9), true);
        settings().setInt(save::key(save::kBulletNum, 9), 7);
        settings().setInt(save::key(save::kGongsu, 9), 5);
        settings().setFloat(save::key(save::kJingzhun, 9), 1.5f);
        settings().setFloat(save::key(save::kReloadTime, 9), 1.0f);
    }
    // Runs at least one frame, even if the condition already holds, and returns how many it ran,
    // or -1 when the limit passes first. The condition is a plain function pointer, so a lambda
    // given here cannot capture anything.
    int framesUntil(MainScene& s, bool (*done)(MainScene&), int limit) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (done(s)) return n;
        }
        return -1;
    }
};

TEST_F(Frames, SurvivalClockShowsTheTimeLeftAndWinsAfter3602Counts) {
    Ptr<MainScene> s = open(1, 5);
    ASSERT_TRUE(s);
    // The clock starts once the start banner has gone.
    int started = framesUntil(
        *s, [](MainScene& m) { return m.hasTimer("updateWin"); }, 600);
    ASSERT_GT(started, 0);
    // The timer was added during the last frame and has not run yet, so the next frame is count 1.
    EXPECT_EQ(s->winFrames, 0);

    // The time left is 3601 minus the count, cut to whole seconds at 60 frames each. Count 1
    // leaves 3600 frames, shown as 01:00; count 2 leaves 3599, which already reads 00:59.
    frames(1);
    EXPECT_EQ(s->battleHud.timerMinutesText, "01");
    EXPECT_EQ(s->battleHud.timerSecondsText, "00");
    frames(1);
    EXPECT_EQ(s->battleHud.timerMinutesText, "00");
    EXPECT_EQ(s->battleHud.timerSecondsText, "59");
    frames(3059 - 2); // count 3059: 542 frames left, 9 whole seconds
    EXPECT_EQ(s->battleHud.timerSecondsText, "09");
    frames(3601 - 3059);
    EXPECT_EQ(s->battleHud.timerSecondsText, "00");
    EXPECT_FALSE(s->winStarted);
    frames(1); // count 3602 sees 3601 before counting
    EXPECT_TRUE(s->winStarted);
    EXPECT_FALSE(s->hasTimer("updateWin"));
    EXPECT_EQ(s->winFrames, 3602);
    frames(5);
    EXPECT_EQ(s->winFrames, 3602);
}

TEST_F(Frames, OnlyTheSurvivalStageRunsTheClock) {
    Ptr<MainScene> s = open(1, 3);
    ASSERT_TRUE(s);
    // Long enough for the banner to go and the first wave to be asked for, so a missing clock is
    // not just a late one.
    frames(400);
    EXPECT_FALSE(s->hasTimer("updateWin"));
    EXPECT_EQ(s->winFrames, 0);
    EXPECT_EQ(s->waveIndex, 2); // the first wave was asked for 1 s after the banner
}

TEST_F(Frames, RecoilZoomAndSpreadComeBackAfterAShot) {
    giveStartingGun();
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    // Waits past the 30 frames the gun takes to rise.
    frames(40);
    ASSERT_EQ(s->gun.clipAmmo, 7);
    s->attack();
    EXPECT_EQ(s->shotsFired, 1);
    EXPECT_EQ(s->gun.clipAmmo, 6);
    EXPECT_FLOAT_EQ(s->getScale(), 1.03f);
    EXPECT_FLOAT_EQ(s->gun.spreadFactor, 1.1f);
    // The shot lands within the spread around the crosshair.
    Vec2 c = s->crosshair->getPosition();
    // The bound uses the spread factor from before the shot, 1.0, although the shot has raised it
    // to 1.1 by now: the aim point is picked first and the spread widens after.
    EXPECT_LE(s->gun.aimPoint.distance(c), 20 * 1.0f + 1e-3f);

    // Each frame takes 0.001 off the zoom and 0.005 off the spread, so they need about 30 and 20
    // frames to return.
    frames(1);
    EXPECT_FLOAT_EQ(s->getScale(), 1.029f);
    EXPECT_FLOAT_EQ(s->gun.spreadFactor, 1.095f);
    EXPECT_FLOAT_EQ(s->crosshair->getScale(), s->gun.spreadFactor);
    frames(40);
    // Repeated float steps may miss 1 exactly and stop up to about one step below it, hence ranges
    // here and not equality. What matters is that the value then stays put.
    EXPECT_LE(s->getScale(), 1.0f);
    EXPECT_GT(s->getScale(), 0.998f);
    EXPECT_LE(s->gun.spreadFactor, 1.0f);
    EXPECT_GT(s->gun.spreadFactor, 0.994f);
    float settled = s->getScale();
    frames(10);
    EXPECT_EQ(s->getScale(), settled);
}

TEST_F(Frames, ShotJitterGrowsForSevenFramesAndIsNotPutBack) {
    giveStartingGun();
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    frames(40);
    s->attack();
    std::vector<Vec2> seen;
    // The bound widens with every frame, from 2.5 / 6 = 0.42 points on the first to 2.5 * 7 / 6 =
    // 2.92 on the seventh.
    for (int k = 6; k >= 0; --k) {
        frames(1);
        Vec2 p = s->getPosition();
        float bound = 2.5f * (7 - k) / 6.0f;
        EXPECT_LE(std::abs(p.x), bound + 1e-4f) << k;
        EXPECT_LE(std::abs(p.y), bound + 1e-4f) << k;
        seen.push_back(p);
    }
    EXPECT_NE(seen[0], seen[6]);
    frames(5);
    EXPECT_EQ(s->getPosition(), seen.back());
}

TEST_F(Frames, BlastKillIconsComeSixFramesApart) {
    struct Case {
        int start;
        std::vector<int> iconFrames;
    };
    // The counter falls by one a frame, and an icon comes when it is a multiple of six above zero.
    // From 13 it reads 12 on frame 2 and 6 on frame 8; from 5 it never meets one, and from 0 it
    // stays at 0.
    const Case cases[] = {{6, {1}}, {12, {1, 7}}, {13, {2, 8}}, {5, {}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Ptr<MainScene> s = open(1, 1, false);
        ASSERT_TRUE(s);
        s->killIconFrames = c.start;
        std::vector<int> at;
        for (int n = 1; n <= 20; ++n) {
            int before = s->killIconsShown[killIcon_blast];
            frames(1);
            if (s->killIconsShown[killIcon_blast] != before) at.push_back(n);
        }
        EXPECT_EQ(at, c.iconFrames);
        EXPECT_EQ(s->killIconFrames, 0);
        s->removeFromParent();
    }
}

TEST_F(Frames, AutomaticFireComesEveryIntervalPlusTwoFrames) {
    giveStartingGun();
    // Replaces the magazine of 7 with a larger one, so that no reload can break the rhythm.
    settings().setInt(save::key(save::kBulletNum, 9), 50);
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    frames(40);
    s->gun.perGunClip[9] = 50;
    s->initGun(true);
    // With the counter at zero the press itself fires; the interval of 5 plus 2 then gives a shot
    // every 7 frames, three more in 21.
    s->gun.fireCounter = 0;
    s->fireTouchDownAction(nullptr, kestrel::ui::HoldEvent::TouchDown);
    EXPECT_EQ(s->shotsFired, 1);
    frames(7 * 3);
    EXPECT_EQ(s->shotsFired, 4);
    s->fireTouchDragExit(nullptr, kestrel::ui::HoldEvent::DragExit);
    frames(30);
    EXPECT_EQ(s->shotsFired, 4);
}

TEST_F(Frames, TouchesBeforeTheGunHasRisenAreNotDelivered) {
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    auto& input = InputDispatcher::shared();
    frames(1);
    input.touchDown(0, {400, 240});
    input.touchMove(0, {300, 200});
    frames(1);
    EXPECT_EQ(s->crosshair->getPosition(), Vec2(400, 240));
    EXPECT_FALSE(s->touchListener);

    int risen = framesUntil(
        *s, [](MainScene& m) { return static_cast<bool>(m.touchListener); }, 60);
    EXPECT_EQ(risen, 28); // 30 frames after set-up, two of which have run
    EXPECT_EQ(s->gunNode->getPosition(), Vec2(536, 100));
    // The finger that was down before is still not heard; a new one is.
    input.touchMove(0, {250, 150});
    frames(1);
    EXPECT_EQ(s->crosshair->getPosition(), Vec2(400, 240));
    input.touchUp(0, {250, 150});
    input.touchDown(1, {400, 240});
    input.touchMove(1, {420, 300});
    frames(1);
    // The crosshair moves 1.5 times as far as the finger: (20, 60) becomes (30, 90), added to the
    // centre (400, 240).
    EXPECT_EQ(s->crosshair->getPosition(), Vec2(430, 330));
    // Above the middle of the screen the gun stands at its full height and follows sideways.
    EXPECT_FLOAT_EQ(s->gunNode->getPositionY(), 100.0f);
    EXPECT_FLOAT_EQ(s->gunNode->getPositionX(), 430.0f / 800 * 530 + 270);
}

TEST_F(Frames, AMirroredBattleMovesTheCrosshairAgainstTheFinger) {
    Ptr<MainScene> s = open(1, 2);
    ASSERT_TRUE(s);
    frames(31);
    ASSERT_TRUE(s->touchListener);
    auto& input = InputDispatcher::shared();
    input.touchDown(1, {400, 240});
    input.touchMove(1, {420, 100});
    frames(1);
    // Only x is reversed: the finger's (20, -140) becomes (-30, -210). At a crosshair height of 30
    // the gun stands at 30 / 240 * 110 - 10 = 3.75.
    EXPECT_EQ(s->crosshair->getPosition(), Vec2(370, 30));
    EXPECT_FLOAT_EQ(s->gunNode->getPositionY(), 30.0f / 240 * 110 - 10);
}

TEST_F(Frames, LeavingBeforeTheGunHasRisenIsSafe) {
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    frames(3);
    auto& input = InputDispatcher::shared();
    input.keyDown(kestrel::Key::Back);
    input.keyUp(kestrel::Key::Back);
    frames(1);
    EXPECT_EQ(s->pauseRequests, 1);
    // Leaving takes the HUD layer (its buttons own listeners) with the battle.
    s->removeFromParent();
    if (myScene) myScene->removeChildTagged(123456);
    // Runs well past the frame on which the gun would have finished rising. The test still holds
    // the scene here, so a rise that went on would register a listener.
    frames(60);
    EXPECT_FALSE(s->touchListener);
    EXPECT_EQ(input.touchListenerCount(), 0u);
    s.reset();
    frames(2);
    EXPECT_EQ(Global::instance()->mainScene.get(), nullptr);
}

TEST_F(Frames, PausingTheBattleHoldsEverythingBelowIt) {
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    frames(5);
    s->setAllPause(s, true);
    EXPECT_TRUE(s->isPaused());
    EXPECT_TRUE(s->gunNode->isPaused());
    frames(60);
    EXPECT_EQ(s->battleFrames, 5);
    EXPECT_FALSE(s->touchListener); // the gun stopped rising
    s->setAllPause(s, false);
    EXPECT_FALSE(s->gunNode->isPaused());
    // The rise resumes where it stopped: 5 frames before the pause and 30 after it cover the 30 it
    // needs.
    frames(30);
    EXPECT_EQ(s->battleFrames, 35);
    EXPECT_TRUE(s->touchListener);
}

} // namespace

namespace {

class Flow : public BattleFixture {};

TEST_F(Flow, TheLastWaveStopsTheTimerAndTakesItsWidgets) {
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    s->addTimer([](float) {}, "addEnemyNext");
    // The test keeps its own pointers, so the widgets outlive their removal and can be asked for
    // their parent.
    std::vector<Ptr<kestrel::Node>> widgets;
    for (auto& w : s->battleHud.waveTimerWidgets) {
        widgets.push_back(kestrel::Node::create());
        s->uiLayer->addChild(widgets.back());
        w = widgets.back();
    }
    s->setIsCanWin();
    EXPECT_TRUE(s->lastWave);
    EXPECT_FALSE(s->hasTimer("addEnemyNext"));
    for (const auto& w : widgets)
        EXPECT_EQ(w->getParent(), nullptr);
    s->setIsCanWin(); // again, with nothing left to remove
    EXPECT_TRUE(s->lastWave);
}

TEST_F(Flow, TheVehicleIsHurtAndCarriesItsLaser) {
    // Without these keys the vehicle would have no health to lose.
    settings().setInt(save::kBlood, 1000);
    settings().setInt(save::kNowBlood, 1000);
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    MainScene::VehicleView car = s->vehicleView();
    ASSERT_TRUE(car.present);
    s->mainCarHurt(0);
    EXPECT_EQ(s->vehicleView().nowBlood, 998); // 2 damage lose 60 %, truncated
    Ptr<kestrel::Node> laser = kestrel::Node::create();
    s->addChild(laser);
    s->carLaser = laser;
    frames(100); // parked, so the vehicle no longer moves after the battle's own update
    EXPECT_EQ(laser->getPosition(), s->vehicleView().position + Vec2(44.5f, 94));
}

TEST_F(Flow, TheSurvivalStageHidesTheVehicle) {
    Ptr<MainScene> s = open(2, 5);
    ASSERT_TRUE(s);
    // The vehicle still exists in this stage and is merely invisible.
    ASSERT_TRUE(s->mainCar.get());
    EXPECT_FALSE(s->mainCar.get()->isVisible());
}

} // namespace
