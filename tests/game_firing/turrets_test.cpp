// The vehicle's turrets, area blasts and the fighter strike, and the battle link that leads to them.
#include "firing_fixture.h"

#include "player/support/CarLaser.h"
#include "player/support/MainCar_DaoDan.h"
#include "player/vehicle/MainCar.h"

#include <set>
#include <vector>

using namespace kestrel;

namespace {

// Some tests let the battle start the turrets itself; others call scheduleTurret() or enemyHurt()
// directly, so that frames and shots can be counted from a known point.
class Turrets : public FiringFixture {
protected:
    // The level of part W is saved before the battle opens, so the battle is built with it. Null
    // is passed on when the battle does not open.
    Ptr<MainScene> battleAtW(int wLevel, int stage = 1) {
        settings().setInt(save::kWLevel, wLevel);
        giveGun({.number = 10, .magazine = 50});
        Ptr<MainScene> s = open(1, stage);
        if (s) untilRisen(*s);
        return s;
    }
    // Frames until the vehicle has parked at its stop line.
    void untilParked(MainScene& s) {
        // Tests that place enemies relative to the vehicle call this first, because its position
        // still changes while the "move" timer runs.
        ASSERT_GT(framesUntil([&] { return !s.mainCar->hasTimer("move"); }, 200), 0);
    }
    // Reads the running turrets from the scene's timers, which are named updateEnemyHurt1 to
    // updateEnemyHurt3.
    std::set<int> scheduledTurrets(MainScene& s) {
        std::set<int> on;
        for (int t = 1; t <= 3; ++t)
            if (s.hasTimer("updateEnemyHurt" + std::to_string(t))) on.insert(t);
        return on;
    }
};

TEST_F(Turrets, PartWLevelDecidesWhichTurretsRunOnceTheFightStarts) {
    struct Case {
        int wLevel, stage;
        std::set<int> turrets;
    };
    // Level n runs the turrets 1 to n - 1, so level 3 gives {1, 2} and level 1 none.
    const Case cases[] = {
        {1, 1, {}}, {2, 1, {1}}, {3, 1, {1, 2}}, {4, 1, {1, 2, 3}}, {4, 5, {}}, // the survival stage has none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "W " << c.wLevel << " stage " << c.stage);
        Ptr<MainScene> s = battleAtW(c.wLevel, c.stage);
        ASSERT_TRUE(s);
        EXPECT_TRUE(scheduledTurrets(*s).empty()); // not before the start banner has gone
        frames(200);
        EXPECT_EQ(scheduledTurrets(*s), c.turrets);
        // The vehicle's death stops them.
        s->mainCar->isStartAttack(false);
        EXPECT_TRUE(scheduledTurrets(*s).empty());
        s->removeFromParent();
    }
}

// The turret is scheduled by hand, so frame 1 of the loop is the first frame of its timer. The
// enemy's 1000 health far outlasts the 19 hits of 5, so the target never changes.
TEST_F(Turrets, TheFirstTurretFiresTenShotsOfFiveEveryCycle) {
    Ptr<MainScene> s = battleAtW(2);
    ASSERT_TRUE(s);
    Ptr<TargetEnemy> e = TargetEnemy::create({300, 150}, 1000);
    Sprite* flash = s->wFlash.get();
    ASSERT_TRUE(flash);
    s->scheduleTurret(1, true);
    std::vector<int> hitFrames;
    // -1 means not seen yet; only the first time the flash appears and the first time it goes out
    // after that are kept.
    int flashOn = -1, flashOff = -1;
    for (int n = 1; n <= 420; ++n) {
        const int before = e->hurtBlood;
        frames(1);
        if (e->hurtBlood != before) {
            hitFrames.push_back(n);
            EXPECT_EQ(e->hurtBlood - before, 5); // no critical hits from the turret
        }
        if (flashOn < 0 && flash->isVisible()) flashOn = n;
        if (flashOn > 0 && flashOff < 0 && !flash->isVisible()) flashOff = n;
    }
    // Frame 10 picks the target; the first cycle shoots 9 times, every later one 10 times.
    std::vector<int> expected;
    // Nine hits, at frames 20 to 100, since the first cycle spends frame 10 on choosing the
    // target. The next cycle's ten hits follow at 311 to 401.
    for (int n = 20; n <= 100; n += 10)
        expected.push_back(n);
    for (int n = 311; n <= 401; n += 10)
        expected.push_back(n);
    EXPECT_EQ(hitFrames, expected);
    EXPECT_EQ(flashOn, 20);
    // The flash comes on with the first hit and goes out ten frames after the ninth, at 100.
    EXPECT_EQ(flashOff, 110);
}

// Each wrong candidate rules out a simpler choice: two are outside the field although one of them
// is closest, one is farther away, and one shares the vehicle's x, so it would win if only x
// counted.
TEST_F(Turrets, TheTargetIsTheNearestEnemyOnTheFieldAndAKillIsCounted) {
    Ptr<MainScene> s = battleAtW(2);
    ASSERT_TRUE(s);
    untilParked(*s);
    // Enemies are placed relative to the parked vehicle, so the distances do not depend on where
    // it stops.
    const Vec2 car = s->mainCar->getPosition();
    Ptr<TargetEnemy> behind = TargetEnemy::create(car + Vec2(-car.x - 5, 0), 10); // x below 0
    Ptr<TargetEnemy> low = TargetEnemy::create(Vec2(car.x - 50, 110), 10);        // under the line
    Ptr<TargetEnemy> far = TargetEnemy::create(Vec2(car.x - 300, 150), 10);
    Ptr<TargetEnemy> near = TargetEnemy::create(Vec2(car.x - 200, 160), 10);
    Ptr<TargetEnemy> high = TargetEnemy::create(Vec2(car.x, 420), 10);
    s->enemyHurt(5, 1);
    EXPECT_EQ(s->turretTarget.get(), near.get());
    EXPECT_EQ(near->hurtBlood, 0); // choosing is not shooting
    // The two calls after the choice each take 5, which uses up the 10 health exactly. The kill
    // also clears the target.
    s->enemyHurt(5, 1);
    s->enemyHurt(5, 1);
    EXPECT_EQ(near->state, enemy_dead);
    EXPECT_FALSE(s->enemies.contains(near));
    EXPECT_EQ(s->turretTarget.get(), nullptr);
    EXPECT_EQ(s->killIconsShown[killIcon_turret], 1);
    for (TargetEnemy* other : {behind.get(), low.get(), far.get(), high.get()})
        EXPECT_EQ(other->hurtBlood, 0);
}

// Between choosing and shooting the target can vanish in two ways: it leaves the battle's list
// while the object lives on, or it is removed and the test lets go of it too. In both the next
// call must clear the target and count no kill.
TEST_F(Turrets, ATargetThatLeftBeforeTheShotIsDroppedUntouched) {
    enum class Leaves { listOnly, destroyed };
    for (Leaves how : {Leaves::listOnly, Leaves::destroyed}) {
        SCOPED_TRACE(static_cast<int>(how));
        Ptr<MainScene> s = battleAtW(2);
        ASSERT_TRUE(s);
        untilParked(*s);
        Ptr<TargetEnemy> e = TargetEnemy::create(s->mainCar->getPosition() + Vec2(-200, 0), 100);
        s->enemyHurt(5, 1);
        ASSERT_EQ(s->turretTarget.get(), e.get());
        if (how == Leaves::listOnly) {
            s->enemies.erase(e.get());
        } else {
            e->removeSelf();
            // Drops the test's own reference, so that it does not keep the removed enemy alive.
            e.reset();
        }
        s->enemyHurt(5, 1);
        EXPECT_EQ(s->turretTarget.get(), nullptr);
        // Only the listOnly case still has an object whose damage can be read.
        if (e) {
            EXPECT_EQ(e->hurtBlood, 0);
        }
        EXPECT_EQ(s->killIconsShown[killIcon_turret], 0);
        s->removeFromParent();
    }
}

TEST_F(Turrets, TheBeamAndTheMissileFireEvery101Frames) {
    Ptr<MainScene> s = battleAtW(4);
    ASSERT_TRUE(s);
    untilParked(*s);
    auto* laser = dynamic_cast<CarLaser*>(s->carLaser.get());
    ASSERT_TRUE(laser);
    MainCar* car = s->mainCar.get();
    const Vec2 launch = car->getPosition() + Vec2(car->bodyWidth * 0.5f - 40, car->bodyHeight * 0.5f + 62);
    s->scheduleTurret(2, true);
    s->scheduleTurret(3, true);
    std::vector<int> beams, missiles;
    // The beam and the missile each last several frames, so a shot is noted only in a frame where
    // the one before showed none.
    bool wasFiring = false, hadMissile = false;
    // 210 frames hold three shots, at 1, 102 and 203; a fourth would come at 304.
    for (int n = 1; n <= 210; ++n) {
        frames(1);
        if (laser->isFiring() && !wasFiring) beams.push_back(n);
        wasFiring = laser->isFiring();
        MainCar_DaoDan* missile = nullptr;
        for (const auto& c : s->getChildren())
            if (auto* m = dynamic_cast<MainCar_DaoDan*>(c.get())) missile = m;
        if (missile && !hadMissile) {
            missiles.push_back(n);
            EXPECT_LE(missile->getPosition().distance(launch), 16.5f); // at most one step of flight
        }
        hadMissile = missile != nullptr;
    }
    EXPECT_EQ(beams, (std::vector<int>{1, 102, 203}));
    EXPECT_EQ(missiles, (std::vector<int>{1, 102, 203}));
}

TEST_F(Turrets, ABlastHitsEveryEnemyItTouchesAndCountsItsKills) {
    Ptr<MainScene> s = battleAtW(1);
    ASSERT_TRUE(s);
    Ptr<TargetEnemy> weak = TargetEnemy::create({100, 130}, 5);
    // Health equal to the damage: 11 - 11 leaves 0, which must count as dead.
    Ptr<TargetEnemy> weak2 = TargetEnemy::create({350, 400}, 11);
    Ptr<TargetEnemy> tough = TargetEnemy::create({200, 200}, 100);
    Ptr<TargetEnemy> outside = TargetEnemy::create({420, 200}, 5); // box starts past x 400
    // The vehicle missile's fixed blast, through the link the effects use.
    Global::instance()->mainScene.link().collisionWithBomb(Rect(100, 130, 300, 350), 11);
    EXPECT_EQ(weak->state, enemy_dead);
    EXPECT_EQ(weak2->state, enemy_dead);
    EXPECT_EQ(tough->hurtBlood, 11); // blast damage is never critical
    EXPECT_EQ(outside->hurtBlood, 0);
    EXPECT_EQ(s->enemies.size(), 2u);
    // Two kills add up to 12 frames, as the single kill in the fighter test gives 6. The icons
    // appear while these frames run down, so they are counted after 13 frames.
    EXPECT_EQ(s->killIconFrames, 12);
    frames(13);
    EXPECT_EQ(s->killIconsShown[killIcon_blast], 2);
}

// Both calls go through the battle link rather than the scene. The blast takes 11 and the strike
// 550, which makes 561.
TEST_F(Turrets, TheSupportWeaponsReachTheBattlesAreaDamage) {
    Ptr<MainScene> s = battleAtW(1);
    ASSERT_TRUE(s);
    BattleLink& link = Global::instance()->mainScene.link();
    Ptr<TargetEnemy> e = TargetEnemy::create({200, 200}, 1000);
    link.collisionWithBomb(Rect(190, 190, 20, 20), 11);
    EXPECT_EQ(e->hurtBlood, 11);
    link.EnemyHurtOfZDJ();
    EXPECT_EQ(e->hurtBlood, 561);
}

TEST_F(Turrets, TheFighterStrikeHitsTheWholeFieldUnlessTheVehicleIsDead) {
    struct Case {
        float x;
        bool struck;
    };
    // An enemy is 60 wide, so at x -60 its right edge still touches 0 and it is struck, but at -61
    // it is not. On the right its left edge decides: 800 is in, 801 is out.
    const Case cases[] = {{-60, true}, {-61, false}, {0, true}, {800, true}, {801, false}};
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead);
        Ptr<MainScene> s = battleAtW(1);
        ASSERT_TRUE(s);
        // Only the state is set; the strike has to look at it by itself.
        if (dead) s->mainCar->state = mainCar_dead;
        std::vector<Ptr<TargetEnemy>> field;
        for (const Case& c : cases)
            field.push_back(TargetEnemy::create({c.x, 200}, 1000));
        // Its health equals the strike's 550, so it dies exactly when the strike takes place.
        Ptr<TargetEnemy> doomed = TargetEnemy::create({400, 300}, 550);
        s->EnemyHurtOfZDJ();
        for (std::size_t i = 0; i < field.size(); ++i)
            EXPECT_EQ(field[i]->hurtBlood, cases[i].struck && !dead ? 550 : 0) << cases[i].x;
        EXPECT_EQ(doomed->state == enemy_dead, !dead);
        EXPECT_EQ(s->enemies.contains(doomed), dead);
        EXPECT_EQ(s->killIconFrames, dead ? 0 : 6);
        s->removeFromParent();
    }
}

TEST_F(Turrets, AFighterKillStartsNoChainBlastAnyOtherKillDoes) {
    struct Case {
        bool byFighter;
        int neighbourHurt;
    };
    // Neither weapon reaches the neighbour directly: the fighter stops at x 800 and the small
    // blast ends at 710. Any damage it has after 30 frames therefore comes from the chain blast,
    // which does not go off in the same call as the kill.
    for (const Case c : {Case{true, 0}, Case{false, 11}}) {
        SCOPED_TRACE(c.byFighter);
        Ptr<MainScene> s = battleAtW(1);
        ASSERT_TRUE(s);
        Ptr<TargetEnemy> victim = TargetEnemy::create({700, 150}, 5);
        // Past the fighter's reach, but inside the chain blast around the victim.
        Ptr<TargetEnemy> neighbour = TargetEnemy::create({805, 150}, 1000);
        if (c.byFighter)
            s->EnemyHurtOfZDJ();
        else
            s->collisionWithBomb(Rect(700, 150, 10, 10), 11);
        ASSERT_EQ(victim->state, enemy_dead);
        ASSERT_EQ(neighbour->hurtBlood, 0);
        frames(30);
        EXPECT_EQ(neighbour->hurtBlood, c.neighbourHurt);
        s->removeFromParent();
    }
}

} // namespace
