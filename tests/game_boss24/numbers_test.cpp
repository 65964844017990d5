// The two bosses' numbers: health by chapter, stage, gun and flag, their bars, fire point and the weak
// spot that follows the bone "deadly".
#include "boss_fixture.h"

#include "player/bars/BossBloodBar.h"

using namespace kestrel;

namespace {
struct HealthCase {
    int pass, stage, gun;
    bool flag;
    int health; // from the boss base 2300 and its factors
};
// 2300 x 0.8 in chapter 1 stages 1 to 4, x 1.4 with a gun below the chapter's (6, 7, 8, 9 as the
// battle reads the saved gun), then x (1 + 0.5 (chapter - 1)); the flag halves it.
const HealthCase kHealth[] = {
    {1, 1, 1, false, 2576},  {1, 1, 1, true, 1288},   {1, 3, 10, false, 1840},
    {1, 5, 10, false, 2300}, {2, 1, 10, false, 3450}, {2, 1, 10, true, 1725},
    {3, 2, 7, false, 6440},  {4, 6, 8, false, 8050},  {4, 6, 10, true, 2875},
};
} // namespace

class BossNumbers24_29 : public BossFixture {};

TEST_F(BossNumbers24_29, HealthFollowsChapterStageGunAndFlag) {
    for (const char* name : {"Enemy_New24_Animation", "Enemy_New29_Animation"})
        for (const HealthCase& c : kHealth) {
            SCOPED_TRACE(testing::Message() << name << " chapter " << c.pass << " stage " << c.stage
                                            << " gun " << c.gun << " flag " << c.flag);
            battleWithGun(c.pass, c.stage, c.gun);
            Ptr<Enemy_Boss> b = spawnBoss<Enemy_Boss>(name, c.flag);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->maxBlood, c.health);
            EXPECT_EQ(b->hurtBlood, 0);
            TearDown();
            SetUp();
        }
}

TEST_F(BossNumbers24_29, BarsFirePointAndWarning) {
    struct Case {
        const char* name;
        bool flag;
        int segments;
    } cases[] = {{"Enemy_New24_Animation", false, 3},
                 {"Enemy_New24_Animation", true, 1},
                 {"Enemy_New29_Animation", false, 5},
                 {"Enemy_New29_Animation", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " flag " << c.flag);
        battle(2, 3);
        Ptr<Enemy_Boss> b = spawnBoss<Enemy_Boss>(c.name, c.flag);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->barSegments, c.segments);
        // Its bar has as many layers (this battle has no HUD to show one in, so it may have none).
        if (BossBloodBar* bar = b->bossBar.get()) {
            EXPECT_EQ(bar->layersTotal, c.segments);
        }
        EXPECT_FLOAT_EQ(b->firePointX, b->bodyWidth / 2 + 70);
        EXPECT_FLOAT_EQ(b->firePointY, b->bodyHeight / 2 + 60);
        EXPECT_EQ(b->warnOffset, Vec2(-10, 44));
        EXPECT_EQ(b->speed, 5);
        EXPECT_EQ(b->attackPower, 1);
        EXPECT_EQ(b->zOrder(), 1000);
        TearDown();
        SetUp();
    }
}

TEST_F(BossNumbers24_29, TheWeakSpotFollowsTheDeadlyBone) {
    struct Case {
        const char* name;
        Rect fromBone; // offset and size from the bone's place
    } cases[] = {{"Enemy_New24_Animation", {-9, -8, 14, 14}}, {"Enemy_New29_Animation", {-12, -8, 20, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle(1, 3);
        toughVehicle();
        Ptr<Enemy_Boss> b = spawnBoss<Enemy_Boss>(c.name);
        ASSERT_TRUE(b);
        // Wherever the rig has moved the bone, the spot goes with it.
        for (int step = 0; step < 4; ++step) {
            ticks(37);
            const Vec2 bone = b->getBonePositionInParent("deadly");
            const Rect spot = b->getDeadlyBoundingBox();
            EXPECT_FLOAT_EQ(spot.origin.x, bone.x + c.fromBone.origin.x);
            EXPECT_FLOAT_EQ(spot.origin.y, bone.y + c.fromBone.origin.y);
            EXPECT_EQ(spot.size, c.fromBone.size);
            EXPECT_EQ(b->getDeadlyPosition(), Vec2(spot.midX(), spot.midY()));
            // The spot is on the drawn boss: a shot there is a weak-spot hit.
            EXPECT_EQ(b->hitAt(b->getDeadlyPosition()), EnemyHitPart::weakSpot);
        }
        TearDown();
        SetUp();
    }
}
