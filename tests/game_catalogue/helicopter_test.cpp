// The helicopter: its flight in, the wander, its three attack phases, and the rotor that sounds until
// it leaves the battle by any way.
#include "catalogue_fixture.h"

#include "enemies/Enemy_New11_Animation.h"
#include "player/projectiles/Boss1DaoDan1.h"
#include "player/projectiles/BossVsDaoDan.h"

#include <algorithm>
#include <cstdlib>

using namespace kestrel;

namespace {
// Spawned past its line, the helicopter starts its attack on the first frame.
constexpr SpawnDef kOverTheField{300, 200, 200};
// lrand48() returns a whole number from 0 up to but not including 2^31, so dividing by this gives
// a fraction in [0, 1).
constexpr double kTwoTo31 = 2147483648.0;

// The cast is unchecked, so the shared audio backend must already be a RecordingAudio when a test
// calls this.
RecordingAudio& sounds() { return static_cast<RecordingAudio&>(Audio::shared().backend()); }
} // namespace

// Tests spawn one helicopter at a time into heli_ and step the battle frame by frame. Phases are
// watched through their timers: a phase is running while its key in kPhaseKeys is scheduled, and
// attackCount tells how far it has got.
class Helicopter : public CatalogueFixture {
protected:
    Enemy_New11_Animation& fly(SpawnDef at = kOverTheField) {
        heli_ = spawn("Enemy_New11_Animation", at);
        auto* h = dynamic_cast<Enemy_New11_Animation*>(heli_.get());
        EXPECT_NE(h, nullptr);
        return *h;
    }
    // Over the field with only the phase a test starts itself.
    Enemy_New11_Animation& flyQuietly() {
        // The first tick ends the flight in and starts the burst phase by itself. Taking that
        // timer away and zeroing the count leaves only the wander, so a phase started afterwards
        // counts from 0.
        Enemy_New11_Animation& h = fly();
        ticks(1);
        h.removeTimer(Enemy_New11_Animation::kPhaseKeys[Enemy_New11_Animation::bursts]);
        h.attackCount = 0;
        return h;
    }
    // An id of 0 stands for no sound, so it is ruled out before the backend is asked.
    bool rotorSounds(const Enemy_New11_Animation& h) const {
        return h.rotorSoundId != 0 && sounds().isSoundActive(h.rotorSoundId);
    }
    // Held so that a test can still question the helicopter after the battle has dropped it. The
    // next fly() replaces it, and a reference from the earlier call should not be used after that.
    Ptr<Enemy_Armature> heli_;
};

TEST_F(Helicopter, ItFliesOverTheSoldiersWithItsShadowAndItsRotorSounding) {
    battle();
    Enemy_New11_Animation& h = fly({-100, 400, 220});
    EXPECT_EQ(h.zOrder(), 800 - 220);
    ASSERT_NE(h.shadow.get(), nullptr);
    EXPECT_EQ(h.shadow->getParent(), &h);
    EXPECT_EQ(h.shadow->getPosition(), Vec2(-4, -161));
    EXPECT_FLOAT_EQ(h.shadow->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(h.shadow->getScaleY(), 1.0f);
    EXPECT_EQ(h.shadow->zOrder(), 900);
    ASSERT_NE(h.rotorSoundId, 0u);
    EXPECT_TRUE(rotorSounds(h));
    const auto plays = sounds().eventsOf(RecordingAudio::Kind::PlayEffect);
    // Exactly one effect may have been played, which also makes plays[0] below valid to read.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "sound1/sound/zhishengji.ogg");
    EXPECT_TRUE(plays[0].loop);
}

TEST_F(Helicopter, PastItsLineItWandersAndAttacksWithoutLeavingTheEnteringState) {
    battle();
    toughVehicle();
    Enemy_New11_Animation& h = fly();
    ticks(1);
    EXPECT_EQ(h.state, enemy_entering);
    EXPECT_FALSE(h.hasTimer(Enemy_HumanArmature::kMoveKey));
    EXPECT_TRUE(h.hasTimer(Enemy_New11_Animation::kPhaseKeys[Enemy_New11_Animation::bursts]));
    EXPECT_NE(h.warnSprite.get(), nullptr);
    EXPECT_NE(h.wanderAction.get(), nullptr);
    // The wander keeps to x in [0, 200) and y in [100, 300), from wherever it came in.
    const float startX = h.getPosition().x;
    // The check stops when the burst phase ends, because the next phase may be a bombing run,
    // which flies out of the wander's area. The burst lasts about 400 counts, so 900 is just an
    // upper limit.
    for (int i = 0; i < 900; ++i) {
        ticks(1);
        if (!h.hasTimer(Enemy_New11_Animation::kPhaseKeys[Enemy_New11_Animation::bursts])) break;
        const Vec2 p = h.getPosition();
        ASSERT_GE(p.y, 100 - 1e-3f) << i;
        ASSERT_LT(p.y, 300 + 1e-3f) << i;
        // It can come in to the right of 200, so the x limit is the larger of 200 and where it
        // started, with a little slack for float rounding.
        ASSERT_LT(p.x, std::max(startX, 200.0f) + 1e-3f) << i;
        ASSERT_GE(p.x, -1e-3f) << i;
    }
}

TEST_F(Helicopter, TheBurstPhaseFiresElevenShotsThenAnotherPhaseFollowsAfter401Counts) {
    battle();
    MainCar& car = toughVehicle();
    Enemy_New11_Animation& h = fly();
    ticks(1);
    std::vector<int> shots;
    for (int call = 1; call <= 401; ++call) {
        // A shot is recognised by the health lost within one frame. The phase was started by the
        // tick above, so call n here is count n of the phase.
        const int before = car.nowBlood;
        ticks(1);
        if (car.nowBlood != before) shots.push_back(call);
        if (call == 30) {
            EXPECT_TRUE(h.bulletLine->isVisible());
            EXPECT_FLOAT_EQ(h.bulletLine->getScaleX(), 1.0f); // a blink, no pulse
        }
    }
    EXPECT_EQ(shots, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}));
    EXPECT_FALSE(h.bulletLine->isVisible());
    // 4 less the armour's 40 % is 2.4 a shot.
    EXPECT_LE(kToughVehicle - car.nowBlood, 11 * 3);
    // The loss of 2.4 is applied in whole points, so a shot may cost 2 or 3, and eleven shots cost
    // between 22 and 33.
    EXPECT_GE(kToughVehicle - car.nowBlood, 11 * 2);
    EXPECT_EQ(h.bulletLine->getPosition(), Vec2(119.3f, -4.5f));
}

TEST_F(Helicopter, TheNextPhaseIsTheDrawOfThree) {
    battle();
    toughVehicle();
    Enemy_New11_Animation& h = flyQuietly();
    int seen[3] = {};
    for (long seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // Timers and actions left from the previous seed are cleared first. Otherwise an old phase
        // would show up as a scheduled key, or a run still in flight could arrive later and start
        // its own.
        for (const char* key : Enemy_New11_Animation::kPhaseKeys)
            h.removeTimer(key);
        h.haltActions();
        // Seeding twice lets the test read the draw and then have chooseNextPhase() make the same
        // one. This holds as long as the choice of phase is the first random number that method
        // takes.
        srand48(seed);
        const int want = static_cast<int>(lrand48() % 3);
        srand48(seed);
        h.chooseNextPhase();
        ++seen[want];
        EXPECT_EQ(h.hasTimer(Enemy_New11_Animation::kPhaseKeys[0]), want == 0);
        EXPECT_FALSE(h.hasTimer(Enemy_New11_Animation::kPhaseKeys[1])); // only once over the vehicle
        EXPECT_EQ(h.hasTimer(Enemy_New11_Animation::kPhaseKeys[2]), want == 2);
    }
    // The product is above 0 only if none of the three counters is 0.
    EXPECT_GT(seen[0] * seen[1] * seen[2], 0) << "the seeds should draw every phase";
}

TEST_F(Helicopter, ABombingRunFliesOverTheVehicleAndDropsSixBombs) {
    battle();
    MainCar& car = toughVehicle();
    Enemy_New11_Animation& h = flyQuietly();
    const Rect carBox = car.getBoundingRect();
    // The run's target is worked out ahead from the same seed. The order of draws matters: the
    // first gives u in [-1, 1), a shift of up to 30 points sideways, and the second gives v from 0
    // to 29, added to the 40 points above the vehicle's middle.
    srand48(77);
    const float u = static_cast<float>(static_cast<double>(lrand48()) / kTwoTo31) * 2 - 1;
    const float v = static_cast<float>(lrand48() % 30);
    const Vec2 target{carBox.midX() - h.bodyWidth / 2 - 100 + 30 * u, carBox.midY() + 40 + v};
    srand48(77);
    h.startPhase(Enemy_New11_Animation::bombingRun);
    EXPECT_EQ(h.wanderAction.get(), nullptr) << "the wander stops for the run";
    // The run flies at 200 points a second and 60 frames make a second, so a distance of 300 would
    // take 90 frames.
    const int flight = static_cast<int>(h.getPosition().distance(target) / 200 * 60);
    // Stopping two frames short and then going four on brackets the arrival, which leaves room for
    // the rounding of flight. The bombing timer must be absent before it and present after it.
    ticks(flight - 2);
    EXPECT_FALSE(h.hasTimer(Enemy_New11_Animation::kPhaseKeys[1]));
    ticks(4);
    EXPECT_NEAR(h.getPosition().x, target.x, 0.01f);
    EXPECT_NEAR(h.getPosition().y, target.y, 0.01f);
    ASSERT_TRUE(h.hasTimer(Enemy_New11_Animation::kPhaseKeys[1]));
    // The phase may already have counted a frame or two by now, and the length check at the end
    // subtracts them.
    const int countAtArrival = h.attackCount;

    // Bombs on counts 20, 40 ... 120, each from under the belly and tail.
    std::vector<int> drops;
    std::vector<Weak<Boss1DaoDan1>> known;
    for (int i = 0; i < 200; ++i) {
        // Read before the tick, so that a new bomb is compared with where the helicopter was as
        // the frame began.
        const Vec2 at = h.getPosition();
        ticks(1);
        for (const auto& c : scene_->getChildren()) {
            auto* bomb = dynamic_cast<Boss1DaoDan1*>(c.get());
            if (!bomb) continue;
            bool old = false;
            // A bomb counts as new only if it is not among those seen before, so each drop is
            // recorded once however long the bomb stays in the scene.
            for (const auto& k : known)
                old = old || k.get() == bomb;
            if (old) continue;
            known.emplace_back(bomb);
            drops.push_back(h.attackCount);
            EXPECT_GE(bomb->getPosition().x, at.x + 146);
            EXPECT_LT(bomb->getPosition().x, at.x + 146 + 130);
            EXPECT_FLOAT_EQ(bomb->getPosition().y, at.y);
        }
    }
    EXPECT_EQ(drops, (std::vector<int>{20, 40, 60, 80, 100, 120})) << "from count " << countAtArrival;
    EXPECT_NE(h.wanderAction.get(), nullptr) << "the wander restarts with the last bomb";
    // The phase ends on count 399. With 2 counts at arrival, 200 more in the loop and 196 here,
    // the count stands at 398: the timer is still there, and one more tick removes it.
    ticks(399 - 200 - countAtArrival - 1);
    EXPECT_TRUE(h.hasTimer(Enemy_New11_Animation::kPhaseKeys[1]));
    ticks(1);
    EXPECT_FALSE(h.hasTimer(Enemy_New11_Animation::kPhaseKeys[1]));
}

TEST_F(Helicopter, TheMissilePhaseThrowsThreeMissilesFromTheCockpit) {
    battle();
    toughVehicle();
    Enemy_New11_Animation& h = flyQuietly();
    h.startPhase(Enemy_New11_Animation::missiles);
    std::vector<int> throws;
    for (int count = 1; count <= 399; ++count) {
        // A throw shows as growth of the battle's missile list, and the newest missile is the last
        // entry. flyQuietly() left attackCount at 0, so count matches the phase's own.
        const std::size_t before = scene_->bossMissiles.size();
        ticks(1);
        // It wanders on through the phase; the next one, chosen on the last count, may be a run.
        if (count < 399) {
            EXPECT_NE(h.wanderAction.get(), nullptr) << count;
        }
        if (scene_->bossMissiles.size() <= before) continue;
        throws.push_back(count);
        DaoDan* m = scene_->bossMissiles.at(scene_->bossMissiles.size() - 1);
        ASSERT_NE(dynamic_cast<BossVsDaoDan*>(m), nullptr);
        // Thrown from the cockpit where it was on that frame; the wander went on since.
        EXPECT_NEAR(m->getPosition().x, h.getDeadlyPosition().x, 4.0f);
        EXPECT_NEAR(m->getPosition().y, h.getDeadlyPosition().y, 4.0f);
    }
    EXPECT_EQ(throws, (std::vector<int>{60, 120, 180}));
    EXPECT_FALSE(h.hasTimer(Enemy_New11_Animation::kPhaseKeys[2]));
}

TEST_F(Helicopter, InTheTutorialItOnlyWanders) {
    // Set before the battle is built and the helicopter spawned, so the flag is in force from its
    // first frame.
    Global::instance()->guiding1 = true;
    battle();
    MainCar& car = toughVehicle();
    Enemy_New11_Animation& h = fly();
    ticks(1);
    // Outside the tutorial this same first tick schedules the burst phase; here no phase may be
    // scheduled.
    for (const char* key : Enemy_New11_Animation::kPhaseKeys)
        EXPECT_FALSE(h.hasTimer(key));
    EXPECT_NE(h.wanderAction.get(), nullptr);
    // Longer than a whole burst phase, so a phase that had started would have had time to cost the
    // vehicle health.
    ticks(600);
    EXPECT_EQ(car.nowBlood, kToughVehicle);
}

TEST_F(Helicopter, KilledOnTheWayToABombingRunItNeverStartsIt) {
    battle();
    toughVehicle();
    Enemy_New11_Animation& h = flyQuietly();
    h.startPhase(Enemy_New11_Animation::bombingRun);
    // At 200 points a second five frames cover about 17 points, so it is killed while still flying
    // to its target.
    ticks(5);
    kill(h);
    EXPECT_FALSE(rotorSounds(h));
    // Reaching the target is what schedules the bombing timer, so the flight has to be stopped
    // with the kill or the wreck would begin its run.
    EXPECT_EQ(h.flightAction.get(), nullptr);
    EXPECT_EQ(h.wanderAction.get(), nullptr);
    for (int i = 0; i < 400; ++i) {
        ticks(1);
        if (!heli_->getParent()) break;
        for (const char* key : Enemy_New11_Animation::kPhaseKeys)
            ASSERT_FALSE(heli_->hasTimer(key));
    }
    EXPECT_EQ(countInScene<Boss1DaoDan1>(), 0);
}

TEST_F(Helicopter, KilledDuringABombingRunItFallsSilentAndItsBombsKeepFalling) {
    battle();
    toughVehicle();
    Enemy_New11_Animation& h = flyQuietly();
    h.startPhase(Enemy_New11_Animation::bombingRun);
    // Bombs fall on counts 20, 40 and 60, so stopping at count 45 leaves exactly two out. The
    // limit of 600 frames also covers the flight to the vehicle.
    for (int i = 0; i < 600 && h.attackCount < 45; ++i)
        ticks(1);
    ASSERT_EQ(countInScene<Boss1DaoDan1>(), 2);
    kill(h);
    EXPECT_FALSE(rotorSounds(h));
    std::vector<std::pair<Weak<Boss1DaoDan1>, float>> bombs;
    for (const auto& c : scene_->getChildren())
        if (auto* b = dynamic_cast<Boss1DaoDan1*>(c.get())) bombs.emplace_back(b, b->getPosition().y);
    ticks(10);
    for (auto& [bomb, y] : bombs) {
        ASSERT_NE(bomb.get(), nullptr);
        EXPECT_LT(bomb->getPosition().y, y);
    }
    // No more bombs come from the wreck.
    ticks(200);
    // At most two, not exactly none: the earlier bombs may or may not be gone by now, but a third
    // would have come from the wreck.
    EXPECT_LE(countInScene<Boss1DaoDan1>(), 2);
    EXPECT_FALSE(heli_->hasTimer(Enemy_New11_Animation::kPhaseKeys[1]));
}

TEST_F(Helicopter, TheRotorStopsHoweverItLeavesTheBattle) {
    enum Way { shotDown, fighterStrike, bombBlasts, removedFromBattle, battleLeft, battleDestroyed };
    const struct {
        const char* how;
        Way way;
    } kWays[] = {
        {"shot down", shotDown},
        {"cleared by the fighter strike", fighterStrike},
        {"cleared by bomb blasts", bombBlasts},
        {"removed from the battle alive", removedFromBattle},
        {"the battle is left", battleLeft},
        {"the battle is destroyed", battleDestroyed},
    };
    for (const auto& w : kWays) {
        SCOPED_TRACE(w.how);
        battle(1, 3);
        Enemy_New11_Animation& h = fly();
        ticks(2);
        // The id is copied because the last case destroys the helicopter, after which h can no
        // longer be read.
        const unsigned id = h.rotorSoundId;
        ASSERT_TRUE(sounds().isSoundActive(id));
        switch (w.way) {
        case shotDown:
            kill(h);
            break;
        case fighterStrike:
            scene_->EnemyHurtOfZDJ();
            EXPECT_EQ(h.state, enemy_dead);
            break;
        case bombBlasts:
            // One blast need not kill, so blasts are repeated until it is dead, each at the box it
            // has at that moment. The limit keeps a helicopter that will not die from hanging the
            // test.
            for (int i = 0; i < 500 && h.state != enemy_dead; ++i)
                scene_->collisionWithBomb(h.getBoundingRect(), 11);
            EXPECT_EQ(h.state, enemy_dead);
            break;
        case removedFromBattle:
            // It leaves without dying, so the sound cannot depend on the death being what stops
            // it.
            h.removeSelf();
            break;
        case battleLeft:
            scene_->removeFromParent();
            break;
        case battleDestroyed:
            // Unlike the case above, the test's own references go as well, so the sound must stop
            // by the time the objects are destroyed.
            scene_->removeFromParent();
            scene_.reset();
            heli_.reset();
            break;
        }
        EXPECT_FALSE(sounds().isSoundActive(id));
        ticks(200); // an explosion runs to its end
        EXPECT_FALSE(sounds().isSoundActive(id));
        // scene_ is empty after the case that destroys the battle, hence the check.
        if (scene_) scene_->removeFromParent();
        heli_.reset();
    }
}
