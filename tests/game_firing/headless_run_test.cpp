// A player's run: drag the crosshair onto an enemy, hold the fire button until it dies, and collect
// its coins. Everything goes through injected touches, frame by frame.
#include "firing_fixture.h"

#include "kestrel/input.h"
#include "kestrel/ui_widgets.h"

using namespace kestrel;

namespace {

constexpr Vec2 kFireButton{730, 65};

using HeadlessRun = FiringFixture;

TEST_F(HeadlessRun, ADraggedCrosshairAndAHeldTriggerKillAndPay) {
    giveGun({.number = 10, .attack = 10, .interval = 5, .magazine = 30, .accuracy = 1.0f});
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    // The HUD's fire button, where the player's thumb finds it.
    ASSERT_TRUE(s->battleHud.fireButton);
    ASSERT_EQ(s->battleHud.fireButton->getPosition(), kFireButton);
    untilRisen(*s);

    // Corner at (280, 145): the crosshair's goal (310, 180) is on its torso.
    const int health = 30;
    Ptr<TargetEnemy> target = TargetEnemy::create({280, 145}, health);
    const KillReward reward = KillReward::of(health, 1);
    ASSERT_GT(reward.coins * reward.worth, 0);
    const int moneyBefore = settings().getInt(save::kMoney);

    auto& input = InputDispatcher::shared();
    // The drag: a finger anywhere, moved by (-60, -40) in four steps; the crosshair moves 1.5 times that.
    input.touchDown(1, {500, 300});
    frames(1);
    for (int step = 1; step <= 4; ++step) {
        input.touchMove(1, Vec2(500, 300) + Vec2(-15, -10) * static_cast<float>(step));
        frames(1);
    }
    ASSERT_EQ(s->crosshair->getPosition(), Vec2(310, 180));
    EXPECT_EQ(s->shotsFired, 0);

    // The trigger, held with a second finger.
    input.touchDown(2, kFireButton);
    frames(1);
    EXPECT_TRUE(s->gun.fireHeld);
    const int killedAfter = framesUntil([&] { return target->state == enemy_dead; }, 60);
    ASSERT_GT(killedAfter, 0);
    EXPECT_FALSE(s->enemies.contains(target));
    EXPECT_EQ(s->gun.aimPoint, Vec2(310, 180));
    const int shots = s->shotsFired;
    EXPECT_GE(shots, 2);
    EXPECT_LE(shots, 3);
    EXPECT_EQ(s->killIconsShown[killIcon_body], 1);

    input.touchUp(2, kFireButton);
    input.touchUp(1, Vec2(440, 260));
    frames(1);
    EXPECT_FALSE(s->gun.fireHeld);
    EXPECT_EQ(s->gun.clipAmmo, 30 - shots);

    // The coins fly to the money counter and are credited as they land.
    frames(120);
    EXPECT_EQ(settings().getInt(save::kMoney), moneyBefore + reward.coins * reward.worth);
    EXPECT_EQ(s->shotsFired, shots);
}

} // namespace
