// What each kind deals when it reaches the vehicle, how it ends, and how long the damaging explosion
// stays. All damage goes through the real vehicle, which keeps 40 % of every hit off.
#include "projectile_fixture.h"

#include "player/projectiles/Boss1DaoDan1.h"
#include "player/projectiles/Boss1DaoDan2.h"
#include "player/projectiles/Boss1_DaoDan_Explode.h"
#include "player/projectiles/Boss24_DaoDan.h"
#include "player/projectiles/Boss29_DaoDan.h"
#include "player/projectiles/Boss2_DaoDan.h"
#include "player/projectiles/Boss3_DaoDan.h"
#include "player/projectiles/BossVsDaoDan.h"
#include "player/projectiles/BossVsDaoDan3.h"
#include "player/projectiles/EnemyDaoDan.h"

#include <functional>

using namespace kestrel;

class Strikes : public ProjectileFixture {};

namespace {
template <class T> Ptr<DaoDan> aimed(Ptr<T> m, Vec2 target) {
    if (m) m->target = target;
    return Ptr<DaoDan>(m.get());
}
Ptr<DaoDan> bomb(Vec2 at, int landY) {
    Ptr<Boss1DaoDan1> b = Boss1DaoDan1::create(at);
    if (b) b->landY = landY;
    return Ptr<DaoDan>(b.get());
}
} // namespace

TEST_F(Strikes, EachKindDealsItsDamageAndEndsTheWayItShould) {
    struct Case {
        const char* what;
        std::function<Ptr<DaoDan>()> launch;
        int damage;
        bool explosion; // through the damaging explosion
        bool puff;      // leaves with the shot-down puff
        bool flash;     // red screen flash
    };
    const Vec2 centre = carCentre();
    // The vehicle's body spans x 500..760, y 155..285; its hit rectangle is the middle third.
    const Case cases[] = {
        {"trooper rocket",
         [] {
             return Ptr<DaoDan>(EnemyDaoDan::create({100, 250}));
         },
         20, true, true, false},
        {"weaving missile",
         [centre] {
             return Ptr<DaoDan>(Boss2_DaoDan::create({100, 250}, 0, 0, centre));
         },
         10, true, false, false},
        {"boss missile, launcher's damage",
         [centre] {
             return aimed(Boss3_DaoDan::create("npc11_5.png", {100, 250}, 7, 0), centre);
         },
         7, true, false, false},
        {"chain-truck rocket",
         [centre] {
             return aimed(Boss24_DaoDan::create({100, 250}), centre);
         },
         15, true, false, false},
        {"barrage rocket",
         [centre] {
             return Ptr<DaoDan>(Boss29_DaoDan::create({100, 250}, 0, centre));
         },
         15, true, false, false},
        {"lane bomb meeting the body",
         [] {
             return bomb({650, 400}, 190);
         },
         10, true, true, false},
        {"lane bomb beside the vehicle",
         [] {
             return bomb({300, 400}, 190);
         },
         15, true, true, false},
        {"bomb off the lane, even over the vehicle",
         [] {
             return bomb({650, 400}, 170);
         },
         5, true, true, false},
        {"skimming bomb dropped on the vehicle",
         [] {
             Ptr<Boss1DaoDan2> b = Boss1DaoDan2::create({650, 400});
             if (b) b->turnY = 200;
             return Ptr<DaoDan>(b.get());
         },
         10, true, true, false},
        {"thrown missile",
         [] {
             return Ptr<DaoDan>(BossVsDaoDan::create({400, 240}));
         },
         80, false, false, true},
        {"grenade",
         [] {
             return Ptr<DaoDan>(BossVsDaoDan3::create({200, 300}));
         },
         100, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        car->nowBlood = 1000;
        Ptr<DaoDan> m = c.launch();
        ASSERT_TRUE(m);
        const int explosionsBefore = childrenOf("Boss1_DaoDan_Explode");
        const int puffsBefore = puffs();
        ASSERT_LE(framesUntilGone(m.get(), 600), 600);
        EXPECT_EQ(lost(), afterArmour(c.damage));
        EXPECT_FALSE(battle->bossMissiles.contains(m.get()));
        EXPECT_EQ(childrenOf("Boss1_DaoDan_Explode") - explosionsBefore, c.explosion ? 1 : 0);
        EXPECT_EQ(puffs() - puffsBefore, c.puff ? 1 : 0);
        EXPECT_EQ(childrenOf("BloodLayer"), c.flash ? 1 : 0);
        // Explosions, puffs and flashes clear away before the next case.
        tick(70);
        EXPECT_EQ(childrenOf("Boss1_DaoDan_Explode"), 0);
        EXPECT_EQ(puffs(), 0);
        EXPECT_EQ(childrenOf("BloodLayer"), 0);
    }
}

TEST_F(Strikes, TheExplosionHurtsAtOnceAndStaysSixtyFiveFrames) {
    Ptr<Boss1_DaoDan_Explode> e = Boss1_DaoDan_Explode::create({620, 240}, 20);
    ASSERT_TRUE(e);
    // Before any frame has run.
    EXPECT_EQ(lost(), afterArmour(20));
    EXPECT_EQ(e->getParent(), battle.get());
    EXPECT_EQ(e->zOrder(), car->zOrder() + 1);
    int frames = 0;
    while (e->getParent() && frames < 200) {
        tick();
        ++frames;
    }
    EXPECT_EQ(frames, 65);
    // The vehicle is hurt once, however long the explosion shows.
    EXPECT_EQ(lost(), afterArmour(20));
}

TEST_F(Strikes, AnInvincibleVehicleLosesNothing) {
    car->isWudi = true;
    Ptr<DaoDan> m = EnemyDaoDan::create({100, 250});
    ASSERT_TRUE(m);
    EXPECT_LE(framesUntilGone(m.get(), 300), 300);
    Ptr<DaoDan> flung = BossVsDaoDan::create({400, 240});
    EXPECT_LE(framesUntilGone(flung.get(), 300), 300);
    EXPECT_EQ(lost(), 0);
}

TEST_F(Strikes, ABombAwayFromTheVehicleBurstsByItsLandingHeight) {
    struct Case {
        int landY;
        int frame; // dropped from y 300, one point a frame
        int damage;
    };
    // Landing heights 181..209 aim at the vehicle's lane: away from the vehicle such a bomb bursts
    // for 15 once below 200. Any other bomb bursts for 5 once below its landing height.
    const Case cases[] = {{170, 131, 5},  {180, 121, 5}, {181, 101, 15}, {190, 101, 15},
                          {209, 101, 15}, {210, 91, 5},  {230, 71, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.landY);
        car->nowBlood = 1000;
        Ptr<DaoDan> b = bomb({300, 300}, c.landY);
        ASSERT_TRUE(b);
        EXPECT_EQ(framesUntilGone(b.get(), 400), c.frame);
        EXPECT_EQ(lost(), afterArmour(c.damage));
    }
}

TEST_F(Strikes, ThrownMissilesStrikeWhenGrownBeforeTheirPathEnds) {
    struct Case {
        const char* what;
        std::function<Ptr<DaoDan>()> launch;
        int firstFrame, lastFrame; // scale passes 0.8 after 167 frames (0.003 a frame), 1.5 after 150 (0.008)
    };
    const Case cases[] = {{"thrown missile",
                           [] {
                               return Ptr<DaoDan>(BossVsDaoDan::create({400, 240}));
                           },
                           167, 168},
                          {"grenade",
                           [] {
                               return Ptr<DaoDan>(BossVsDaoDan3::create({200, 300}));
                           },
                           150, 151}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<DaoDan> m = c.launch();
        ASSERT_TRUE(m);
        int f = framesUntilGone(m.get(), 400);
        EXPECT_GE(f, c.firstFrame);
        EXPECT_LE(f, c.lastFrame);
    }
    // The grenade's throw takes 4 s (240 frames): it strikes on its way, short of where the curve ends.
    Ptr<BossVsDaoDan3> g = BossVsDaoDan3::create({200, 300});
    ASSERT_TRUE(g);
    tick(149);
    ASSERT_TRUE(g->getParent());
    Vec2 end = Vec2(600, 120) + g->scatter;
    EXPECT_GT(g->getPosition().distance(end), 1.0f);
}

TEST_F(Strikes, TheTrooperRocketEndsFarAboveTheScreen) {
    Ptr<EnemyDaoDan> m = EnemyDaoDan::create({100, 900});
    ASSERT_TRUE(m);
    m->setRotation(-90); // climbing straight up
    int f = framesUntilGone(m.get(), 100);
    EXPECT_LE(f, 100);
    EXPECT_GT(m->getPositionY(), 1000);
    EXPECT_EQ(lost(), 0);
    EXPECT_FALSE(battle->bossMissiles.contains(m.get()));
}
