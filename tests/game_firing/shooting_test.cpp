// Shots: their rate, where they land, which target takes them and what a hit does.
#include "firing_fixture.h"

#include "kestrel/input.h"
#include "player/effects/GunEffect.h"
#include "player/projectiles/DaoDan.h"

#include <cmath>
#include <iterator>
#include <vector>

using namespace kestrel;

namespace {

// A missile the player can shoot down, of a known size and without a flight of its own.
class TestMissile : public DaoDan {
public:
    // Gives back null when the position init fails, so the caller asserts the pointer before using
    // it.
    static Ptr<TestMissile> create(Vec2 at) {
        Ptr<TestMissile> m(new TestMissile());
        m->setSize({40, 20});
        return m->initWithPosition(at, 998) ? m : nullptr;
    }
};

constexpr Vec2 kCorner{100, 150};
constexpr Vec2 kTorso{130, 185};    // torso of an enemy at kCorner
constexpr Vec2 kWeakSpot{130, 235}; // its weak spot

// The tests work at two levels. Some go through attack(), which derives the aim point from the
// crosshair; others set gun.aimPoint themselves and call collisionwithEnemy(), so that neither
// spread nor the crosshair plays a part in which target is hit.
class Shooting : public FiringFixture {
protected:
    // The gun is given before the battle opens, and the battle is run until untilRisen returns, so
    // a test starts with a gun ready to use. A null scene is passed on for the caller to assert.
    Ptr<MainScene> battleWith(const TestGun& gun) {
        giveGun(gun);
        Ptr<MainScene> s = open(1, 1);
        if (s) untilRisen(*s);
        return s;
    }
    // Counts direct children whose dynamic type is T or derives from it; nodes deeper in the tree
    // are not counted.
    template <class T> int childrenOf(MainScene& s) {
        int n = 0;
        for (const auto& c : s.getChildren())
            n += dynamic_cast<T*>(c.get()) ? 1 : 0;
        return n;
    }
};

// Each case drags a new finger from the middle of the screen and compares four results after one
// frame: the clamped crosshair, the unclamped touch point, the gun's place and its turn.
TEST_F(Shooting, ADragMovesTheCrosshairAndTheGunFollows) {
    struct Case {
        Vec2 move;      // 1.5 times the finger's movement
        Vec2 crosshair; // where the crosshair ends, from (400, 240)
        Vec2 touch;     // the crosshair before clamping
        // Below y 240 the expected height is -10 + y * 110 / 240 for the clamped crosshair: 120
        // gives 45, 180 gives 72.5 and 0 gives -10. From 240 up it stays 100.
        float gunY;
    };
    const Case plain[] = {
        {{20, 40}, {420, 280}, {420, 280}, 100},  // above the middle the gun stands at full height
        {{-450, 0}, {0, 240}, {-50, 240}, 100},   // clamped at the left edge
        {{0, 300}, {400, 480}, {400, 540}, 100},  // and at the top
        {{0, -300}, {400, 0}, {400, -60}, -10},   // and at the bottom, the gun at its lowest
        {{15, -120}, {415, 120}, {415, 120}, 45}, // below the middle the gun rises with it
        {{900, 0}, {800, 240}, {1300, 240}, 100}, // the right edge
    };
    // In stage 2 the x part of the move is subtracted: 30 takes the crosshair from 400 to 370, and
    // -450 gives 850, which is clamped to 800. The y part keeps its direction.
    const Case mirrored[] = {
        {{30, -60}, {370, 180}, {370, 180}, 72.5f}, // the battle is drawn flipped: x runs the other way
        {{-450, 0}, {800, 240}, {850, 240}, 100},
    };
    for (int stage : {1, 2}) {
        giveGun({});
        Ptr<MainScene> s = open(1, stage);
        ASSERT_TRUE(s);
        untilRisen(*s);
        auto& input = InputDispatcher::shared();
        int finger = 1;
        // The two tables have different lengths and so different array types; copying the chosen
        // one into a vector gives both arms of the conditional one type.
        for (const Case& c : stage == 1 ? std::vector<Case>(std::begin(plain), std::end(plain))
                                        : std::vector<Case>(std::begin(mirrored), std::end(mirrored))) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " move " << c.move.x << ", " << c.move.y);
            // The crosshair keeps its place between drags, so it is put back to the middle, from
            // which the table's results are counted.
            s->crosshair->setPosition({400, 240});
            input.touchDown(finger, {400, 240});
            // The table holds crosshair movement, so the finger goes two thirds of it: a move of
            // -450 is a finger movement of -300.
            input.touchMove(finger, Vec2(400, 240) + c.move * (1 / 1.5f));
            input.touchUp(finger, Vec2(400, 240) + c.move * (1 / 1.5f));
            ++finger;
            frames(1);
            EXPECT_NEAR(s->crosshair->getPositionX(), c.crosshair.x, 1e-3f);
            EXPECT_NEAR(s->crosshair->getPositionY(), c.crosshair.y, 1e-3f);
            EXPECT_NEAR(s->gun.touchPoint.x, c.touch.x, 1e-3f);
            EXPECT_NEAR(s->gun.touchPoint.y, c.touch.y, 1e-3f);
            const Vec2 gun = s->gunNode->getPosition();
            EXPECT_NEAR(gun.y, c.gunY, 1e-3f);
            // The gun covers a narrower range than the crosshair: crosshair x 0, 400 and 800 put
            // it at 270, 535 and 800.
            EXPECT_NEAR(gun.x, c.crosshair.x / 800 * 530 + 270, 1e-3f);
            // A gun pointing straight left has rotation 0, and the angle grows clockwise. With the
            // crosshair at (0, 240) and the gun at (270, 100), atan2 gives about 152.6 degrees and
            // the rotation is about 27.4.
            const float turn = 180 - std::atan2(c.crosshair.y - gun.y, c.crosshair.x - gun.x) * 57.29578f;
            EXPECT_NEAR(s->gunNode->getRotation(), turn, 1e-3f);
        }
        s->removeFromParent();
    }
}

// The button's callbacks are called directly, and only the gaps between shots are checked, so the
// frame of the first shot is left open.
TEST_F(Shooting, HeldFireShootsEveryIntervalPlusTwoFrames) {
    struct Case {
        int interval, period;
    };
    for (const Case c : {Case{0, 2}, Case{1, 3}, Case{5, 7}, Case{10, 12}}) {
        SCOPED_TRACE(c.interval);
        // 200 rounds outlast the test: even the shortest period, 2 frames, fires only about 30
        // shots in 60 frames.
        Ptr<MainScene> s = battleWith({.interval = c.interval, .magazine = 200});
        ASSERT_TRUE(s);
        s->fireTouchDownAction(nullptr, ui::HoldEvent::TouchDown);
        std::vector<int> shotFrames;
        for (int n = 1; n <= 60; ++n) {
            int before = s->shotsFired;
            frames(1);
            if (s->shotsFired != before) shotFrames.push_back(n);
        }
        // Three shots give at least two gaps to compare; the longest period, 12, still fits about
        // five shots into the 60 frames.
        ASSERT_GE(shotFrames.size(), 3u);
        for (std::size_t i = 1; i < shotFrames.size(); ++i)
            EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], c.period);
        // Letting go stops the fire at once.
        s->fireTouchDragExit(nullptr, ui::HoldEvent::DragExit);
        int fired = s->shotsFired;
        // 30 frames are more than twice the longest period, so a shot still scheduled after the
        // release would show up.
        frames(30);
        EXPECT_EQ(s->shotsFired, fired);
        s->removeFromParent();
    }
}

// With accuracy 1 the spread factor must stay at 1 over all 60 shots. The aim point is compared
// without a tolerance, since no random offset may be added at all.
TEST_F(Shooting, FullAccuracyLandsExactlyUnderTheCrosshair) {
    Ptr<MainScene> s = battleWith({.magazine = 200, .accuracy = 1.0f});
    ASSERT_TRUE(s);
    for (Vec2 at : {Vec2(400, 240), Vec2(0, 0), Vec2(799, 479), Vec2(123.5f, 321.25f)}) {
        s->crosshair->setPosition(at);
        for (int shot = 0; shot < 15; ++shot) {
            s->attack();
            EXPECT_EQ(s->gun.aimPoint, at);
        }
        EXPECT_FLOAT_EQ(s->gun.spreadFactor, 1.0f);
    }
}

TEST_F(Shooting, SpreadStaysInsideItsWideningCircle) {
    Ptr<MainScene> s = battleWith({.magazine = 200, .accuracy = 1.5f});
    ASSERT_TRUE(s);
    const Vec2 at(400, 240);
    s->crosshair->setPosition(at);
    bool strayed = false;
    for (int shot = 0; shot < 40; ++shot) {
        // The factor is read before the shot, because the shot is spread by the old value and
        // widens it afterwards. At a factor of 1.5 the aim point may lie up to 30 from the
        // crosshair.
        const float f = s->gun.spreadFactor;
        s->attack();
        EXPECT_LE(s->gun.aimPoint.distance(at), 20 * f + 1e-3f);
        // Without this the test would also pass if every shot landed exactly on the crosshair.
        strayed = strayed || s->gun.aimPoint != at;
        // The drawn crosshair shows the widened value, so its scale is compared with the factor
        // after the shot.
        EXPECT_FLOAT_EQ(s->crosshair->getScale(), s->gun.spreadFactor);
    }
    EXPECT_TRUE(strayed);
    // It widens by 0.1 a shot until it reaches the gun's accuracy.
    EXPECT_GE(s->gun.spreadFactor, 1.5f - 1e-4f);
    // One further step of 0.1 is allowed for: summed floats can end just under 1.5, and then the
    // factor widens once more, to about 1.6.
    EXPECT_LT(s->gun.spreadFactor, 1.6f + 1e-4f);
}

TEST_F(Shooting, TheTopmostEnemyTakesTheShotTiesByListOrder) {
    struct Case {
        std::vector<int> z;
        int chosen;
    };
    // Enemies are listed in the order they are created. If the first one shares the highest z it
    // keeps the shot, as in {7, 5, 7}; otherwise the last of the tied ones takes it, so {5, 7, 7}
    // gives 2 and {5, 7, 6, 7} gives 3.
    const Case cases[] = {
        {{5, 7, 7}, 2}, {{7, 7}, 0},    {{7, 5, 7}, 0}, {{5, 7, 6, 7}, 3},
        {{4}, 0},       {{3, 9, 1}, 1}, {{6, 6, 6}, 0},
    };
    Ptr<MainScene> s = battleWith({.attack = 5, .magazine = 200});
    ASSERT_TRUE(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.z));
        std::vector<Ptr<TargetEnemy>> stack;
        for (int z : c.z) {
            // With 10000 health nobody dies from the shot, so each enemy's damage can still be
            // read afterwards.
            stack.push_back(TargetEnemy::create(kCorner, 10000));
            stack.back()->setZOrder(z);
        }
        s->gun.aimPoint = kTorso;
        EXPECT_TRUE(s->collisionwithEnemy());
        for (std::size_t i = 0; i < stack.size(); ++i)
            EXPECT_EQ(stack[i]->hurtBlood > 0, static_cast<int>(i) == c.chosen) << "enemy " << i;
        // The stack must leave the battle's list before the next case, or its enemies would
        // compete for that shot. After the last case the list is empty, which the final miss
        // relies on.
        for (auto& e : stack)
            e->removeSelf();
    }
    s->gun.aimPoint = kTorso;
    EXPECT_FALSE(s->collisionwithEnemy());
}

TEST_F(Shooting, OnlyEnemiesWhoseOuterBoxHoldsThePointCanBeHit) {
    Ptr<MainScene> s = battleWith({.attack = 5, .magazine = 200});
    ASSERT_TRUE(s);
    Ptr<TargetEnemy> below = TargetEnemy::create(kCorner, 10000);
    below->setZOrder(5);
    // The rig's gun box sticks out of its 60-wide outer box: at this point only that box is hit.
    Ptr<TargetEnemy> above = TargetEnemy::create({62, 150}, 10000);
    // The higher z would win the shot if the gun box counted. Its outer box runs from x 62 to 122
    // and misses x 130, while the lower enemy's, from 100 to 160, holds it.
    above->setZOrder(9);
    s->gun.aimPoint = {130, 193};
    // Makes sure the point really lies outside the upper enemy, so that the checks below cannot
    // pass for another reason.
    ASSERT_EQ(above->hitAt(s->gun.aimPoint), EnemyHitPart::none);
    EXPECT_TRUE(s->collisionwithEnemy());
    EXPECT_GT(below->hurtBlood, 0);
    EXPECT_EQ(above->hurtBlood, 0);
}

TEST_F(Shooting, WeakSpotsTakeDoubleDamageAndKillsShowTheirIcon) {
    // Hits of 500 and more never roll a critical hit, so the damage is exact.
    struct Case {
        Vec2 at;
        int health;
        int hurt;
        bool killed;
        KillIconType icon;
    };
    const Case cases[] = {
        {kWeakSpot, 1000, 1000, true, killIcon_fatal}, // exactly twice the attack left
        {kWeakSpot, 2000, 1000, false, killIcon_fatal},
        {kTorso, 1000, 500, false, killIcon_body},
        {kTorso, 500, 500, true, killIcon_body},
    };
    Ptr<MainScene> s = battleWith({.attack = 500, .magazine = 200});
    ASSERT_TRUE(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        // The counters run on through the whole battle, so each case compares the increase since
        // this copy.
        const auto icons = s->killIconsShown;
        Ptr<TargetEnemy> e = TargetEnemy::create(kCorner, c.health);
        s->gun.aimPoint = c.at;
        EXPECT_TRUE(s->collisionwithEnemy());
        EXPECT_EQ(e->hurtBlood, c.hurt);
        EXPECT_EQ(e->state == enemy_dead, c.killed);
        EXPECT_EQ(s->enemies.contains(e), !c.killed);
        // Every kind is checked: a kill raises its own counter by one and leaves the other three
        // alone, and a hit without a kill raises none.
        for (int kind = 0; kind < 4; ++kind)
            EXPECT_EQ(s->killIconsShown[kind] - icons[kind], c.killed && kind == c.icon ? 1 : 0) << kind;
        if (c.killed) {
            // Out of the list: a second shot passes through it.
            s->gun.aimPoint = c.at;
            EXPECT_FALSE(s->collisionwithEnemy());
        } else {
            // A survivor is taken out by hand, or it would stand in the way of the next case's
            // shot.
            e->removeSelf();
        }
    }
}

// Missile and enemy cover the same point. The first shot must take only the missile, the second
// reaches the enemy, and the third goes into empty ground.
TEST_F(Shooting, MissilesAreHitBeforeEnemiesAndMissesMarkTheGround) {
    Ptr<MainScene> s = battleWith({.attack = 5, .magazine = 200});
    ASSERT_TRUE(s);
    Ptr<TargetEnemy> e = TargetEnemy::create(kCorner, 10000);
    Ptr<TestMissile> m = TestMissile::create(kTorso);
    ASSERT_TRUE(m);
    // Effects are counted as a difference from here, so any that the scene already holds do not
    // matter.
    const int effects = childrenOf<GunEffect>(*s);

    s->crosshair->setPosition(kTorso);
    s->attack();
    EXPECT_TRUE(m->hasLeft());
    EXPECT_EQ(s->bossMissiles.size(), 0u);
    EXPECT_EQ(e->hurtBlood, 0);
    s->attack();
    EXPECT_GT(e->hurtBlood, 0);
    EXPECT_EQ(childrenOf<GunEffect>(*s), effects + 2);

    s->crosshair->setPosition({600, 50});
    s->attack();
    // The ground mark is found by its exact position, which no earlier shot used, and then checked
    // for its drawing order and scale.
    bool ground = false;
    for (const auto& c : s->getChildren())
        if (dynamic_cast<GunEffect*>(c.get()) && c->getPosition() == Vec2(600, 50))
            ground = c->zOrder() == 430 && std::abs(c->getScale() - 0.4f) < 1e-6f;
    EXPECT_TRUE(ground);
    // The miss counts as a shot too.
    EXPECT_EQ(s->shotsFired, 3);
}

TEST_F(Shooting, EachShotDrawsItsTracerAndDropsAShell) {
    Ptr<MainScene> s = battleWith({.magazine = 200});
    ASSERT_TRUE(s);
    // Shells have no type of their own to search for, so they are recognised as sprites at drawing
    // order 9999.
    auto shells = [&] {
        int n = 0;
        for (const auto& c : s->getChildren())
            n += c->zOrder() == 9999 && dynamic_cast<Sprite*>(c.get()) ? 1 : 0;
        return n;
    };
    const Vec2 gun = s->gunNode->getPosition();
    s->crosshair->setPosition(gun + Vec2(-60, 80)); // 100 away: the tracer is shortened
    s->attack();
    EXPECT_TRUE(s->tracer->isVisible());
    // The offset (-60, 80) is 100 long, so the expected scale is 100 / 160 = 0.625.
    EXPECT_NEAR(s->tracer->getScale(), 100.0f / 160, 1e-4f);
    // Node rotation runs clockwise while atan2 runs counter-clockwise, hence the minus sign: about
    // 126.9 degrees becomes -126.9.
    EXPECT_NEAR(s->tracer->getRotation(), -std::atan2(80.0f, -60.0f) * 57.29578f, 1e-3f);
    EXPECT_EQ(shells(), 1);
    frames(11);
    EXPECT_FALSE(s->tracer->isVisible());
    // Together with the 11 frames above, 71 have passed since the shot, more than a second at 60
    // frames a second.
    frames(60);
    EXPECT_EQ(shells(), 0); // each lives a second
}

} // namespace
