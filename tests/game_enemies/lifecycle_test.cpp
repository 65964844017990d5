// The health bar's watcher, the mission marker, and an enemy leaving the battle after its death.
#include "enemy_fixture.h"

using namespace kestrel;

namespace {
constexpr Vec2 kAt{100, 150};
} // namespace

using EnemyLife = EnemyFixture;

TEST_F(EnemyLife, HealthBarStaysHiddenUntilTheFirstHit) {
    battle();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
    ticks(10);
    EXPECT_FALSE(e->bloodBar->isVisible());
    EXPECT_TRUE(e->hasTimer("isCanSetBloodBarVisible"));
    e->collisionWithCarBullet(25);
    EXPECT_NEAR(e->bloodBar->fill->getPercent(), 75, 1e-4);
    EXPECT_FALSE(e->bloodBar->isVisible()); // the watcher shows it on its next frame
    ticks(1);
    EXPECT_TRUE(e->bloodBar->isVisible());
    EXPECT_FALSE(e->hasTimer("isCanSetBloodBarVisible"));
    // The bar follows its enemy.
    e->setPosition(200, 150);
    ticks(1);
    EXPECT_EQ(e->bloodBar->getPosition(), Vec2(230, 260));
}

TEST_F(EnemyLife, HealthBarOfAnEnemyKilledByItsFirstHitIsNeverShown) {
    battle();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
    // Killed but still in the battle (the scene has not let go of it), and not paused.
    e->collisionWithCarBullet(100);
    scene_->enemies.erase(e);
    for (int i = 0; i < 5; ++i) {
        e->isCanSetBloodBarVisible(0);
        EXPECT_FALSE(e->bloodBar->isVisible());
    }
}

TEST_F(EnemyLife, DeathExplosionTakesTheEnemyAndItsBarOffTheField) {
    MainScene& scene = battle();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
    BloodBar* bar = e->bloodBar.get();
    ASSERT_EQ(bar->getParent(), &scene);
    ASSERT_TRUE(e->collisionWithBullet(600));
    scene.enemies.erase(e); // what the battle does with a kill it is told about
    EXPECT_EQ(e->getParent(), &scene);
    // The explosion plays in the battle; it has no animation file here, so it ends at once.
    ticks(3);
    EXPECT_EQ(e->getParent(), nullptr);
    EXPECT_EQ(bar->getParent(), nullptr);
    EXPECT_FALSE(scene.enemies.contains(e));
}

TEST_F(EnemyLife, AnEnemyLeavingByItselfLeavesTheListToo) {
    MainScene& scene = battle();
    Weak<TestEnemy> e;
    {
        Ptr<TestEnemy> strong = TestEnemy::create(kAt, 100);
        e = strong;
    }
    ASSERT_TRUE(e);
    ASSERT_TRUE(scene.enemies.contains(e.get()));
    e->removeSelf();
    EXPECT_FALSE(scene.enemies.contains(e.get()));
    ticks(1);
    EXPECT_FALSE(e); // nothing held on to it
}

TEST_F(EnemyLife, MissionMarkerOnlyOnTheMissionsKind) {
    for (int stage : {1, 2}) {
        MainScene& scene = battle(stage);
        scene.mission.taskKind = 3;
        Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
        const std::size_t before = e->childCount();
        e->addTargetSpr(2);
        EXPECT_EQ(e->childCount(), before);
        e->addTargetSpr(3);
        std::vector<Sprite*> marks;
        for (const auto& c : e->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->zOrder() == 999) marks.push_back(s);
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_EQ(marks[0]->getPictureName(), "tishi/renwuWarn0.png");
        EXPECT_EQ(marks[0]->getPosition(), Vec2(0, 63));
        EXPECT_FLOAT_EQ(marks[0]->getRotationSkewY(), stage == 2 ? 180 : 0);
        EXPECT_EQ(marks[1]->getPictureName(), "tishi/renwuWarn1.png");
        EXPECT_EQ(marks[1]->getPosition(), Vec2(0, 50));
        // It bobs: down by 10 over half a second, then back up at once.
        ticks(15);
        EXPECT_NEAR(marks[1]->getPositionY(), 45, 1e-3);
        for (int i = 0; i < 90; ++i) {
            ticks(1);
            EXPECT_GE(marks[1]->getPositionY(), 40 - 1e-3);
            EXPECT_LE(marks[1]->getPositionY(), 50 + 1e-3);
        }
        root_->removeChild(scene_);
        scene_.reset();
    }
}
