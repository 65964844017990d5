// The heavy rifleman's bursts, the missile troopers' rockets and the laser trooper's beam.
#include "catalogue_fixture.h"

#include "enemies/Enemy_New12_Animation.h"
#include "enemies/Enemy_New16_Animation.h"
#include "enemies/Enemy_New17_Animation.h"
#include "enemies/Enemy_New18_Animation.h"
#include "player/effects/BulletEffect.h"
#include "player/projectiles/EnemyDaoDan.h"
#include "player/projectiles/Laser.h"

using namespace kestrel;

using Troopers = CatalogueFixture;

namespace {
// Spawned past his line, a soldier is attacking after one frame.
constexpr SpawnDef kStanding{300, 200, 150};
} // namespace

// Eleven shots come from counts 5 to 55 in steps of 5: (55 - 5) / 5 + 1. Losses are taken as whole
// numbers per hit, so the total is 11 x 2 = 22, not the 19.8 that 11 x 1.8 would give.
TEST_F(Troopers, TheHeavyRiflemansBurstIsElevenThreeDamageShots) {
    battle();
    MainCar& car = toughVehicle();
    Ptr<Enemy_Armature> e = spawn("Enemy_New12_Animation", kStanding);
    // Counting starts from this frame: the trooper must already be attacking before the window
    // below opens, or the expected counts would shift.
    ticks(1);
    ASSERT_EQ(e->state, enemy_attacking);
    // Shots on counts 5 to 55; each 3 less the armour's 40 % is 1.8, which truncates to a loss of 2.
    std::vector<Hit> want;
    for (int k = 5; k <= 55; k += 5)
        want.push_back({k, 2});
    // Comparing the whole vector over 301 frames also catches a late or extra hit between count 55
    // and the end of the window.
    EXPECT_EQ(hitsOver(301), want);
    EXPECT_EQ(car.nowBlood, kToughVehicle - 22);
}

// Both missile troopers share one timetable. Adding 601 to 50, 100 and 150 gives 651, 701 and 751,
// and adding it again gives 1252 and 1302.
TEST_F(Troopers, MissileTroopersLaunchOnCountsFiftyHundredAndHundredFiftyOfEvery601) {
    for (const char* kind : {"Enemy_New16_Animation", "Enemy_New17_Animation"}) {
        SCOPED_TRACE(kind);
        battle();
        toughVehicle();
        Ptr<Enemy_Armature> e = spawn(kind, kStanding);
        ticks(1);
        ASSERT_EQ(e->state, enemy_attacking);
        // A window of 1310 frames ends inside the third cycle, after its second launch at 1302 and
        // before its third at 1352, hence eight arrivals.
        const std::vector<int> launches = arrivalsOver<EnemyDaoDan>(1310);
        EXPECT_EQ(launches, (std::vector<int>{50, 100, 150, 651, 701, 751, 1252, 1302}))
            << "the cycle is 601 frames";
        // Detached before the next kind gets its own battle, so the two troopers are measured in
        // separate scenes.
        scene_->removeFromParent();
    }
}

TEST_F(Troopers, ARocketLeavesTheLauncherWithAFlashAndFliesAtTheVehicle) {
    const struct {
        const char* kind;
        Vec2 launcher; // left of and above the middle of the body
    } kCases[] = {{"Enemy_New16_Animation", {2, 24}}, {"Enemy_New17_Animation", {5, 28}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.kind);
        battle();
        toughVehicle();
        Ptr<Enemy_Armature> e = spawn(c.kind, kStanding);
        // The first of these ticks brings the trooper to his attack, so 50 ticks reach count 49
        // and the list must still be empty. The next tick is count 50, the first launch.
        ticks(50); // the 49th count of the missile cycle
        ASSERT_TRUE(scene_->bossMissiles.empty());
        ticks(1);
        ASSERT_EQ(scene_->bossMissiles.size(), 1u);
        DaoDan* rocket = scene_->bossMissiles.at(0);
        // The list hands out the base class DaoDan, so the cast is what proves that an enemy
        // rocket was launched.
        ASSERT_NE(dynamic_cast<EnemyDaoDan*>(rocket), nullptr);
        // The x offset is subtracted and the y offset added. For the first kind the rocket starts
        // 2 left of and 24 above the middle of the body.
        const Vec2 from =
            e->getPosition() + Vec2(e->bodyWidth / 2 - c.launcher.x, e->bodyHeight / 2 + c.launcher.y);
        EXPECT_FLOAT_EQ(rocket->getPosition().x, from.x);
        EXPECT_FLOAT_EQ(rocket->getPosition().y, from.y);
        // The burst fires on this count too; the launcher's flash is the one at the rocket's start.
        int launcherFlashes = 0;
        for (const auto& child : scene_->getChildren())
            if (dynamic_cast<BulletEffect*>(child.get()) && child->getPosition() == from) ++launcherFlashes;
        EXPECT_EQ(launcherFlashes, 1);
        scene_->removeFromParent();
    }
}

// Two separate reasons for silence are tested: the tutorial flag, and the death of a trooper who
// has already launched once.
TEST_F(Troopers, NoRocketsInTheTutorialNorFromADeadTrooper) {
    // Set before the battle and the spawn, because the trooper must meet the flag from his first
    // frame. The second half clears it again so that its trooper does launch.
    Global::instance()->guiding1 = true;
    battle();
    toughVehicle();
    Ptr<Enemy_Armature> quiet = spawn("Enemy_New16_Animation", kStanding);
    // Outside the tutorial, 700 frames would hold four launches, the last near frame 651.
    EXPECT_TRUE(arrivalsOver<EnemyDaoDan>(700).empty());
    EXPECT_FALSE(quiet->hasTimer(Enemy_MissileTrooper::kMissileKey));
    scene_->removeFromParent();

    Global::instance()->guiding1 = false;
    battle();
    toughVehicle();
    Ptr<Enemy_Armature> e = spawn("Enemy_New17_Animation", kStanding);
    ticks(60); // one rocket is out
    ASSERT_EQ(scene_->bossMissiles.size(), 1u);
    // Killed at count 59. The 600 frames that follow would have covered the launches at 100, 150
    // and 651, so an empty result shows that the death stopped the timer.
    kill(*e);
    EXPECT_FALSE(e->hasTimer(Enemy_MissileTrooper::kMissileKey));
    std::vector<Weak<EnemyDaoDan>> seen;
    EXPECT_TRUE(arrivalsOver<EnemyDaoDan>(600, &seen).empty());
}

TEST_F(Troopers, TheLaserStrikesForFortyEvery301FramesAndFiresNoBursts) {
    battle();
    toughVehicle();
    Ptr<Enemy_Armature> e = spawn("Enemy_New18_Animation", kStanding);
    auto* trooper = dynamic_cast<Enemy_New18_Animation*>(e.get());
    ASSERT_NE(trooper, nullptr);
    ASSERT_NE(trooper->laser.get(), nullptr);
    EXPECT_EQ(trooper->laser->getParent(), trooper);
    EXPECT_EQ(trooper->laser->zOrder(), 999);
    EXPECT_EQ(trooper->laser->restPosition, Vec2(56, 31));
    ticks(1);
    ASSERT_EQ(e->state, enemy_attacking);
    // With the first strike near frame 61, the others fall near 362 and 663. A fourth would come
    // near 964, beyond the 903 frames watched.
    const std::vector<Hit> hits = hitsOver(3 * 301);
    ASSERT_EQ(hits.size(), 3u);
    for (const Hit& h : hits)
        EXPECT_EQ(h.loss, 24); // 40 less the armour's 40 %
    // The spacing is checked to the exact frame, while the first strike may be up to 2 frames off.
    EXPECT_EQ(hits[1].frame - hits[0].frame, 301);
    EXPECT_EQ(hits[2].frame - hits[1].frame, 301);
    // The beam charges for a second after the cycle's first count.
    EXPECT_NEAR(hits[0].frame, 61, 2);
    EXPECT_FALSE(trooper->bulletLine->isVisible());
    EXPECT_EQ(countInScene<BulletEffect>(), 0);
}

TEST_F(Troopers, AKilledLaserTrooperPutsOutAChargingBeam) {
    battle();
    MainCar& car = toughVehicle();
    Ptr<Enemy_Armature> e = spawn("Enemy_New18_Animation", kStanding);
    auto* trooper = dynamic_cast<Enemy_New18_Animation*>(e.get());
    ASSERT_NE(trooper, nullptr);
    // About half of the charge: the beam is visible but has not struck yet, which is the state the
    // kill has to interrupt.
    ticks(30); // charging
    ASSERT_TRUE(trooper->laser->isVisible());
    kill(*e);
    EXPECT_FALSE(trooper->laser->isVisible());
    const int health = car.nowBlood;
    // Long enough to pass both the strike that was charging, due near frame 61, and the one a
    // cycle later, near 362.
    ticks(400);
    EXPECT_EQ(car.nowBlood, health);
}
