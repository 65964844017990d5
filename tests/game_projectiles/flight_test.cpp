// How the missiles fly: the weave before homing, the scatter of the homing targets, and the skimming
// bomb that misses and leaves the screen.
#include "projectile_fixture.h"

#include "player/projectiles/Boss1DaoDan2.h"
#include "player/projectiles/Boss24_DaoDan.h"
#include "player/projectiles/Boss2_DaoDan.h"
#include "player/projectiles/Boss3_DaoDan.h"
#include "player/projectiles/BossVsDaoDan3.h"

#include <algorithm>
#include <cmath>

using namespace kestrel;

class Flight : public ProjectileFixture {};

namespace {
// An angle difference folded into (-180, 180].
float folded(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
} // namespace

TEST_F(Flight, TheWeavingMissileSwingsBothWaysThenHomes) {
    struct Case {
        int turnSide;
        float extreme;    // the far point of the first swing
        float homingFrom; // the rotation it has when the homing takes over
    };
    // From 180: side 0 swings up past 210 to 212, back below 150 and leaves the swing at 146; the
    // other side mirrors it.
    const Case cases[] = {{0, 212, 146}, {1, 148, 214}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turnSide);
        // Far from the vehicle, homing on a point out to the left.
        Ptr<Boss2_DaoDan> m = Boss2_DaoDan::create({400, 420}, c.turnSide, 180, {-300, 420});
        ASSERT_TRUE(m);
        float extreme = 180;
        int frames = 0;
        while (m->weavePhase < 3 && frames < 200) {
            Vec2 before = m->getPosition();
            float r = m->getRotation();
            tick();
            ++frames;
            // One step of 4 along the heading it had.
            EXPECT_NEAR(m->getPosition().distance(before), 4.0f, 1e-3f);
            EXPECT_NEAR(std::fabs(m->getRotation() - r), 2.0f, 1e-4f);
            extreme =
                c.turnSide == 0 ? std::max(extreme, m->getRotation()) : std::min(extreme, m->getRotation());
        }
        ASSERT_EQ(m->weavePhase, 3);
        EXPECT_FLOAT_EQ(extreme, c.extreme);
        EXPECT_FLOAT_EQ(m->getRotation(), c.homingFrom);
        // From here the homing turn (2 a frame) takes it toward the target on the left (rotation 180).
        // (The steer folds the heading into [-180, 180], so compare the turn, not the raw values.)
        float r = m->getRotation();
        tick();
        float next = m->getRotation();
        EXPECT_NEAR(std::fabs(folded(next - r)), 2.0f, 1e-3f);
        EXPECT_LT(std::fabs(folded(next - 180)), std::fabs(folded(r - 180)));
        m->removeQuietly();
    }
}

TEST_F(Flight, HomingTargetsScatterAroundTheVehicle) {
    struct Case {
        const char* what;
        std::function<Ptr<HomingDaoDan>()> launch;
        float spreadY;
        float startRotation;
    };
    const Case cases[] = {
        {"boss missile",
         [] {
             return Ptr<HomingDaoDan>(Boss3_DaoDan::create("npc11_6.png", {100, 400}, 10, 25));
         },
         50, 25},
        {"chain-truck rocket",
         [] {
             return Ptr<HomingDaoDan>(Boss24_DaoDan::create({100, 400}));
         },
         40, 14},
    };
    const Vec2 centre = carCentre();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (int i = 0; i < 60; ++i) {
            Ptr<HomingDaoDan> m = c.launch();
            ASSERT_TRUE(m);
            EXPECT_FLOAT_EQ(m->getRotation(), c.startRotation);
            EXPECT_EQ(m->carRect, car->getBoundingRect());
            Vec2 off = m->target - centre;
            minX = std::min(minX, off.x);
            maxX = std::max(maxX, off.x);
            minY = std::min(minY, off.y);
            maxY = std::max(maxY, off.y);
            m->removeQuietly();
        }
        EXPECT_GE(minX, -100);
        EXPECT_LE(maxX, 100);
        EXPECT_GE(minY, -c.spreadY);
        EXPECT_LE(maxY, c.spreadY);
        // Spread to both sides, not only one.
        EXPECT_LT(minX, -50);
        EXPECT_GT(maxX, 50);
        EXPECT_LT(minY, -c.spreadY / 2);
        EXPECT_GT(maxY, c.spreadY / 2);
    }
}

TEST_F(Flight, TheGrenadeIsThrownTowardTheFrontOfTheScreen) {
    for (int i = 0; i < 40; ++i) {
        Ptr<BossVsDaoDan3> g = BossVsDaoDan3::create({200, 300});
        ASSERT_TRUE(g);
        EXPECT_LE(std::fabs(g->scatter.x), 100);
        EXPECT_LE(std::fabs(g->scatter.y), 50);
        g->removeQuietly();
    }
}

TEST_F(Flight, TheSkimmingBombTurnsAtItsHeightAndSpeedsUp) {
    Ptr<Boss1DaoDan2> b = Boss1DaoDan2::create({100, 400});
    ASSERT_TRUE(b);
    EXPECT_GE(b->turnY, 200);
    EXPECT_LT(b->turnY, 300);
    b->turnY = 380;
    tick(20);
    // Falling one point a frame until below 380.
    EXPECT_FLOAT_EQ(b->getPositionY(), 380);
    EXPECT_FLOAT_EQ(b->getPositionX(), 100);
    tick(1);
    EXPECT_TRUE(b->skimming);
    tick(3);
    // Then right by 4, 5, 6: the speed grows by one before each step.
    EXPECT_FLOAT_EQ(b->getPositionX(), 115);
    EXPECT_FLOAT_EQ(b->getPositionY(), 379);
}

TEST_F(Flight, ABombThatMissedGoesOnceOffTheScreen) {
    // Skimming at y 298, over the top of the vehicle's hit rectangle: it misses.
    Ptr<Boss1DaoDan2> b = Boss1DaoDan2::create({100, 400});
    ASSERT_TRUE(b);
    b->turnY = 299;
    const Rect screen(0, 0, 800, 480);
    int frames = 0;
    while (b->getParent() && frames < 400) {
        // Still listed, and shootable, for as long as any of it shows.
        ASSERT_TRUE(battle->bossMissiles.contains(b.get()));
        bool showing = b->getBoundingBox().intersects(screen);
        tick();
        ++frames;
        if (showing && !b->getBoundingBox().intersects(screen)) {
            // Left the screen this frame: gone this frame.
            EXPECT_EQ(b->getParent(), nullptr);
        }
    }
    EXPECT_LT(frames, 400);
    EXPECT_GT(b->getPositionX(), 800);
    EXPECT_FALSE(battle->bossMissiles.contains(b.get()));
    EXPECT_EQ(lost(), 0);
    EXPECT_EQ(puffs(), 0);
    tick(61);
    EXPECT_EQ(childrenOf("Trail"), 0);
}
