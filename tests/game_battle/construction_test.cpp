/*
 * Opens battles for chosen chapters and stages and checks the state they hold once built, or after
 * a few calls. Settings and context flags that shape a battle are written first, because open()
 * stores the stage keys and creates the scene in one go. Loops take each scene off the root before
 * opening the next, but settings written in one pass of a loop are still there in the following
 * one.
 */
#include "battle_fixture.h"

#include "battle/LevelTables.h"

#include <cmath>

namespace {

using kestrel::Ptr;

class Construction : public BattleFixture {};

TEST_F(Construction, StagesTwoAndFourAreMirroredBySkewNotByScale) {
    for (int stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE(stage);
        Ptr<MainScene> s = open(1, stage);
        ASSERT_TRUE(s);
        bool mirrored = stage == 2 || stage == 4;
        EXPECT_EQ(s->isMirror, mirrored);
        EXPECT_EQ(s->getRotationSkewY(), mirrored ? 180.0f : 0.0f);
        EXPECT_EQ(s->getRotationSkewX(), 0.0f);
        // The recoil zoom compares the scale with 1, so mirroring must leave it alone.
        EXPECT_EQ(s->getScaleX(), 1.0f);
        s->removeFromParent();
    }
}

TEST_F(Construction, StartValuesAndSharedFlags) {
    settings().setBool(save::kSound, true);
    Global* g = Global::instance();
    // Both flags are cleared first, so finding them true afterwards proves that building the
    // battle set them.
    g->autoPauseAllowed = false;
    g->menuMusicPending = false;
    Ptr<MainScene> s = open(2, 3);
    ASSERT_TRUE(s);
    EXPECT_TRUE(g->autoPauseAllowed);
    EXPECT_TRUE(g->menuMusicPending);
    EXPECT_TRUE(g->soundOn);
    EXPECT_TRUE(g->inBattle);
    EXPECT_EQ(g->mainScene.get(), s.get());

    EXPECT_EQ(s->waveIndex, 1);
    EXPECT_FALSE(s->lastWave);
    EXPECT_EQ(s->gun.spreadRange, 20);
    EXPECT_EQ(s->gun.spreadFactor, 1.0f);
    EXPECT_EQ(s->bgSpeed, 1.0f);
    EXPECT_EQ(s->vehicleWaves.carFrames, 600);
    EXPECT_EQ(s->vehicleWaves.laneCooldown[0], 600);
    EXPECT_EQ(s->vehicleWaves.laneCooldown[1], 600);
    EXPECT_EQ(s->vehicleWaves.laneFrames1, 600);
    EXPECT_TRUE(s->bombReady);

    EXPECT_EQ(s->stopXs.front(), 250);
    EXPECT_EQ(s->stopXs[1], 267);
    EXPECT_EQ(s->stopXs.back(), 420);
    EXPECT_EQ(s->startOffsets, (std::array<int, 3>{-100, -200, -300}));
    EXPECT_EQ(s->laneYs.front(), 132);
    EXPECT_EQ(s->laneYs.back(), 223);
    EXPECT_EQ(s->laneYs2, (std::array<int, 4>{127, 139, 164, 178}));
}

TEST_F(Construction, EnemyHealthIsHalvedInTheFirstFourStagesExceptTheRunner) {
    struct Case {
        int pass, stage, entry;
        float health;
    };
    // Only stages 1 to 4 of chapter 1 halve. Entry 1 has base 70 and entry 14, the runner, base
    // 30: in 1-1 the factor 0.7 gives 70 * 0.7 / 2 = 24.5 but 30 * 0.7 = 21 unhalved. In 1-5 the
    // factor 0.98 gives 68.6 and 29.4, neither halved.
    const Case cases[] = {
        {1, 1, 1, 24.5f}, {1, 1, 14, 21.0f}, {1, 1, 0, 280.0f}, {1, 4, 1, 31.85f}, {1, 4, 14, 27.3f},
        {1, 5, 1, 68.6f}, {1, 5, 14, 29.4f}, {2, 1, 1, 68.6f},  {4, 6, 1, 132.3f}, {4, 6, 14, 56.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pass << "-" << c.stage << " entry " << c.entry);
        Ptr<MainScene> s = open(c.pass, c.stage, false);
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->enemyBloodTable[c.entry], c.health, 1e-3);
        s->removeFromParent();
    }
}

TEST_F(Construction, EnemyHealthIsASinglePrecisionProduct) {
    // Truncated to whole health these differ from a double-precision product.
    EXPECT_EQ(static_cast<int>(MainScene::enemyBloodTableFor(3, 4, false)[0]), 1175);
    EXPECT_EQ(static_cast<int>(MainScene::enemyBloodTableFor(2, 5, false)[2]), 63);
    EXPECT_EQ(static_cast<int>(MainScene::enemyBloodTableFor(4, 2, false)[11]), 804);
}

TEST_F(Construction, TheTutorialUsesTheBaseHealth) {
    // The flag has to be set before open(), since the health table is filled while the scene is
    // built. Without it entry 1 of this stage would be 24.5 and the mission would be kind 1.
    Global::instance()->guiding1 = true;
    Ptr<MainScene> s = open(1, 1, false);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->enemyBloodTable[1], 70.0f);
    EXPECT_EQ(s->enemyBloodTable[14], 30.0f);
    EXPECT_EQ(s->bossBloodBase, 2300.0f);
    EXPECT_EQ(s->gun.gunNumber, 10);
    EXPECT_EQ(s->mission.taskKind, 0);
}

TEST_F(Construction, BossesAreTougherForAGunBelowTheChapters) {
    struct Case {
        int pass, stage, gun;
        float base;
    };
    // The base is 2300. A gun numbered below chapter + 5 multiplies it by 1.4, and stages 1 to 4
    // of chapter 1 multiply it by 0.8. So 1-1 with gun 5 gives 2300 * 1.4 * 0.8 = 2576, and gun 6
    // leaves 2300 * 0.8 = 1840.
    const Case cases[] = {
        {1, 1, 5, 2576.0f}, {1, 4, 5, 2576.0f}, {1, 5, 5, 3220.0f}, {1, 6, 5, 3220.0f},
        {1, 1, 6, 1840.0f}, {1, 6, 6, 2300.0f}, {2, 1, 6, 3220.0f}, {2, 1, 7, 2300.0f},
        {3, 3, 7, 3220.0f}, {4, 2, 8, 3220.0f}, {4, 2, 9, 2300.0f}, {4, 2, 10, 2300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pass << "-" << c.stage << " gun " << c.gun);
        // Gun n is equipped through key n - 1. The other keys are written as false too, or the gun
        // of the previous case would stay equipped.
        for (int i = 0; i <= 9; ++i)
            settings().setBool(save::key(save::kGunEquip, i), i == c.gun - 1);
        Ptr<MainScene> s = open(c.pass, c.stage, false);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->gun.gunNumber, c.gun);
        EXPECT_NEAR(s->bossBloodBase, c.base, 1e-2);
        s->removeFromParent();
    }
}

TEST_F(Construction, MissionsOfStagesOneTwoAndFour) {
    // Rows are chapters and columns are stages; 0 means the stage has no mission.
    const int expected[4][6] = {
        {1, 2, 0, 3, 0, 0}, {4, 5, 0, 6, 0, 0}, {7, 1, 0, 5, 0, 0}, {8, 9, 0, 10, 0, 0}};
    for (int p = 1; p <= 4; ++p)
        for (int st = 1; st <= 6; ++st) {
            Ptr<MainScene> s = open(p, st, false);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->mission.taskKind, expected[p - 1][st - 1]) << p << "-" << st;
            s->removeFromParent();
        }
}

// Each chapter owns 19 consecutive entries, the first for wave 3. Chapter 4, wave 12 is entry 3 *
// 19 + 9 = 66. A wave outside 3 to 21 would land in another chapter's entries or off the table.
int limit(const MainScene& s, int wave) { return s.addEnemyAllFrame[(s.passIndex - 1) * 19 + wave - 3]; }

TEST_F(Construction, WaveTimerChangesDieWithTheBattle) {
    Ptr<MainScene> s = open(4, 1, false);
    ASSERT_TRUE(s);
    // Each call halves the chapter's limits: 720 goes to 360, 180, 90, and 300 to 150, 75, 37.
    // Doubling 37 three times then gives 296, not 300.
    for (int i = 0; i < 3; ++i)
        s->setSlow();
    EXPECT_EQ(limit(*s, 3), 90);
    EXPECT_EQ(limit(*s, 12), 37);
    for (int i = 0; i < 3; ++i)
        s->setFast();
    // Integer halving loses an odd entry's last unit.
    EXPECT_EQ(limit(*s, 3), 720);
    EXPECT_EQ(limit(*s, 12), 296);
    // Other chapters' entries are not touched.
    EXPECT_EQ(s->addEnemyAllFrame[0], 1200);
    // The battle is left slowed down on purpose, and the pointer is released so that nothing keeps
    // it alive. The next battle must start from the untouched shared table.
    s->setSlow();
    s->removeFromParent();
    s.reset();

    Ptr<MainScene> next = open(4, 1, false);
    ASSERT_TRUE(next);
    EXPECT_EQ(limit(*next, 3), 720);
    EXPECT_EQ(limit(*next, 12), 300);
    EXPECT_EQ(LevelTables::addEnemyAllFrame[3 * 19 + 9], 300);
}

TEST_F(Construction, MissingHealthKeysNeverDivideByZero) {
    // The arguments are current and maximum health; a maximum of zero or less answers 0 instead of
    // dividing.
    EXPECT_EQ(MainScene::healthPercent(100, 0), 0.0f);
    EXPECT_EQ(MainScene::healthPercent(0, -5), 0.0f);
    EXPECT_EQ(MainScene::healthPercent(150, 300), 50.0f);
    // No "blood" and no "nowBlood": the battle still runs, with a vehicle of no health.
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    frames(120);
    MainScene::VehicleView car = s->vehicleView();
    EXPECT_EQ(car.maxBlood, 0);
    EXPECT_EQ(s->battleFrames, 120);
}

TEST_F(Construction, BadStageKeysBuildAnEmptyButWorkingBattle) {
    Ptr<MainScene> s = open(0, 9);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->background.pairs().empty());
    EXPECT_EQ(s->bossBloodBase, 2300.0f);
    // Chapter 0 would put the wave limits at a negative offset, so both calls must cope with a
    // chapter that has no entries.
    s->setSlow();
    s->setFast();
    frames(10);
    EXPECT_EQ(s->battleFrames, 10);
}

} // namespace
