// The heavy gunner's long bursts: 31 shots in the first 160 frames of every 401, the flame with them.
#include "kinds_fixture.h"

#include "enemies/Enemy_New10_Animation.h"
#include "player/effects/BulletEffect.h"
#include "player/effects/MainCarHurtEffect.h"

using namespace kestrel;

using HeavyGunner = KindsFixture;

namespace {
// He starts at 310, already past his line at 300, so his first frame ends the walk and begins the
// attack. The cast gives null if the row makes another class.
Ptr<Enemy_New10_Animation> standingGunner() {
    const EnemyKindRow& row = enemyKindRow(EnemyKind::New10);
    Ptr<Enemy_Armature> e = row.spawn(SpawnDef{310, 300, 150});
    return Ptr<Enemy_New10_Animation>(dynamic_cast<Enemy_New10_Animation*>(e.get()));
}
} // namespace

TEST_F(HeavyGunner, TwoCyclesOf401FramesFire31ShotsEachWithTheFlameUpForThem) {
    parkedBattle();
    toughenVehicle(10000);
    Ptr<Enemy_New10_Animation> e = standingGunner();
    ASSERT_TRUE(e);
    ticks(1);
    ASSERT_EQ(e->state, enemy_attacking);
    Sprite* flame = e->flameSprite.get();
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->getParent(), e.get());
    EXPECT_EQ(flame->getPosition(), Vec2(36, 18));
    EXPECT_EQ(flame->getScaleX(), 0.3f);
    EXPECT_EQ(flame->getScaleY(), 0.5f);
    EXPECT_FALSE(flame->isVisible());

    std::vector<int> shots, flameUp, tracerUp;
    int health = vehicle().nowBlood;
    // The tick before the loop only brought him to his line, so call 1 is the first frame of the
    // burst and 802 calls are two whole cycles. A shot shows as a change of health since the
    // previous call.
    for (int call = 1; call <= 802; ++call) {
        ticks(1);
        if (vehicle().nowBlood != health) shots.push_back(call);
        health = vehicle().nowBlood;
        if (flame->isVisible()) flameUp.push_back(call);
        if (e->bulletLine->isVisible()) tracerUp.push_back(call);
    }
    std::vector<int> expectedShots, expectedUp;
    for (int cycle : {0, 401}) {
        // From 5 to 155 in steps of 5 makes 31 shots; the second cycle's first falls on call 406.
        for (int k = 5; k <= 155; k += 5)
            expectedShots.push_back(cycle + k);
        // Flame and tracer outlast the last shot by four frames and are down from call 160 to 401.
        for (int k = 1; k <= 159; ++k)
            expectedUp.push_back(cycle + k);
    }
    EXPECT_EQ(shots.size(), 62u);
    EXPECT_EQ(shots, expectedShots);
    EXPECT_EQ(flameUp, expectedUp);
    EXPECT_EQ(tracerUp, expectedUp);
    // Each hit of 2 leaves truncate(h - 1.2): two less.
    EXPECT_EQ(vehicle().nowBlood, 10000 - 62 * 2);
    EXPECT_EQ(e->attackCount, 0);
}

TEST_F(HeavyGunner, HisShotsLeaveHitMarksButNoMuzzleFlashAndTheTracerPulses) {
    parkedBattle();
    toughenVehicle(10000);
    Ptr<Enemy_New10_Animation> e = standingGunner();
    ticks(2);
    EXPECT_EQ(e->bulletLine->actionCount(), 2u); // blink and pulse
    // This reaches call 11, after the shots of calls 5 and 10, hence at least two hit marks.
    ticks(10);
    EXPECT_EQ(countInScene<BulletEffect>(), 0);
    EXPECT_GE(countInScene<MainCarHurtEffect>(), 2);
    // Now at call 161, just past the burst, when both actions must be gone.
    ticks(150);
    EXPECT_EQ(e->bulletLine->actionCount(), 0u);
}

TEST_F(HeavyGunner, TheFlameGoesOutWhenHeDiesMidBurst) {
    parkedBattle();
    toughenVehicle(10000);
    Ptr<Enemy_New10_Animation> e = standingGunner();
    // Call 29 of the burst, with shots still due from call 30 to 155.
    ticks(30);
    ASSERT_TRUE(e->flameSprite->isVisible());
    const int health = vehicle().nowBlood;
    kill(*e);
    // Either a removed flame or a hidden one will do.
    EXPECT_FALSE(e->flameSprite && e->flameSprite->isVisible());
    // Long enough to cover every shot left in the burst.
    ticks(200);
    EXPECT_EQ(vehicle().nowBlood, health);
}
