// The twin bosses' shared bar: it counts both twins, a dead twin as its full half, and it stays until
// both are dead, whichever dies first.
#include "boss_fixture.h"

#include "enemies/Enemy_TwinBoss.h"

using namespace kestrel;

class Twins : public BossFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        bossBattle(2, 3);
        toughVehicle();
        first_ = &static_cast<Enemy_TwinBoss&>(boss("Enemy_New22_Animation", 1, 300, 220));
        second_ = &static_cast<Enemy_TwinBoss&>(boss("Enemy_New23_Animation", 1, 280, 120));
    }
    Enemy_TwinBoss* first_ = nullptr;
    Enemy_TwinBoss* second_ = nullptr;
};

TEST_P(Twins, TheSharedBarLastsUntilBothAreDead) {
    Enemy_TwinBoss& a = GetParam() ? *first_ : *second_;
    Enemy_TwinBoss& b = GetParam() ? *second_ : *first_;
    BossBloodBar* shared = bar();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(a.bossBar.get(), shared);
    EXPECT_EQ(b.bossBar.get(), shared);
    EXPECT_EQ(shared->layersTotal, 2);
    EXPECT_EQ(shared->totalBlood, 2 * a.maxBlood);
    EXPECT_EQ(scene_->twinBoss(22), first_);
    EXPECT_EQ(scene_->twinBoss(23), second_);
    EXPECT_TRUE(a.hasBossBar);

    // A quarter of one twin's health off: the bar shows 7/8 of the pair.
    b.collisionWithCarBullet(b.maxBlood / 4);
    EXPECT_NEAR(shared->percent, 87.5f, 0.2f);
    // An overkill stops at the twin's own health, the other twin's half stays on the bar.
    kill(a);
    EXPECT_EQ(a.hurtBlood, a.maxBlood);
    EXPECT_EQ(scene_->twinBoss(GetParam() ? 22 : 23), nullptr);
    ASSERT_FALSE(shared->isRemoved());
    EXPECT_LE(shared->percent, 50.0f);
    EXPECT_NEAR(shared->percent, 37.5f, 0.2f);
    // The other twin keeps attacking while the first's blasts run.
    ticks(400);
    EXPECT_NE(b.state, enemy_dead);
    EXPECT_FALSE(shared->isRemoved());
    EXPECT_NE(b.attackPhase(), 0);
    kill(b);
    EXPECT_TRUE(shared->isRemoved());
    EXPECT_EQ(bar(), nullptr);
    EXPECT_EQ(scene_->twinBoss(22), nullptr);
    EXPECT_EQ(scene_->twinBoss(23), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, Twins, testing::Bool(), [](const testing::TestParamInfo<bool>& i) {
    return i.param ? "FirstDiesFirst" : "SecondDiesFirst";
});
