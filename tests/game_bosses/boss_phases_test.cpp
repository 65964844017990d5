// Each boss's attack phases in order, with the frames on which they fire and end, and the wander that
// carries the bosses between them.
#include "boss_fixture.h"

#include "enemies/Enemy_New21_Animation.h"
#include "enemies/Enemy_New28_Animation.h"
#include "enemies/Enemy_New30_Animation.h"
#include "enemies/Enemy_New31_Animation.h"
#include "enemies/Enemy_New32_Animation.h"
#include "enemies/Enemy_TwinBoss.h"
#include "player/projectiles/Boss2_DaoDan.h"
#include "player/projectiles/Boss3_DaoDan.h"
#include "player/projectiles/BossVsDaoDan3.h"

#include <map>

using namespace kestrel;

namespace {
// How many arrived on each frame.
std::map<int, int> perFrame(const std::vector<int>& arrivals) {
    // A frame on which nothing arrived gets no entry, so comparing this map with an expected one
    // also shows that no arrival fell between the listed frames.
    std::map<int, int> m;
    for (int f : arrivals)
        ++m[f];
    return m;
}
std::map<int, int> every(int first, int step, int last, int n) {
    // The last frame is included when the steps land on it: every(61, 60, 301, 6) gives 61, 121,
    // 181, 241 and 301 with 6 each, thirty arrivals in all.
    std::map<int, int> m;
    for (int f = first; f <= last; f += step)
        m[f] = n;
    return m;
}
std::vector<int> range(int first, int step, int last) {
    // Both ends count when the step meets them, so range(5, 5, 95) is nineteen frames.
    std::vector<int> f;
    for (int i = first; i <= last; i += step)
        f.push_back(i);
    return f;
}
} // namespace

class BossPhases : public BossFixture {
protected:
    static std::vector<int> frames(const std::vector<Hit>& hits) {
        // Order and repeats are kept, so two hits on one frame would show as a doubled number and
        // fail the comparison.
        std::vector<int> f;
        for (const auto& h : hits)
            f.push_back(h.frame);
        return f;
    }
};

TEST_F(BossPhases, TheMissileFlyerFiresFiveVolleysOfSixAndEndsPastFiveHundred) {
    bossBattle();
    toughVehicle();
    auto& b = static_cast<Enemy_New21_Animation&>(quietBoss("Enemy_New21_Animation", 1));
    // The phase is started by hand, so the choice of attack plays no part and the frames are
    // counted from its first one. The lambda may hold b by reference because held_ keeps the boss
    // alive.
    b.startPhase(Enemy_New21_Animation::kVolleyKey, Enemy_New21_Animation::volley,
                 [&b](float dt) { b.volleyPhase(dt); });
    // Counts 60..300 are reached on frames 61..301; the wander restarts with the last volley.
    EXPECT_EQ(perFrame(arrivalsOver<Boss2_DaoDan>(301)), every(61, 60, 301, 6));
    EXPECT_TRUE(b.wanderAction.get() != nullptr);
    EXPECT_EQ(b.attackPhase(), Enemy_New21_Animation::volley);
    // 301 + 199 = 500 frames have now run. A count of exactly 500 still belongs to this phase;
    // only the next frame takes it past the limit.
    ticks(199);
    EXPECT_EQ(b.attackCount, 500);
    ticks(1); // the count passes 500: the next attack is chosen and the count starts again
    EXPECT_EQ(b.attackCount, 0);
}

TEST_F(BossPhases, TheMissileFlyersSquadIsThreeBikesOutsideTheWave) {
    bossBattle();
    toughVehicle();
    auto& b = static_cast<Enemy_New21_Animation&>(quietBoss("Enemy_New21_Animation", 1));
    // Read before the bikes arrive, so that equality afterwards shows they were not added to the
    // wave.
    const int wave = scene_->waveRemaining;
    b.startPhase(Enemy_New21_Animation::kSquadKey, Enemy_New21_Animation::squad,
                 [&b](float dt) { b.squadPhase(dt); });
    EXPECT_EQ(perFrame(arrivalsOver<Enemy_New32_Animation>(1)), (std::map<int, int>{{1, 3}}));
    EXPECT_EQ(b.liveLaunched().size(), 3u);
    // With the one frame above this makes 300, and the empty list shows the squad is sent once,
    // not again later in the phase.
    EXPECT_TRUE(arrivalsOver<Enemy_New32_Animation>(299).empty());
    EXPECT_EQ(scene_->waveRemaining, wave);
    EXPECT_EQ(b.attackCount, 300);
    ticks(1);
    EXPECT_EQ(b.attackCount, 0);
}

TEST_F(BossPhases, TheTwinsFireNineMissilesOrDropABomberAndEndPastSixHundred) {
    for (const char* name : {"Enemy_New22_Animation", "Enemy_New23_Animation"}) {
        SCOPED_TRACE(name);
        bossBattle();
        toughVehicle();
        // The first twin is spawned too, but left quiet, so the missiles and the bomber counted
        // below come from b.
        if (std::string(name) == "Enemy_New23_Animation") quietBoss("Enemy_New22_Animation", 1);
        auto& b = static_cast<Enemy_TwinBoss&>(quietBoss(name, 1));
        b.startPhase(Enemy_TwinBoss::kMissileKey, Enemy_TwinBoss::missiles,
                     [&b](float dt) { b.missilePhase(dt); });
        // Nine missiles, on frames 20, 40 and so on to 180; the remaining 420 frames of the window
        // must stay empty.
        EXPECT_EQ(perFrame(arrivalsOver<Boss3_DaoDan>(600)), every(20, 20, 180, 1));
        EXPECT_EQ(b.attackCount, 600);
        ticks(1);
        EXPECT_EQ(b.attackCount, 0);
        // Passing 600 has already chosen a next attack, which could be either, so both timers are
        // stopped and the count cleared before the drop is timed from its own first frame.
        b.stopPhase(Enemy_TwinBoss::kMissileKey);
        b.stopPhase(Enemy_TwinBoss::kDropKey);
        b.attackCount = 0;
        b.startPhase(Enemy_TwinBoss::kDropKey, Enemy_TwinBoss::drop, [&b](float dt) { b.dropPhase(dt); });
        EXPECT_EQ(perFrame(arrivalsOver<Enemy_New28_Animation>(600)), (std::map<int, int>{{1, 1}}));
        EXPECT_EQ(b.attackCount, 600);
        ticks(1);
        EXPECT_EQ(b.attackCount, 0);
        held_.clear();
        scene_->removeFromParent();
    }
}

TEST_F(BossPhases, TheGunshipsBurstIsNineteenShotsOfThreeAndItsCycleFourHundredAndOne) {
    bossBattle();
    MainCar& car = toughVehicle();
    // Shots are counted here by the hits the vehicle takes, so this flag is cleared before the
    // burst begins.
    car.isWudi = false;
    auto& b = static_cast<Enemy_New30_Animation&>(quietBoss("Enemy_New30_Animation", 1));
    b.chooseAttack();
    // One whole cycle of 401 frames and 100 more, enough to take in the second burst, whose last
    // shot falls on 401 + 95 = 496.
    const std::vector<Hit> hits = hitsOver(401 + 100);
    // Shots on counts 5..95, then the gun phase again from frame 402.
    std::vector<int> expected = range(5, 5, 95);
    for (int f : range(401 + 5, 5, 401 + 95))
        expected.push_back(f);
    EXPECT_EQ(frames(hits), expected);
    EXPECT_EQ(b.attackPhase(), Enemy_New30_Animation::gun);
}

TEST_F(BossPhases, TheGunshipsHullOpensWithTheGunAndItsOutlineWithIt) {
    bossBattle();
    toughVehicle();
    auto& b = static_cast<Enemy_New30_Animation&>(quietBoss("Enemy_New30_Animation", 1));
    const auto closed = b.getBoundingBox();
    ASSERT_FALSE(closed.empty());
    b.chooseAttack();
    // The rig's frame events open the hull as the burst starts and shut it before the burst is over.
    int f = 0;
    // The cap keeps a hull that does not open from hanging the test; the assertion after the loop
    // then reports it.
    while (!b.hullOpen && f < 20) {
        ticks(1);
        ++f;
    }
    ASSERT_TRUE(b.hullOpen);
    ASSERT_NE(b.flameSprite.get(), nullptr);
    EXPECT_EQ(b.flameSprite.get()->zOrder(), 100);
    // Only the number of boxes is compared, since the boxes themselves move with the boss.
    EXPECT_EQ(b.getBoundingBox().size(), Enemy_Boss::outlineBoxes("npc30_4").size());
    // f runs on from the loop above, so opening and shutting together must fit in 100 frames from
    // the start of the attack.
    while (b.hullOpen && f < 100) {
        ticks(1);
        ++f;
    }
    EXPECT_FALSE(b.hullOpen);
    EXPECT_EQ(b.flameSprite.get()->zOrder(), -1);
    EXPECT_EQ(b.getBoundingBox().size(), closed.size());
    // The flame rides on the bone "fire".
    EXPECT_LT(b.flameSprite.get()->getPosition().distance(b.boneInNode("fire")), 3.0f);
}

TEST_F(BossPhases, TheMissileGunshipsGunIsNineteenShotsAndItsStreamTwentyPairs) {
    bossBattle();
    MainCar& car = toughVehicle();
    car.isWudi = false;
    auto& b = static_cast<Enemy_New31_Animation&>(quietBoss("Enemy_New31_Animation", 1));
    b.startPhase(Enemy_New31_Animation::kGunKey, Enemy_New31_Animation::gun,
                 [&b](float dt) { b.gunPhase(dt); });
    EXPECT_EQ(frames(hitsOver(200)), range(5, 5, 95));
    EXPECT_EQ(b.attackCount, 200);
    ticks(1);
    EXPECT_EQ(b.attackCount, 0);

    b.stopPhase(Enemy_New31_Animation::kGunKey);
    b.stopPhase(Enemy_New31_Animation::kMissileKey);
    b.attackCount = 0;
    b.startPhase(Enemy_New31_Animation::kMissileKey, Enemy_New31_Animation::missiles,
                 [&b](float dt) { b.missilePhase(dt); });
    const std::map<int, int> pairs = perFrame(arrivalsOver<Boss3_DaoDan>(300));
    // The stream starts on the frame event of the pods' opening and sends a pair every 5 frames.
    ASSERT_EQ(pairs.size(), 20u);
    // The first pair's frame depends on the rig, so the gap check is seeded five frames before it:
    // a first pair on frame 12 would start previous at 7.
    int previous = pairs.begin()->first - 5;
    for (const auto& [frame, n] : pairs) {
        EXPECT_EQ(n, 2);
        EXPECT_EQ(frame - previous, 5);
        previous = frame;
    }
    // A stream timed from the start of the phase would send its first pair on frame 5; a later one
    // shows it waited for the pods.
    EXPECT_GT(pairs.begin()->first, 5);
    EXPECT_EQ(b.missileCount, 0);
    EXPECT_EQ(b.animation->getCurrentMovementName(), "attack1Done");
}

TEST_F(BossPhases, TheWanderKeepsToItsFieldAndThrowsGrenadesNowAndThen) {
    for (const char* name : {"Enemy_New21_Animation", "Enemy_New23_Animation"}) {
        SCOPED_TRACE(name);
        bossBattle();
        toughVehicle();
        if (std::string(name) == "Enemy_New23_Animation") quietBoss("Enemy_New22_Animation", 1);
        Enemy_Boss& b = quietBoss(name, 1);
        b.callBackCenter();
        int grenades = 0;
        // A minute at 60 frames a second. Each call below advances the battle by one frame as it
        // counts, so the position is checked between single steps.
        for (int f = 0; f < 3600; ++f) {
            grenades += static_cast<int>(arrivalsOver<BossVsDaoDan3>(1).size());
            const Vec2 p = b.getPosition();
            // Between points of x in (-300, 450) and y in [50, 210), whatever it started from.
            if (f > 200) {
                // The first 200 frames are left out to let the boss come in from its starting
                // place, and the bounds are slightly widened for rounding.
                ASSERT_GT(p.x, -300.5f);
                ASSERT_LT(p.x, 450.5f);
                ASSERT_GE(p.y, 49.5f);
                ASSERT_LT(p.y, 211.5f);
            }
        }
        // The second twin wanders without firing.
        if (std::string(name) == "Enemy_New23_Animation")
            EXPECT_EQ(grenades, 0);
        else
            EXPECT_GT(grenades, 0);
        // The boss is let go and the old battle taken out before the next turn builds its own.
        held_.clear();
        scene_->removeFromParent();
    }
}
