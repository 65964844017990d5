// Every missile's orange streak: made with it, following it, and gone a fade after the missile.
#include "projectile_fixture.h"

#include "player/projectiles/Boss1DaoDan1.h"
#include "player/projectiles/Boss29_DaoDan.h"
#include "player/projectiles/EnemyDaoDan.h"
#include "player/projectiles/LianZi.h"

using namespace kestrel;

class Trails : public ProjectileFixture {
protected:
    // Returns null when the battle has no streak, so callers must check. A second streak fails the
    // test without stopping it, and the last one found is returned.
    Trail* onlyStreak() {
        Trail* found = nullptr;
        for (const auto& c : battle->getChildren())
            if (auto* s = dynamic_cast<Trail*>(c.get())) {
                EXPECT_EQ(found, nullptr) << "more than one streak";
                found = s;
            }
        return found;
    }
};

TEST_F(Trails, AMissileTrailsAnOrangeStreakAtItsDrawOrder) {
    Ptr<EnemyDaoDan> m = EnemyDaoDan::create({100, 250});
    ASSERT_TRUE(m);
    Trail* s = onlyStreak();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(m->trail.get(), s);
    EXPECT_FLOAT_EQ(s->getFadeTime(), 1);
    EXPECT_FLOAT_EQ(s->getMinSegment(), 17);
    EXPECT_FLOAT_EQ(s->getStroke(), 34);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(s->getColor(), (Color3{255, 127, 0}));
    EXPECT_EQ(s->getTexture(), "quad_dot.png");
    EXPECT_EQ(s->zOrder(), m->zOrder());
    tick(12);
    // The streak moves in the same frame as its missile, so the two positions are equal rather
    // than one step apart.
    EXPECT_EQ(s->getPosition(), m->getPosition());
    EXPECT_GT(s->getPointCount(), 1u);
}

TEST_F(Trails, TheChainHasNoStreak) {
    Ptr<LianZi> chain = LianZi::create({300, 250});
    ASSERT_TRUE(chain);
    EXPECT_EQ(childrenOf("Trail"), 0);
}

TEST_F(Trails, TheStreakFadesOutAndGoesAfterTheMissile) {
    struct Case {
        const char* what;
        void (*end)(DaoDan*);
    };
    // Shot down, struck, and taken out of the battle by someone else.
    const Case cases[] = {{"shot down", [](DaoDan* m) { m->collisionWithBullet(1); }},
                          {"removed quietly", [](DaoDan* m) { m->removeQuietly(); }},
                          {"taken off the battle", [](DaoDan* m) { m->removeFromParent(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<DaoDan> m = Boss29_DaoDan::create({100, 400}, 0, {600, 400});
        ASSERT_TRUE(m);
        tick(5);
        // Weak, so that the test does not itself keep the streak alive past its fade.
        Weak<Trail> s = m->trail;
        ASSERT_TRUE(s);
        c.end(m.get());
        Vec2 last = m->getPosition();
        // The fade time is 1 second, or 60 frames: after 59 the streak must still be there, and
        // after 61 it must be gone.
        tick(59);
        // Still fading where the missile was.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getPosition(), last);
        tick(2);
        EXPECT_FALSE(s);
    }
}

TEST_F(Trails, StreaksDoNotPileUpOverABattle) {
    // Volleys of rockets and bombs, all of them striking or shot down.
    for (int volley = 0; volley < 5; ++volley) {
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(EnemyDaoDan::create({100.0f + 20 * i, 200.0f + 10 * i}));
            Ptr<Boss1DaoDan1> bomb = Boss1DaoDan1::create({300.0f + 30 * i, 300});
            ASSERT_TRUE(bomb);
            if (i % 2 == 0) bomb->collisionWithBullet(1);
        }
        // Bombs fall one point a frame from y 300, so even the lowest landing height, 160, is
        // passed at frame 141, and 200 frames are enough to clear a volley.
        tick(200);
    }
    EXPECT_TRUE(battle->bossMissiles.empty());
    // One fade and a frame more, for the streaks of missiles that went late in the last volley.
    tick(61);
    EXPECT_EQ(childrenOf("Trail"), 0);
}
