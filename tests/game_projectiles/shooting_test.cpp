// The player's shots against the missiles: hit points, the puff, and a missile that is gone for good.
#include "projectile_fixture.h"

#include "player/projectiles/Boss2_DaoDan.h"
#include "player/projectiles/EnemyDaoDan.h"
#include "player/projectiles/LianZi.h"

using namespace kestrel;

class ShootingDown : public ProjectileFixture {};

TEST_F(ShootingDown, OneShotDestroysAMissileWithAPuffAndItNeverStrikes) {
    Ptr<EnemyDaoDan> m = EnemyDaoDan::create({100, 250});
    ASSERT_TRUE(m);
    tick(10);
    Vec2 at = m->getPosition();
    EXPECT_TRUE(m->collisionWithBullet(1));
    EXPECT_EQ(m->damageTaken, 1);
    EXPECT_EQ(m->getParent(), nullptr);
    EXPECT_FALSE(battle->bossMissiles.contains(m.get()));
    ASSERT_EQ(puffs(), 1);
    for (const auto& c : battle->getChildren()) {
        auto* s = dynamic_cast<Sprite*>(c.get());
        if (!s || s->getPictureName().rfind("effect1_", 0) != 0) continue;
        EXPECT_EQ(s->getPosition(), at);
        EXPECT_FLOAT_EQ(s->getScale(), 0.5f);
        EXPECT_EQ(s->zOrder(), m->zOrder());
    }
    tick(300);
    EXPECT_EQ(lost(), 0);
    EXPECT_EQ(childrenOf("Boss1_DaoDan_Explode"), 0);
    // The puff plays its seven frames once and goes.
    EXPECT_EQ(puffs(), 0);
}

TEST_F(ShootingDown, AGoneMissileTakesNoMoreShots) {
    Ptr<Boss2_DaoDan> m = Boss2_DaoDan::create({100, 400}, 0, 0, {600, 240});
    ASSERT_TRUE(m);
    m->removeQuietly();
    EXPECT_FALSE(m->collisionWithBullet(5));
    EXPECT_EQ(m->damageTaken, 0);
    EXPECT_EQ(puffs(), 0);
    EXPECT_TRUE(battle->bossMissiles.empty());
}

TEST_F(ShootingDown, TheChainSoaksUpOneHundredAndFifty) {
    Ptr<LianZi> chain = LianZi::create({300, 250});
    ASSERT_TRUE(chain);
    struct Shot {
        int damage;
        bool destroys;
    };
    const Shot shots[] = {{60, false}, {60, false}, {29, false}, {1, true}};
    for (const Shot& s : shots) {
        EXPECT_EQ(chain->collisionWithBullet(s.damage), s.destroys);
        EXPECT_EQ(battle->bossMissiles.contains(chain.get()), !s.destroys);
    }
    EXPECT_EQ(chain->damageTaken, 150);
    EXPECT_EQ(puffs(), 1);
    // The boss breaking the chain as it dies: one call with the full hit points.
    Ptr<LianZi> other = LianZi::create({300, 250});
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->collisionWithBullet(150));
    EXPECT_EQ(other->getParent(), nullptr);
}

TEST_F(ShootingDown, AStruckMissileIsNoLongerThereToShoot) {
    Ptr<EnemyDaoDan> m = EnemyDaoDan::create({100, 250});
    ASSERT_TRUE(m);
    ASSERT_LE(framesUntilGone(m.get(), 300), 300);
    EXPECT_GT(lost(), 0);
    // Nothing in the list lies where it struck.
    for (const auto& other : battle->bossMissiles)
        EXPECT_FALSE(other->getBoundingBox().containsPoint(m->getPosition()));
    EXPECT_TRUE(battle->bossMissiles.empty());
    EXPECT_FALSE(m->collisionWithBullet(1));
}
