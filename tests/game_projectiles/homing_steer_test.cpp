// The homing turn and the flight step, on their own.
#include "player/projectiles/HomingSteer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using kestrel::Vec2;

namespace {
// The engine rotation that flies from `from` straight at `to`.
float bearing(Vec2 from, Vec2 to) { return -std::atan2(to.y - from.y, to.x - from.x) * 57.29578f; }
// Signed difference a - b folded into (-180, 180].
float angleBetween(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
} // namespace

TEST(HomingSteer, TurnsByOneStepTowardTheTargetUntilOnCourse) {
    struct Case {
        float rotation;
        Vec2 target;
    };
    // From the origin: targets on every side, start headings on both sides of them and across the
    // +-180 seam, and headings outside [-180, 180] as missiles carry them after many turns.
    const Case cases[] = {{0, {100, 0}},    {0, {0, 100}},     {0, {0, -100}},     {0, {-100, 1}},
                          {0, {-100, -1}},  {170, {100, 10}},  {-170, {100, -10}}, {90, {-50, 80}},
                          {200, {30, -90}}, {-200, {-30, 90}}, {350, {100, 100}},  {135, {-100, -100}}};
    const float step = 1.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "rotation " << c.rotation << " target " << c.target.x << "," << c.target.y);
        const float goal = bearing({0, 0}, c.target);
        float r = c.rotation;
        float off = std::fabs(angleBetween(r, goal));
        int frames = 0;
        while (off > step && frames < 400) {
            float next = homing::steer(r, {0, 0}, c.target, step);
            float nextOff = std::fabs(angleBetween(next, goal));
            // Every frame closes the gap by exactly one step, never turns away from the target.
            ASSERT_NEAR(off - nextOff, step, 1e-3f) << "frame " << frames;
            r = next;
            off = nextOff;
            ++frames;
        }
        EXPECT_LE(off, step);
        // On course it weaves within a step of the bearing.
        for (int i = 0; i < 10; ++i) {
            r = homing::steer(r, {0, 0}, c.target, step);
            EXPECT_LE(std::fabs(angleBetween(r, goal)), step + 1e-3f);
        }
    }
}

TEST(HomingSteer, KeepsTheRotationNearTheHalfTurnRange) {
    // The heading is folded once before turning, so it never winds up over many frames.
    float r = 179;
    for (int i = 0; i < 2000; ++i) {
        r = homing::steer(r, {0, 0}, {std::cos(i * 0.05f) * 100, std::sin(i * 0.05f) * 100}, 2);
        ASSERT_LE(std::fabs(r), 182.0f);
    }
}

TEST(HomingSteer, StepFollowsTheEngineRotation) {
    // Rotation is clockwise in the engine: 90 degrees flies down the screen, -90 up.
    struct Case {
        float rotation;
        Vec2 step;
    };
    const Case cases[] = {
        {0, {4, 0}}, {90, {0, -4}}, {-90, {0, 4}}, {180, {-4, 0}}, {45, {2.828427f, -2.828427f}}};
    for (const Case& c : cases) {
        Vec2 s = homing::stepAlong(c.rotation, 4);
        EXPECT_NEAR(s.x, c.step.x, 1e-4f) << c.rotation;
        EXPECT_NEAR(s.y, c.step.y, 1e-4f) << c.rotation;
    }
}
