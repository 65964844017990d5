// A vehicle destroyed: what it stops and plays, the missions it counts, the coins, the supply trucks'
// drops with each prop's effect, and the tally of the survival stage.
#include "vehicle_fixture.h"

#include "enemies/Car_Prop_Armature.h"
#include "player/effects/Explode.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace kestrel;
using P = Car_Armature::Pattern;

namespace {

// The destroying shot, as the battle scores it (the turret's, which never doubles).
void destroy(FakeBattle& battle, Car_Armature& car) {
    // The damage is exactly the health left, so the vehicle dies from this one shot whatever it
    // has taken before.
    EXPECT_TRUE(car.collisionWithCarBullet(car.maxBlood - car.hurtBlood));
    // The battle's list lets go of the vehicle here; callers hold their own Ptr and can go on
    // examining the wreck.
    battle.enemies.erase(&car);
}

// Counts direct children, including those of classes derived from T.
template <class T> int countIn(const Node& n) {
    int k = 0;
    for (const auto& c : n.getChildren())
        if (dynamic_cast<T*>(c.get())) ++k;
    return k;
}

using VehicleDestruction = FakeFieldFixture;

// Whole-number division sets the reward: 230 health gives 2 coins of 9, so 18 in all, and 190
// gives a single coin of 7.
TEST_F(VehicleDestruction, EachKindCountsForItsMissionsAndPaysItsCoins) {
    const struct {
        const char* className;
        Vec2 at;
        std::vector<int> missions;
        int coins, worth; // from its health 100 + 10 e: coins of v / 100, each worth v / 25
    } cases[] = {
        {"Car_Armature2", {-300, 60}, {2}, 1, 5},         // 140
        {"Car_Armature4", {800, 60}, {2}, 1, 6},          // 160
        {"Car_Armature6", {800, 60}, {2}, 1, 7},          // 190
        {"Car_Armature7", {-450, 50}, {2}, 2, 9},         // 230
        {"Car_Armature8", {800, 60}, {2, 6}, 1, 5},       // 130
        {"Car_Armature9", {800, 45}, {2, 5}, 2, 9},       // 230
        {"Car_Prop_Armature2", {800, 60}, {2}, 2, 9},     // 230
        {"Car_Prop_Armature3", {800, 60}, {2}, 2, 9},     // 230
        {"Car_Prop_Armature1", {-300, 60}, {2, 3}, 1, 6}, // 170
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        // One battle serves all the kinds, so its records are emptied before each; otherwise the
        // missions and coins of the last vehicle would be counted again.
        battle->missionEvents.clear();
        battle->coins.clear();
        Ptr<Car_Armature> car = spawnCar(c.className, c.at.x, c.at.y, 0);
        // A few frames of driving, so that there is a running pattern for the destruction to stop.
        tick(3);
        // Taken before the shot: the same x 120 ticks later shows that the wreck neither drives on
        // nor is left displaced by its shaking.
        const float x = car->getPositionX();
        destroy(*battle, *car);
        EXPECT_EQ(car->state, enemy_dead);
        EXPECT_EQ(battle->missionEvents, c.missions);
        // Every schedule stops: the pattern, the bar watcher; the bar hides.
        EXPECT_EQ(car->pattern(), P::none);
        EXPECT_FALSE(car->hasTimer("baseMove1") || car->hasTimer("baseMove2") || car->hasTimer("move2") ||
                     car->hasTimer("move6") || car->hasTimer("move1") || car->hasTimer("move4") ||
                     car->hasTimer("isCanSetBloodBarVisible"));
        EXPECT_FALSE(car->bloodBar->isVisible());
        EXPECT_EQ(car->animation->getCurrentMovementName(), "dead");
        // Exactly one holds for each kind because the round before waited until its own explosion
        // was gone.
        EXPECT_EQ(countIn<Explode>(*battle), 1);
        // The battle shakes, and so does the wreck.
        EXPECT_GE(battle->actionCount(), 1u);
        EXPECT_GE(car->actionCount(), 1u);
        tick(120);
        EXPECT_EQ(car->getPositionX(), x);
        // The vector holds c.coins entries of c.worth each, so both the number of landings and the
        // size of each payment are checked.
        EXPECT_EQ(battle->coins, std::vector<int>(static_cast<std::size_t>(c.coins), c.worth));
        // Vehicles are no part of the stage's count nor of a wave.
        EXPECT_EQ(battle->kills, 0);
        EXPECT_EQ(battle->joined, 0);
        EXPECT_EQ(battle->left, 0);
        EXPECT_EQ(battle->escaped, 0);
        tick(120); // the explosion has ended and taken the wreck
        EXPECT_EQ(countIn<Explode>(*battle), 0);
        EXPECT_EQ(car->getParent(), nullptr);
    }
}

TEST_F(VehicleDestruction, ASupplyTruckDropsItsLoadOneTimeInThree) {
    int drops = 0, trucks = 0;
    for (long seed = 1; seed <= 90; ++seed) {
        // A fixed seed for each truck makes the 90 draws, and so the number of drops, the same on
        // every run.
        srand48(seed);
        Ptr<Car_Armature> car = spawnCar("Car_Prop_Armature2", 800, 60, 0);
        auto* truck = dynamic_cast<Car_Prop_Armature*>(car.get());
        ASSERT_NE(truck, nullptr);
        battle->missionEvents.clear();
        destroy(*battle, *car);
        ++trucks;
        // The sprite is set when the truck has dropped something, so it tells the two outcomes
        // apart.
        if (truck->propSprite) ++drops;
        // Mission 2 is counted once whether or not a prop was dropped.
        EXPECT_EQ(battle->missionEvents, std::vector<int>{2});
        car->removeSelf();
    }
    // Binomial(90, 1/3): 30 expected; far outside 15..45 the draw is not one in three.
    EXPECT_GT(drops, 15);
    // The standard deviation is the root of 90 x 1/3 x 2/3, about 4.5, so both limits lie more
    // than three deviations from 30.
    EXPECT_LT(drops, 45);
    EXPECT_EQ(trucks, 90);
}

// The mission for health trucks hangs on destroying the truck, not on the pack that may fly out of
// it.
TEST_F(VehicleDestruction, AHealthTruckWithoutItsPackStillCountsForItsMission) {
    bool sawNoDrop = false;
    for (long seed = 1; seed <= 30 && !sawNoDrop; ++seed) {
        srand48(seed);
        Ptr<Car_Armature> car = spawnCar("Car_Prop_Armature1", -300, 60, 0);
        battle->missionEvents.clear();
        destroy(*battle, *car);
        // Trucks that did drop their pack prove nothing here and are passed over; the loop ends at
        // the first one that did not.
        if (dynamic_cast<Car_Prop_Armature*>(car.get())->propSprite) continue;
        sawNoDrop = true;
        EXPECT_EQ(battle->missionEvents, (std::vector<int>{2, 3}));
    }
    // Without this the case would pass unexamined if all the seeds produced a drop.
    EXPECT_TRUE(sawNoDrop);
}

// The mirrored target has the same height and an x of 800 less the plain one: 250 becomes 550, 217
// becomes 583 and 594 becomes 206. The kind is what the battle is told when the prop arrives.
struct PropCase {
    const char* className;
    const char* picture;
    float scale;
    Vec2 target, mirroredTarget;
    int kind;
};
const PropCase kProps[] = {
    {"Car_Prop_Armature1", "prop_blood.png", 1, {250, 438}, {550, 438}, 0},
    {"Car_Prop_Armature2", "cash.png", 2, {217, 407}, {583, 407}, 1},
    {"Car_Prop_Armature3", "prop_bullet.png", 1, {594, 415}, {206, 415}, 2},
};

TEST_F(VehicleDestruction, EachPropFliesToItsPlaceInTheHudAtFourHundredPointsASecond) {
    for (bool mirrored : {false, true}) {
        battle->mirror = mirrored;
        for (const PropCase& c : kProps) {
            SCOPED_TRACE(std::string(c.className) + (mirrored ? ", mirrored" : ""));
            battle->propsArrived.clear();
            const Vec2 from{300, 120};
            Ptr<Car_Armature> car = spawnCar(c.className, from.x, from.y, 0);
            auto* truck = dynamic_cast<Car_Prop_Armature*>(car.get());
            // Called directly, so the prop appears for certain, without the one-in-three draw and
            // without destroying the truck.
            truck->addProb();
            // Weak, so that the end of the fade can be seen as the sprite being destroyed; the
            // plain pointer beside it may be used just while this one is set.
            Weak<Sprite> flying = truck->propSprite;
            Sprite* prop = flying.get();
            ASSERT_NE(prop, nullptr);
            EXPECT_EQ(prop->getParent(), battle.get());
            EXPECT_EQ(prop->zOrder(), 10002);
            EXPECT_EQ(prop->getPictureName(), c.picture);
            EXPECT_EQ(prop->getScale(), c.scale);
            EXPECT_EQ(prop->getPosition(), from);
            // On a mirrored battle the picture is turned back so that it reads the right way
            // round.
            EXPECT_EQ(prop->getRotationSkewY(), mirrored ? 180 : 0);
            const Vec2 to = mirrored ? c.mirroredTarget : c.target;
            // The truck is gone long before its prop lands; the prop still pays.
            car->removeSelf();
            car.reset();
            // Frames at 400 points a second and 60 ticks a second, rounded up. From (300, 120) to
            // (250, 438) is about 321.9 points, or 48.3 frames, so 49.
            const int flight = static_cast<int>(std::ceil(from.distance(to) / 400 * 60));
            // Two frames before the computed landing nothing has arrived, and two frames after it
            // the prop has; the margin absorbs rounding without letting a different speed through.
            tick(flight - 2);
            EXPECT_TRUE(battle->propsArrived.empty());
            tick(4);
            EXPECT_EQ(battle->propsArrived, std::vector<int>{c.kind});
            ASSERT_TRUE(flying);
            EXPECT_EQ(prop->getPosition(), to);
            // Half a second is 30 ticks; two more cover the removal after the fade.
            tick(32); // fades out over 0.5 s and goes
            EXPECT_FALSE(flying);
        }
    }
}

TEST_F(VehicleDestruction, OnTheSurvivalStageADestroyedVehicleShowsTheTallyOverItself) {
    // Stage 3 is the counter-example: the same destruction there must leave no tally behind.
    for (int stage : {3, 5}) {
        SCOPED_TRACE(stage);
        battle->stage = stage;
        Ptr<Car_Armature> car = spawnCar("Car_Armature2", 200, 100, 0);
        // Without a pattern the vehicle stays put, so the centre worked out next is also the place
        // where it is destroyed.
        car->drive(P::none);
        // The vehicle's position is a bottom corner of its body, hence half the width and half the
        // height on top.
        const Vec2 centre = car->getPosition() + Vec2(car->bodyWidth / 2, car->bodyHeight / 2);
        destroy(*battle, *car);
        Sprite* tally = nullptr;
        for (const auto& c : battle->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->getPictureName() == "help/help_26.png")
                tally = s;
        if (stage != 5) {
            EXPECT_EQ(tally, nullptr);
            continue;
        }
        ASSERT_NE(tally, nullptr);
        EXPECT_EQ(tally->zOrder(), 500);
        EXPECT_EQ(tally->getPosition(), centre);
        // Asserted before the child is indexed, since an empty list would make the next lines read
        // past its end.
        ASSERT_EQ(tally->getChildren().size(), 1u);
        EXPECT_EQ(tally->getChildren()[0]->getPosition(), Vec2(137.5f, 34));
        EXPECT_EQ(tally->getChildren()[0]->zOrder(), -1);
        // From here on the tally is followed weakly, because it removes itself and a plain pointer
        // would dangle.
        Weak<Sprite> seen = tally;
        // Just over half a second, by which time the tally has risen its full 50 points and is
        // still there.
        tick(31);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->getPosition(), centre + Vec2(0, 50));
        tick(40);
        EXPECT_FALSE(seen);
    }
}

TEST_F(VehicleDestruction, TheTallyReadsTheRightWayRoundOnAMirroredStage) {
    battle->stage = 5;
    battle->mirror = true;
    Ptr<Car_Armature> car = spawnCar("Car_Armature4", 200, 100, 0);
    destroy(*battle, *car);
    // Counts tallies that are both present and turned, so a missing one, an unturned one and a
    // duplicate all fail the single check for 1.
    int turned = 0;
    for (const auto& c : battle->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->getPictureName() == "help/help_26.png")
            turned += s->getRotationSkewY() == 180 ? 1 : 0;
    EXPECT_EQ(turned, 1);
}

} // namespace
