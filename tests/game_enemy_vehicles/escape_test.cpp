// A vehicle that gets off the field: counted, gone at once, no reward; and one that is the last to
// hold itself when it escapes in its own pattern.
#include "vehicle_fixture.h"

#include <string>

using namespace kestrel;
using P = Car_Armature::Pattern;

namespace {

using VehicleEscape = FakeFieldFixture;

TEST_F(VehicleEscape, EscapingLeavesWithoutRewardButDestroyingAFrameEarlierPays) {
    // From 790 at 5 a frame the truck is at 800 after frame 2 and past it on frame 3.
    Ptr<Car_Armature> runaway = spawnCar("Car_Prop_Armature1", 790, 60, 0);
    Weak<BloodBar> bar = runaway->bloodBar.get();
    Weak<Car_Armature> seen = runaway.get();
    runaway.reset();
    tick(2);
    ASSERT_TRUE(seen);
    EXPECT_EQ(battle->escaped, 0);
    tick();
    EXPECT_EQ(battle->escaped, 1);
    EXPECT_FALSE(seen);
    EXPECT_FALSE(bar);
    EXPECT_TRUE(battle->enemies.empty());
    tick(120);
    EXPECT_TRUE(battle->coins.empty());
    EXPECT_TRUE(battle->missionEvents.empty());

    Ptr<Car_Armature> caught = spawnCar("Car_Prop_Armature1", 790, 60, 0);
    tick(2);
    EXPECT_TRUE(caught->collisionWithCarBullet(caught->maxBlood));
    battle->enemies.erase(caught.get());
    tick(120);
    EXPECT_EQ(battle->escaped, 1);
    EXPECT_FALSE(battle->coins.empty());
    EXPECT_EQ(battle->missionEvents, (std::vector<int>{2, 3}));
}

TEST_F(VehicleEscape, AVehicleHeldOnlyByTheListLivesUntilItsEscapingMoveHasReturned) {
    Ptr<Car_Armature> car = spawnCar("Car_Armature2", 799, 60, 0);
    car->speed = 5;
    car->drive(P::baseMove2);
    // Off the field already, and the list holds the last reference.
    car->removeFromParent();
    Weak<Car_Armature> seen = car.get();
    car.reset();
    tick();
    ASSERT_TRUE(seen);
    ASSERT_EQ(seen->refCount(), 1);
    ASSERT_TRUE(listed(seen.get()));

    seen->baseMove2(0); // over 800: it escapes from inside its own pattern
    // Still there for whatever the pattern does after the escape; released when the frame ends.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->state, enemy_attacking);
    EXPECT_EQ(seen->pattern(), P::none);
    EXPECT_FALSE(listed(seen.get()));
    EXPECT_EQ(battle->escaped, 1);
    tick();
    EXPECT_FALSE(seen);
}

} // namespace
