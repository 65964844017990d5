// The vehicle's missile: its bending flight and red trail, and the burst that shakes the battle and
// blasts the same stretch of field wherever it lands.
#include "support_fixture.h"

#include "player/support/CarDaoDan_Explode.h"
#include "player/support/MainCar_DaoDan.h"

#include <cmath>

using namespace kestrel;

using MissileTest = SupportFixture;

namespace {
// Where the turret launches from with the vehicle parked at (500, 155).
constexpr Vec2 kLaunch{518, 267};

// Filled by the flight loop in the first test, which stores a position and then ticks, so the
// frame in which the missile bursts adds to frames but leaves no point in path.
struct Flight {
    std::vector<Vec2> path; // the missile's position after each frame it flew
    int frames = 0;         // frames until it burst
};
} // namespace

// Checks the launch, the first step against its formula, then the whole flight frame by frame, and
// finally what the landing leaves behind on the battle layer.
TEST_F(MissileTest, LeavesTowardsTheEnemiesBendsDownAndBurstsBelowTheGroundLine) {
    Ptr<MainCar_DaoDan> missile = MainCar_DaoDan::create("npc11_4.png", kLaunch, 50, 180, link);
    ASSERT_EQ(missile->getParent(), battleLayer.get());
    EXPECT_EQ(missile->zOrder(), 998);
    EXPECT_EQ(missile->getPictureName(), "npc11_4.png");
    EXPECT_EQ(missile->bodySize, Size(48, 16));
    // The trail is a sibling of the missile on the battle layer, not its child, which is why it
    // can outlive the missile and fade by itself.
    Trail* trail = missile->streak.get();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getParent(), battleLayer.get());
    EXPECT_EQ(trail->zOrder(), 998);

    tick();
    EXPECT_FLOAT_EQ(missile->getRotation(), 178.3f);
    // The first frame turns the missile from 180 to 178.3 degrees before moving it 16 along the
    // new heading. The cosine is about -0.9996 and the sine about 0.0297, so it goes from (518,
    // 267) to roughly (502.0, 266.5). The sine is subtracted because a positive rotation turns
    // clockwise while y grows upwards.
    const float theta = 178.3f * 0.017453292f;
    EXPECT_NEAR(missile->getPositionX(), kLaunch.x + 16 * std::cos(theta), 1e-3);
    EXPECT_NEAR(missile->getPositionY(), kLaunch.y - 16 * std::sin(theta), 1e-3);
    EXPECT_EQ(trail->getPosition(), missile->getPosition());

    Flight flight;
    // The strong reference has to go, or the missile would outlive its removal from the layer. The
    // weak one empties when the missile is destroyed, and the loop tests it before reading the
    // parent.
    Weak<MainCar_DaoDan> flying = missile.get();
    missile.reset();
    for (int i = 0; i < 200 && flying && flying->getParent(); ++i) {
        flight.path.push_back(flying->getPosition());
        tick();
        ++flight.frames;
    }
    // The comparison below runs over neighbouring pairs, so a path that is too short would pass
    // without checking anything.
    ASSERT_GT(flight.path.size(), 2u);
    for (std::size_t i = 1; i < flight.path.size(); ++i) {
        EXPECT_LT(flight.path[i].x, flight.path[i - 1].x);
        EXPECT_LT(flight.path[i].y, flight.path[i - 1].y);
    }
    // The last stored point is from before the bursting frame, so it must still be on or above
    // 175, while the burst itself sits below it.
    EXPECT_GE(flight.path.back().y, 175) << "it flew on until below the line";

    auto* burst = static_cast<Sprite*>(childOf("CarDaoDan_Explode"));
    ASSERT_NE(burst, nullptr);
    EXPECT_LT(burst->getPositionY(), 175);
    // Lower on the field means further in front: a burst at y 150 gets order 350. A fractional
    // result loses its fraction.
    EXPECT_EQ(burst->zOrder(), static_cast<int>(std::trunc(500 - burst->getPositionY())));
    EXPECT_EQ(burst->pivot(), Vec2(0.5f, 0.3f));
    EXPECT_EQ(childOf("MainCar_DaoDan"), nullptr);
    ASSERT_EQ(battle->bombs.size(), 1u);

    // The trail fades out after the burst and then goes too.
    tick(59);
    EXPECT_NE(childOf("Trail"), nullptr);
    tick();
    EXPECT_EQ(childOf("Trail"), nullptr);
}

// The three launches differ in place and heading, the last one pointing straight down from y 200,
// yet each must report the same rectangle and damage.
TEST_F(MissileTest, TheBlastCoversTheSameFieldWhereverTheMissileLands) {
    struct Case {
        Vec2 from;
        float rotation;
    } const cases[] = {{kLaunch, 180}, {{700, 400}, 180}, {{300, 200}, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from.x << "," << c.from.y << " at " << c.rotation);
        // Each round expects exactly one blast, so the record of the previous one is emptied. The
        // sound record is not, hence the count of 3 at the end.
        battle->bombs.clear();
        MainCar_DaoDan::create("npc11_4.png", c.from, 50, c.rotation, link);
        tick(120);
        ASSERT_EQ(battle->bombs.size(), 1u);
        EXPECT_EQ(battle->bombs[0].rect, Rect(100, 130, 300, 350));
        EXPECT_EQ(battle->bombs[0].damage, 11);
    }
    EXPECT_EQ(played("sound1/sound/daZhaoExplode.ogg"), 3);
}

TEST_F(MissileTest, TheBurstJoltsTheBattleAndPlaysOut) {
    Ptr<CarDaoDan_Explode> burst = CarDaoDan_Explode::create({250, 150}, link);
    EXPECT_EQ(burst->getParent(), battleLayer.get());
    EXPECT_EQ(burst->zOrder(), 350);
    EXPECT_EQ(burst->getPictureName(), "zhandoujidaodan/ZhanDouji_DaoDanExplode2_1.png");
    ASSERT_EQ(battle->bombs.size(), 1u) << "the blast comes with the burst, not after it";
    // The jolt runs as an action on the battle layer itself, so its end can be seen in the action
    // count as well as in the position.
    EXPECT_EQ(battleLayer->actionCount(), 1u);

    tick(6);
    EXPECT_EQ(burst->getPictureName(), "zhandoujidaodan/ZhanDouji_DaoDanExplode2_2.png");
    tick(12); // 0.3 s
    EXPECT_EQ(battleLayer->getPosition(), Vec2(0, 0)) << "the battle rests where it was";
    EXPECT_EQ(battleLayer->actionCount(), 0u);
    // 6 + 12 + 23 makes 41 frames; the next tick is the 42nd, 0.7 s at 60 frames a second, and
    // takes the burst off the layer.
    tick(23); // 41 frames: the last picture still shows
    EXPECT_EQ(burst->getParent(), battleLayer.get());
    tick();
    EXPECT_EQ(burst->getParent(), nullptr);
}

TEST_F(MissileTest, AnEnemyDestroyedWhileTheMissileFliesIsNeverTouched) {
    // The battle's blast takes whoever is listed when the missile bursts.
    std::vector<Enemy_Armature*> blasted;
    // Stands in for the battle's own blast handling. It walks a snapshot, so a kill that changes
    // the enemy list cannot disturb the loop.
    battle->onBomb = [&](Rect r, int damage) {
        for (const Ptr<Enemy_Armature>& e : battle->enemies.snapshot())
            if (e->getBoundingRect().intersects(r) && e->collisionWithFatalBullet(damage))
                blasted.push_back(e);
    };
    StandInEnemy* stays = addEnemy({200, 200}, 40, 11);
    // Held weakly, so the test itself does not keep the enemy alive and can confirm below that it
    // was really destroyed before the burst.
    Weak<StandInEnemy> doomed = addEnemy({250, 200}, 40, 11);
    MainCar_DaoDan::create("npc11_4.png", kLaunch, 50, 180, link);
    tick(5);
    battle->enemies.erase(doomed.get());
    doomed->removeFromParent();
    tick();
    ASSERT_FALSE(doomed);
    tick(100);
    ASSERT_EQ(battle->bombs.size(), 1u);
    EXPECT_EQ(blasted, std::vector<Enemy_Armature*>{stays});
}

TEST_F(MissileTest, WithoutABattleNothingFlies) {
    BattleHandle none;
    // Kept in a strong reference because no layer owns it. Without a parent no tick reaches it, so
    // it stays at its launch point.
    Ptr<MainCar_DaoDan> missile = MainCar_DaoDan::create("npc11_4.png", kLaunch, 50, 180, none);
    EXPECT_EQ(missile->getParent(), nullptr);
    EXPECT_EQ(missile->streak.get(), nullptr);
    tick(100);
    EXPECT_EQ(missile->getPosition(), kLaunch);

    // A missing picture still flies and bursts.
    MainCar_DaoDan::create("no-such-missile.png", kLaunch, 50, 180, link);
    // The launch without a battle recorded no blast, so the single one counted here belongs to the
    // missile with no picture.
    tick(100);
    EXPECT_EQ(battle->bombs.size(), 1u);

    // The battle going away mid-flight takes the missile and its trail with it.
    MainCar_DaoDan::create("npc11_4.png", kLaunch, 50, 180, link);
    tick(3);
    // The fake battle is the layer, and the fixture's battle pointer still holds it, so its record
    // stays readable after this. The count remains 1, from the missile before.
    battleLayer->removeFromParent();
    battleLayer.reset();
    tick(100);
    EXPECT_EQ(battle->bombs.size(), 1u);
}
