// The movement patterns, frame by frame across the field: where each brakes, rests, turns back,
// speeds up and gets away. Positions and speeds are single precision, as the game counts them.
#include "vehicle_fixture.h"

#include "enemies/Car_Armature8.h"

#include <algorithm>
#include <string>

using namespace kestrel;
using P = Car_Armature::Pattern;

namespace {

struct Crossing {
    const char* what;
    const char* className;
    Vec2 start;
    P pattern;    // forced when the start would take another
    float speed;  // with this speed
    int switchAt; // the frame the pattern hands over (0: never)
    P then;       // to this one
    int escapeAt; // the frame it is off the field and counted
};

const Crossing kCrossings[] = {
    {"health truck, left to right", "Car_Prop_Armature1", {-300, 60}, P::baseMove2, 5, 0, P::none, 221},
    {"money truck, right to left", "Car_Prop_Armature2", {800, 60}, P::baseMove1, -3, 0, P::none, 434},
    {"car through from the right", "Car_Armature2", {800, 60}, P::baseMove1, -3.6f, 0, P::none, 362},
    // Left at -3.6 until x < 200 (frame 167), then away at 1 + 0.06 a frame.
    {"car turning back", "Car_Armature6", {800, 60}, P::move2, -3.6f, 167, P::addMove1, 293},
    {"car swaying across", "Car_Armature2", {-300, 60}, P::move6, 4, 0, P::none, 401},
    // Past x 100 on frame 101, 67 frames of braking by 0.06, then at rest: the frame that reads 31 is
    // frame 199; from 0 it speeds up and is off past 800 on frame 336.
    {"car braking and resting", "Car_Armature2", {-300, 60}, P::move1, 4, 199, P::addMove1, 336},
    // The pair's first truck brakes by 0.09 and rests 12 frames.
    {"pair's front truck", "Car_Armature3", {-150, 90}, P::move3, 4, 119, P::addMove1, 262},
    {"covered truck braking hard", "Car_Armature7", {-300, 60}, P::move3, 4, 157, P::addMove1, 299},
    // The pair's rear truck passes x 150 on frame 151 and speeds up from 4.
    {"pair's rear truck", "Car_Armature7", {-450, 50}, P::move4, 4, 151, P::addMove1, 246},
    // x += -2.4 in single precision is below 200 on frame 250.
    {"motorbike", "Car_Armature8", {800, 60}, P::move2, -2.4f, 250, P::addMove1, 376},
    {"convoy bike, outer row", "Car_Armature9", {800, 50}, P::baseMove1, -1.2f, 0, P::none, 1084},
    // Turns back 700 points after its start.
    {"convoy bike, inner row", "Car_Armature9", {800, 45}, P::move2, -1.2f, 584, P::addMove1, 721},
    {"convoy bike, last place", "Car_Armature9", {1200, 85}, P::move2, -1.2f, 584, P::addMove1, 669},
};

using VehiclePatterns = FakeFieldFixture;

TEST_F(VehiclePatterns, EachPatternCrossesTheFieldAndEscapesOnTime) {
    for (const Crossing& c : kCrossings) {
        SCOPED_TRACE(c.what);
        battle->escaped = 0;
        Ptr<Car_Armature> car = spawnCar(c.className, c.start.x, c.start.y, 0);
        ASSERT_TRUE(car);
        if (car->pattern() != c.pattern) {
            car->speed = c.speed;
            car->drive(c.pattern);
        }
        ASSERT_EQ(car->speed, c.speed);
        Weak<Car_Armature> seen = car.get();
        car.reset();
        int switchedAt = 0;
        for (int f = 1; f < c.escapeAt; ++f) {
            tick();
            ASSERT_TRUE(seen) << "frame " << f;
            if (!switchedAt && seen->pattern() != c.pattern) {
                switchedAt = f;
                EXPECT_EQ(seen->pattern(), c.then);
            }
        }
        EXPECT_EQ(switchedAt, c.switchAt);
        ASSERT_TRUE(seen);
        EXPECT_TRUE(listed(seen.get()));
        EXPECT_EQ(battle->escaped, 0);
        tick();
        EXPECT_EQ(battle->escaped, 1);
        // Gone from the list and the field at once; released when the frame ends.
        EXPECT_FALSE(seen);
        EXPECT_TRUE(battle->coins.empty());
        EXPECT_TRUE(battle->missionEvents.empty());
    }
}

TEST_F(VehiclePatterns, TheSwayRisesAndFallsFortyPointsAboutItsLine) {
    Ptr<Car_Armature> car = spawnCar("Car_Armature2", -300, 100, 0);
    car->speed = 1;
    car->swayCount = 0;
    car->drive(P::move6);
    float top = 100, bottom = 100;
    for (int f = 1; f <= 199; ++f) {
        tick();
        top = std::max(top, car->getPositionY());
    }
    // Steps of 0.4 until past the line + 20 (in single precision the 50th step already is), then it
    // holds there.
    EXPECT_GT(top, 120.0f);
    EXPECT_LE(top, 120.41f);
    EXPECT_EQ(car->getPositionY(), top);
    tick(); // the count reaches 200: down
    EXPECT_NEAR(car->getPositionY(), top - 0.4f, 1e-4f);
    for (int f = 201; f <= 399; ++f) {
        tick();
        bottom = std::min(bottom, car->getPositionY());
    }
    EXPECT_LT(bottom, 80.0f);
    EXPECT_GE(bottom, 79.59f);
    EXPECT_EQ(car->getPositionY(), bottom);
    tick(); // 400: up again
    EXPECT_NEAR(car->getPositionY(), bottom + 0.4f, 1e-4f);
    EXPECT_EQ(car->getPositionX(), 100);
}

TEST_F(VehiclePatterns, TheRandomBrakeStopsPastItsMarkAndRestsItsOwnWhile) {
    const struct {
        int brakeX, restFrames;
        int stoppedAt, switchAt;
    } cases[] = {
        // From -300 at 4: past 150 on frame 113, 81 frames of braking by 0.05 (single precision
        // leaves a sliver after 80), then rest frames reading 0..restFrames + 1.
        {150, 40, 193, 235},
        {150, 0, 193, 195},
        {299, 99, 230, 331},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("brake at " + std::to_string(c.brakeX) + ", rest " + std::to_string(c.restFrames));
        Ptr<Car_Armature> car = spawnCar("Car_Armature4", -300, 60, 0);
        ASSERT_EQ(car->pattern(), P::move5);
        car->brakeX = c.brakeX;
        car->restFrames = c.restFrames;
        int stoppedAt = 0, switchedAt = 0;
        float stopX = 0;
        for (int f = 1; f <= c.switchAt + 1 && !switchedAt; ++f) {
            tick();
            if (!stoppedAt && car->speed == 0) {
                stoppedAt = f;
                stopX = car->getPositionX();
            }
            if (car->pattern() != P::move5) switchedAt = f;
        }
        EXPECT_EQ(stoppedAt, c.stoppedAt);
        EXPECT_GT(stopX, static_cast<float>(c.brakeX));
        EXPECT_EQ(switchedAt, c.switchAt);
        EXPECT_EQ(car->pattern(), P::addMove2);
        EXPECT_EQ(car->getPositionX(), stopX); // it stood still all the while
        tick();
        EXPECT_NEAR(car->speed, 0.1f, 1e-6f);
        car->removeSelf();
    }
}

TEST_F(VehiclePatterns, TheMotorbikeReadiesItsLauncherAsItTurnsAndLeansOutToFire) {
    Ptr<Car_Armature> car = spawnCar("Car_Armature8", 800, 60, 0);
    auto* bike = dynamic_cast<Car_Armature8*>(car.get());
    ASSERT_NE(bike, nullptr);
    tick(249);
    EXPECT_EQ(bike->animation->getCurrentMovementName(), "run");
    tick();
    EXPECT_EQ(bike->pattern(), P::addMove1);
    EXPECT_EQ(bike->speed, 1.0f);
    EXPECT_EQ(bike->animation->getCurrentMovementName(), "paoReady");
    EXPECT_TRUE(battle->rebuiltLists.empty());
    EXPECT_EQ(bike->deadlyOffsetX, -16);
    int firedAt = 0;
    for (int f = 1; f <= 120 && battle->rebuiltLists.empty(); ++f) {
        tick();
        firedAt = f;
    }
    EXPECT_EQ(bike->animation->getCurrentMovementName(), "pao");
    ASSERT_FALSE(battle->rebuiltLists.empty()) << "no R_1 frame within two seconds";
    EXPECT_EQ(battle->rebuiltLists[0], std::make_pair(25, std::string("moto_5")));
    EXPECT_EQ(bike->deadlyOffsetX, -62);
    EXPECT_EQ(bike->deadlyOffsetY, 12);
    const Vec2 p = bike->getPosition();
    EXPECT_EQ(bike->getDeadlyBoundingBox(),
              Rect(p.x + bike->bodyWidth / 2 - 62, p.y + bike->bodyHeight / 2 + 12, 14, 14));
    EXPECT_GT(firedAt, 0);
}

} // namespace
