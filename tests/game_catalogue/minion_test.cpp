// The bosses' minions: the falling bomber's sink, glide and dive, the motorbike's wait and charge, and
// that neither ever changes the stage's count of enemies left or the wave, however it ends.
#include "catalogue_fixture.h"

#include "enemies/Enemy_New28_Animation.h"
#include "enemies/Enemy_New32_Animation.h"
#include "player/effects/CollisionEffect.h"
#include "player/effects/Explode.h"
#include "player/effects/WinNode.h"

#include <cstdlib>

using namespace kestrel;

namespace {
// The range of lrand48(), used to repeat the bomber's own draws as fractions in [0, 1).
constexpr double kTwoTo31 = 2147483648.0;
} // namespace

// Minions are created directly, not through the registry row that spawn() uses, so that tests can
// reach members of the concrete kind such as dropY, waitFrames and waitCount. The Ptr each helper
// returns lets a test look at a wreck after it has left the battle.
class Minions : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        // Both minions ride the vehicle's lane; the vehicle is parked where it fights.
    }
    Ptr<Enemy_New28_Animation> bomber(int startX = 420, int y = 320) {
        return Enemy_New28_Animation::create(startX, 1000, y);
    }
    // The delay is in seconds; at 60 frames a second the default of 1 makes a wait of 60 frames.
    Ptr<Enemy_New32_Animation> bike(float delay = 1.0f, int y = 150) {
        return Enemy_New32_Animation::create(-100, 1000, y, delay);
    }
    bool playing(Enemy_Armature& e, const char* movement) {
        return e.animation && e.animation->getCurrentMovementName() == movement && e.animation->isPlaying();
    }
    // Frames until the minion has crashed into the vehicle (state dead, out of the list), at most limit.
    int framesUntilCrash(Enemy_Armature& e, int limit = 1200) {
        // Counts frames until the state turns dead, whatever the cause, so a test that means a
        // crash must not shoot the minion meanwhile. Reaching the limit gives -1, which fails the
        // callers' check for a result above 0.
        for (int f = 1; f <= limit; ++f) {
            ticks(1);
            if (e.state == enemy_dead) return f;
        }
        return -1;
    }
};

TEST_F(Minions, TheBomberSinksAHundredPointsThenGlidesAtARandomPointOfTheVehicle) {
    battle();
    MainCar& car = toughVehicle();
    Ptr<Enemy_New28_Animation> b = bomber(420, 300);
    // The bomber appears one body width to the left of the x it is given, and its drop line lies
    // 100 below its start: 300 gives 200.
    EXPECT_FLOAT_EQ(b->getPosition().x, 420 - b->bodyWidth);
    EXPECT_FLOAT_EQ(b->dropY, 200);
    // It sinks 3 points a frame. After 33 frames it is at 201, still above its line at 200, and
    // the 34th brings it to 198.
    for (int f = 1; f <= 34; ++f) {
        ticks(1);
        ASSERT_FLOAT_EQ(b->getPosition().y, 300 - 3.0f * f) << f;
    }
    // At 198 it is below its drop line: the next frame picks where on the vehicle it is going.
    const Rect body = car.getRealyBoundingRect();
    // The seed is set, the two draws are read, and the same seed is set again so the next tick
    // repeats them. The first draw picks x and the second y, so swapping them would give another
    // target. Nothing may draw a random number between the second seeding and the tick.
    srand48(4242);
    const float r1 = static_cast<float>(static_cast<double>(lrand48()) / kTwoTo31);
    const float r2 = static_cast<float>(static_cast<double>(lrand48()) / kTwoTo31);
    const Vec2 target{body.minX() + r1 * body.size.width, body.minY() + r2 * body.size.height};
    srand48(4242);
    const Vec2 from = b->getPosition();
    ticks(1);
    // The frame by frame sinking has ended and a single action carries the glide. Both running
    // together would move it twice a frame.
    EXPECT_FALSE(b->hasTimer(Enemy_HumanArmature::kMoveKey));
    EXPECT_EQ(b->actionCount(), 1u);
    // It glides at 50 points a second along the line to the target.
    ticks(30);
    // Thirty frames are half a second, so at 50 points a second it has gone about 25.
    const Vec2 now = b->getPosition();
    const Vec2 way = target - from;
    const Vec2 gone = now - from;
    EXPECT_NEAR(gone.length(), 25, 1.0f);
    // The cross product is 0 when the two directions agree. Divided by both lengths it is the sine
    // of the angle between them, so 0.05 allows a deviation of about 3 degrees.
    EXPECT_NEAR(gone.x * way.y - gone.y * way.x, 0, 0.05f * way.length() * gone.length());
    EXPECT_EQ(b->state, enemy_entering);
}

TEST_F(Minions, TheBomberDivesOnContactAndOnlyTheDivesEndHitsTheVehicle) {
    MainScene& s = battle();
    MainCar& car = toughVehicle();
    const Rect body = car.getRealyBoundingRect();
    // Released just over the vehicle, it touches it as it sinks.
    Ptr<Enemy_New28_Animation> b =
        bomber(static_cast<int>(body.midX() + 30), static_cast<int>(body.maxY() + 20));
    int contact = -1;
    // The timer under kContactKey watches for the vehicle and is removed at the touch, so the
    // first frame without it is the contact.
    for (int f = 1; f <= 200 && contact < 0; ++f) {
        ticks(1);
        if (!b->hasTimer(Enemy_Minion::kContactKey)) contact = f;
    }
    ASSERT_GT(contact, 0);
    EXPECT_TRUE(playing(*b, "attack"));
    EXPECT_EQ(car.nowBlood, kToughVehicle) << "the dive hits when it ends";
    // While it dives it is still in the list of enemies; it leaves only with the crash, checked
    // further down.
    EXPECT_TRUE(s.enemies.contains(b.get()));
    const int dive = framesUntilCrash(*b, 300);
    ASSERT_GT(dive, 0);
    // The dive is the whole "attack" movement; then 300 less the armour's 40 %.
    EXPECT_EQ(car.nowBlood, kToughVehicle - 180);
    EXPECT_FALSE(s.enemies.contains(b.get()));
    // The death explosion is switched off, yet one blast is in the scene, so the crash sets off
    // exactly one.
    EXPECT_FALSE(b->explodeOnDeath);
    EXPECT_EQ(b->getColor(), (Color3{255, 0, 0}));
    EXPECT_FALSE(b->bloodBar->isVisible());
    EXPECT_EQ(b->actionCount(), 0u);
    EXPECT_EQ(countInScene<Explode>(), 1);
    // The spark is attached to the vehicle, so it is looked for among the vehicle's children.
    int sparks = 0;
    for (const auto& c : car.getChildren())
        if (dynamic_cast<CollisionEffect*>(c.get())) ++sparks;
    EXPECT_EQ(sparks, 1);
    EXPECT_TRUE(playing(*b, "dead"));
    // A crash is no kill.
    EXPECT_EQ(s.killCount, 0);
    // The explosion takes the wreck away.
    ticks(200);
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(Minions, ABomberShotDuringItsDiveNeverHitsTheVehicle) {
    MainScene& s = battle();
    MainCar& car = toughVehicle();
    const Rect body = car.getRealyBoundingRect();
    Ptr<Enemy_New28_Animation> b =
        bomber(static_cast<int>(body.midX() + 30), static_cast<int>(body.maxY() + 20));
    // Runs up to the touch, when the contact timer goes and the dive begins.
    for (int f = 1; f <= 200 && b->hasTimer(Enemy_Minion::kContactKey); ++f)
        ticks(1);
    ASSERT_TRUE(playing(*b, "attack"));
    ticks(5);
    kill(*b);
    EXPECT_EQ(s.killCount, 1);
    // As many frames as the test above allows for a whole dive, so a hit still pending from the
    // interrupted one would have landed by now. Death has to cancel it.
    ticks(300);
    EXPECT_EQ(car.nowBlood, kToughVehicle);
    EXPECT_EQ(countInScene<CollisionEffect>(), 0);
}

TEST_F(Minions, TheBikeRidesInWaitsItsDelayAndChargesEverFaster) {
    // stillFrames is the delay times 60, so 1.5 seconds make 90 frames.
    const struct {
        float delay;
        int stillFrames;
    } kCases[] = {{1.0f, 60}, {1.5f, 90}, {2.0f, 120}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.delay);
        battle();
        toughVehicle();
        Ptr<Enemy_New32_Animation> b = bike(c.delay);
        EXPECT_EQ(b->waitFrames, c.stillFrames);
        std::vector<float> steps;
        float x = b->getPosition().x;
        int still = 0;
        // Each pass records how far the bike moved in one frame. The loop ends with the crash, and
        // the limit leaves room for the longest wait of 120 frames.
        for (int f = 0; f < 400 && b->state != enemy_dead; ++f) {
            ticks(1);
            const float step = b->getPosition().x - x;
            x = b->getPosition().x;
            // The frames it stands between riding in and the first faster step.
            if (step == 0 && !steps.empty() && steps.back() < 4.05f) ++still;
            // Only real movement is stored, so the last entry tells which part of the ride came
            // before a pause. The limit of 4.05 above lies between the riding step of 4 and the
            // first charging step of 4.1, so a standstill after the charge has begun is not
            // counted as waiting.
            if (step != 0) steps.push_back(step);
        }
        ASSERT_GT(steps.size(), 5u);
        // In at 4 a frame until it is past x 50 ...
        std::size_t i = 0;
        // Skips the steps of riding in, which leaves i at the first step of the charge.
        while (i < steps.size() && std::abs(steps[i] - 4.0f) < 1e-4f)
            ++i;
        ASSERT_GT(i, 0u);
        // Makes sure that the three charging steps read below exist.
        ASSERT_LT(i + 3, steps.size());
        // ... then it stands its delay and charges 0.1 faster every frame.
        EXPECT_EQ(still, c.stillFrames);
        EXPECT_NEAR(steps[i], 4.1f, 1e-3f);
        EXPECT_NEAR(steps[i + 1], 4.2f, 1e-3f);
        EXPECT_NEAR(steps[i + 2], 4.3f, 1e-3f);
        scene_->removeFromParent();
    }
}

TEST_F(Minions, TheChargingBikePlaysItsChargeAndCrashesIntoTheVehicle) {
    MainScene& s = battle();
    MainCar& car = toughVehicle();
    Ptr<Enemy_New32_Animation> b = bike(0.5f);
    // The wait timer is there from the bike's creation and goes when the charge starts, so its
    // absence marks the start. The delay of 0.5 is 30 frames, to which the ride in is added.
    for (int f = 0; f < 200 && b->hasTimer(Enemy_New32_Animation::kWaitKey); ++f)
        ticks(1);
    ASSERT_FALSE(b->hasTimer(Enemy_New32_Animation::kWaitKey));
    EXPECT_TRUE(playing(*b, "pao"));
    ASSERT_GT(framesUntilCrash(*b, 600), 0);
    EXPECT_EQ(car.nowBlood, kToughVehicle - 60); // 100 less the armour's 40 %
    EXPECT_FALSE(s.enemies.contains(b.get()));
    EXPECT_FALSE(b->explodeOnDeath);
    // With the contact timer gone the wreck cannot touch the vehicle a second time, which the last
    // check confirms over 100 frames.
    EXPECT_FALSE(b->hasTimer(Enemy_Minion::kContactKey));
    EXPECT_EQ(b->actionCount(), 0u);
    EXPECT_TRUE(playing(*b, "dead"));
    EXPECT_EQ(s.killCount, 0);
    int sparks = 0;
    for (const auto& c : car.getChildren())
        if (dynamic_cast<CollisionEffect*>(c.get())) ++sparks;
    EXPECT_EQ(sparks, 0) << "the bike leaves no spark";
    // It crashes once.
    ticks(100);
    EXPECT_EQ(car.nowBlood, kToughVehicle - 60);
}

TEST_F(Minions, ABikeShotWhileWaitingNeverCharges) {
    MainScene& s = battle();
    MainCar& car = toughVehicle();
    Ptr<Enemy_New32_Animation> b = bike(2.0f);
    // A delay of 2 seconds is 120 frames, so at a count of 10 the bike is standing with the
    // greater part of its wait to go.
    for (int f = 0; f < 200 && b->waitCount < 10; ++f)
        ticks(1);
    ASSERT_EQ(b->waitCount, 10);
    const float x = b->getPosition().x;
    kill(*b);
    EXPECT_FALSE(b->hasTimer(Enemy_New32_Animation::kWaitKey));
    EXPECT_EQ(s.killCount, 1);
    for (int f = 0; f < 300 && b->getParent(); ++f) {
        ticks(1);
        // Neither place nor count may change while the wreck is there: a wait that ran on after
        // death would end in a charge.
        ASSERT_FLOAT_EQ(b->getPosition().x, x);
        ASSERT_EQ(b->waitCount, 10);
    }
    EXPECT_EQ(car.nowBlood, kToughVehicle);
}

TEST_F(Minions, AMinionNeverChangesTheEnemiesLeftOrTheWaveHoweverItEnds) {
    enum Way { shot, crash, bombBlast, fighterStrike, removed };
    const struct {
        const char* how;
        Way way;
    } kWays[] = {{"shot down", shot},
                 {"crashed into the vehicle", crash},
                 {"caught in bomb blasts", bombBlast},
                 {"cleared by the fighter strike", fighterStrike},
                 {"removed with its boss", removed}};
    // Each kind is put through all five endings in a battle of its own, so nothing carries over
    // from one to the next.
    for (const char* kind : {"Enemy_New28_Animation", "Enemy_New32_Animation"}) {
        for (const auto& w : kWays) {
            SCOPED_TRACE(testing::Message() << kind << ", " << w.how);
            MainScene& s = battle();
            toughVehicle();
            // The last wave is already down: a minion that counted would end the stage.
            s.lastWave = true;
            s.waveRemaining = 0;
            // Set directly, without telling the display. A later redraw would show 7, so the 0
            // checked at the end proves that no path redrew it.
            s.enemiesLeft = 7;
            const Rect body = vehicle().getRealyBoundingRect();
            Ptr<Enemy_Armature> e = std::string(kind) == "Enemy_New28_Animation"
                                        ? Ptr<Enemy_Armature>(bomber(static_cast<int>(body.midX() + 30),
                                                                     static_cast<int>(body.maxY() + 20)))
                                        : Ptr<Enemy_Armature>(bike(0.2f));
            // Creating the minion must not raise the wave's count either.
            EXPECT_EQ(s.waveRemaining, 0);
            switch (w.way) {
            case shot:
                ticks(3);
                kill(*e);
                break;
            case crash:
                ASSERT_GT(framesUntilCrash(*e, 900), 0);
                break;
            case bombBlast:
                ticks(3);
                // The hits go straight to the minion and not through the scene, so the test itself
                // takes it off the list when a hit returns true.
                for (int i = 0; i < 100 && e->state != enemy_dead; ++i)
                    if (e->collisionWithFatalBullet(11)) s.enemies.erase(e.get());
                break;
            case fighterStrike:
                ticks(3);
                // After three frames a bike has ridden only some 12 points from its start at the
                // left, so both kinds are placed at x 300 before the strike.
                e->setPosition(300, e->getPosition().y);
                s.EnemyHurtOfZDJ();
                break;
            case removed:
                ticks(3);
                e->removeSelf();
                break;
            }
            // A minion removed with its boss leaves alive, so its state is not checked.
            if (w.way != removed) {
                EXPECT_EQ(e->state, enemy_dead);
            }
            // Gives explosions and other late effects of the ending time to run, since a count
            // could also change there.
            ticks(200);
            EXPECT_EQ(s.waveRemaining, 0);
            EXPECT_EQ(s.enemiesLeft, 7);
            EXPECT_EQ(s.battleHud.enemiesLeftAtlas->getString(), "0") << "the count was never redrawn";
            EXPECT_EQ(s.winNode.get(), nullptr);
            EXPECT_EQ(countInScene<WinNode>(), 0);
            EXPECT_EQ(s.waveIndex, 1);
            scene_->removeFromParent();
        }
    }
}

TEST_F(Minions, AShotDownMinionCountsAsAKillAndPays) {
    MainScene& s = battle(1, 5);
    toughVehicle();
    Ptr<Enemy_New32_Animation> b = bike();
    ticks(2);
    kill(*b);
    EXPECT_EQ(s.killCount, 1);
    // The kill is counted for the player, but the wave's count stays at 0 and does not drop below
    // it.
    EXPECT_EQ(s.waveRemaining, 0);
    // 200 health: two coins of 8, doubled on stage 5.
    ticks(240);
    // Read after 240 frames, to give the coins time to be paid in: two coins of 8, doubled to 16,
    // make 32.
    EXPECT_EQ(s.earnedMoney, 2 * 16);
}
