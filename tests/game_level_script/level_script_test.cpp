// The level script of all 24 stages run wave by wave with fixed clocks: how many enemies each stage
// sends, its banners, its last wave's boss (fixed, or the random ending), the wave timer's limits and
// its numbers, the lane bags and the lanes' heights, the survival stage, and the end of a battle.
#include "script_fixture.h"

#include "battle/LevelScript.h"
#include "enemies/EnemyKinds.h"
#include "enemies/Enemy_Boss.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

using namespace kestrel;

namespace {

// Enemies of every stage, chapter by chapter, as the game's table has them.
constexpr int kEnemyNum[24] = {43, 49, 43, 50, 49, 50, 45, 55, 51, 49, 49, 51,
                               46, 51, 47, 50, 47, 48, 47, 50, 47, 47, 48, 50};

// One expected ending. The classes are in spawn order, because they are compared as a list with
// what the last call spawned.
struct FixedBoss {
    int pass, stage;
    std::vector<std::string> classes;
    bool flag; // the short form
};
// These ten stages and the ten of kRandomEndings do not overlap and together make up the twenty
// scripted ones; stage 5 of each chapter is in neither.
const FixedBoss kFixedBosses[] = {
    {1, 3, {"Enemy_New21_Animation"}, true},
    {1, 6, {"Enemy_New24_Animation"}, false},
    {2, 3, {"Enemy_New22_Animation", "Enemy_New23_Animation"}, true},
    {2, 6, {"Enemy_New22_Animation", "Enemy_New23_Animation"}, true},
    {3, 3, {"Enemy_New31_Animation"}, false},
    {3, 6, {"Enemy_New29_Animation"}, false},
    {4, 2, {"Enemy_New24_Animation"}, false},
    {4, 3, {"Enemy_New21_Animation"}, true},
    {4, 4, {"Enemy_New30_Animation"}, true},
    {4, 6, {"Enemy_New29_Animation"}, false},
};
// The random-ending stages and the kind of their one more enemy.
const std::map<std::pair<int, int>, std::string> kRandomEndings = {
    {{1, 1}, "Enemy_New11_Animation"}, {{1, 2}, "Enemy_New11_Animation"}, {{1, 4}, "Enemy_New3_Animation"},
    {{2, 1}, "Enemy_New11_Animation"}, {{2, 2}, "Enemy_New12_Animation"}, {{2, 4}, "Enemy_New3_Animation"},
    {{3, 1}, "Enemy_New11_Animation"}, {{3, 2}, "Enemy_New11_Animation"}, {{3, 4}, "Enemy_New3_Animation"},
    {{4, 1}, "Enemy_New11_Animation"},
};
const std::set<std::string> kRandomBosses = {"Enemy_New21_Animation", "Enemy_New24_Animation",
                                             "Enemy_New29_Animation", "Enemy_New30_Animation",
                                             "Enemy_New31_Animation", "Enemy_New15_Animation"};

// A kind counts only if it has a row and that row has a spawn function; expected bosses that lack
// either are dropped from the comparison instead of failing it.
bool buildable(const std::string& className) {
    const EnemyKindRow* row = findEnemyKind(kEnemyKinds, className);
    return row && row->spawn;
}

// What runScript() collects. last and lastFlags are cleared on each call, so at the end they
// describe the final wave only, index for index.
struct ScriptRun {
    int placed = 0;                // spawned, or skipped for a kind the build lacks
    std::vector<int> bannerWaves;  // waves that showed the banner
    std::vector<std::string> last; // classes the last call spawned
    std::vector<int> lastFlags;    // their boss flags (-1: no boss)
    bool timerEnded = false;       // the wave before the boss stopped the timer
};

class LevelScriptRun : public ScriptFixture {
protected:
    // Calls every wave of the stage in turn, as if each field were cleared at once.
    ScriptRun runScript(int pass, int stage, long clock) {
        MainScene& s = battle(pass, stage, clock);
        ScriptRun r;
        // This loop ticks no frames, so spawned enemies and banners stay where the counts can see
        // them. The guard of 40 ends a script that never reaches its last wave, and the check
        // after the loop then fails.
        for (int guard = 0; guard < 40 && !s.lastWave; ++guard) {
            const int wave = s.waveIndex;
            const int placedBefore = s.scriptSpawned + s.scriptSkipped;
            // New enemies are taken to be appended, so everything from this index on came from the
            // coming call.
            const std::size_t listed = s.enemies.size();
            const int bannersBefore = banners();
            const bool timerBefore = s.battleHud.waveTimerWidgets[0].get() != nullptr;
            s.addEnemy(0);
            EXPECT_EQ(s.waveIndex, wave + 1);
            EXPECT_EQ(s.waveFrames, 0);
            if (banners() > bannersBefore) {
                r.bannerWaves.push_back(wave);
                EXPECT_EQ(s.scriptSpawned + s.scriptSkipped, placedBefore) << "a banner wave spawns nothing";
            }
            // The first widget going empty is the sign that the timer stopped. It counts only if
            // the same call did not also set lastWave, so timerEnded means that a separate wave
            // followed the stop.
            if (timerBefore && !s.battleHud.waveTimerWidgets[0] && !s.lastWave) r.timerEnded = true;
            r.last.clear();
            r.lastFlags.clear();
            std::size_t i = 0;
            for (const auto& e : s.enemies) {
                if (i++ < listed || dynamic_cast<Car_Armature*>(e.get())) continue;
                r.last.push_back(e->className());
                auto* boss = dynamic_cast<Enemy_Boss*>(e.get());
                r.lastFlags.push_back(boss ? boss->bossFlag : -1);
            }
        }
        EXPECT_TRUE(s.lastWave);
        r.placed = s.scriptSpawned + s.scriptSkipped;
        return r;
    }
};

TEST_F(LevelScriptRun, EveryStageSendsItsEnemiesWithBannersAtWavesOneAndTen) {
    for (int pass = 1; pass <= 4; ++pass)
        for (int stage : {1, 2, 3, 4, 6}) {
            SCOPED_TRACE(testing::Message() << "stage " << pass << "-" << stage);
            const ScriptRun r = runScript(pass, stage, kClock);
            // The table has six entries per chapter: stage 2-3 reads index 6 + 3 - 1 = 8, which is
            // 51. Skipped kinds are included in placed, so the figure also holds for a build that
            // lacks some.
            EXPECT_EQ(r.placed, kEnemyNum[(pass - 1) * 6 + stage - 1]);
            EXPECT_EQ(r.bannerWaves, (std::vector<int>{1, 10}));
        }
}

TEST_F(LevelScriptRun, AFixedBossEndsItsStageAfterTheTimerHasStopped) {
    for (const FixedBoss& f : kFixedBosses) {
        SCOPED_TRACE(testing::Message() << "stage " << f.pass << "-" << f.stage);
        const ScriptRun r = runScript(f.pass, f.stage, kClock);
        EXPECT_TRUE(r.timerEnded);
        std::vector<std::string> expected;
        // With two listed bosses and one buildable, only that one is expected; with none, the last
        // wave must have spawned nothing.
        for (const std::string& c : f.classes)
            if (buildable(c)) expected.push_back(c);
        EXPECT_EQ(r.last, expected);
        for (int flag : r.lastFlags)
            EXPECT_EQ(flag != 0, f.flag);
    }
}

TEST_F(LevelScriptRun, ARandomEndingIsOneMoreEnemyOrARandomBossWithItsFlag) {
    int extras = 0, bosses = 0;
    std::set<std::string> bossesSeen;
    // Ten stages at four clocks make 40 runs. Which ending a run takes is not predicted, only that
    // each ending is consistent in itself and that both turn up somewhere.
    for (const auto& [stage, extra] : kRandomEndings)
        for (long k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message()
                         << "stage " << stage.first << "-" << stage.second << " clock +" << k);
            const ScriptRun r = runScript(stage.first, stage.second, kClock + 977 * k);
            // An empty last wave is acceptable only after the timer has stopped, where it stands
            // for a boss that was skipped. Without this check back() below could be called on an
            // empty list.
            ASSERT_FALSE(r.last.empty() && !r.timerEnded);
            if (!r.timerEnded) {
                // Heads: the penultimate wave is the last, its one more enemy closing it.
                ++extras;
                EXPECT_EQ(r.last.back(), extra);
                EXPECT_EQ(r.lastFlags.back(), -1);
            } else {
                ++bosses;
                ASSERT_LE(r.last.size(), 1u);
                if (r.last.empty()) continue; // a boss this build cannot make
                EXPECT_EQ(kRandomBosses.count(r.last[0]), 1u) << r.last[0];
                EXPECT_NE(r.lastFlags[0], 0) << "the random boss comes in its short form";
                bossesSeen.insert(r.last[0]);
            }
        }
    EXPECT_GT(extras, 0);
    EXPECT_GT(bosses, 0);
}

TEST_F(LevelScriptRun, TheFirstBannerOfEveryStageStartsTheTimerAndWaveTwo) {
    for (int pass = 1; pass <= 4; ++pass)
        for (int stage : {1, 2, 3, 4, 6}) {
            SCOPED_TRACE(testing::Message() << "stage " << pass << "-" << stage);
            MainScene& s = battle(pass, stage);
            s.removeTimer("addCar");
            s.addEnemy(0);
            ASSERT_EQ(banners(), 1);
            EXPECT_FALSE(s.hasTimer("addEnemyNext"));
            // The banner leaves by itself as frames pass. Its end starts the timer and calls wave
            // two, so waveIndex goes from 2 to 3 without another addEnemy() here.
            for (int n = 0; n < 600 && banners() > 0; ++n)
                ticks(1);
            EXPECT_EQ(banners(), 0);
            EXPECT_TRUE(s.hasTimer("addEnemyNext"));
            EXPECT_EQ(s.waveIndex, 3);
            EXPECT_GT(s.scriptSpawned, 0);
            EXPECT_EQ(s.waveRemaining, static_cast<int>(foot().size()));
        }
}

class WaveTimer : public ScriptFixture {};

TEST_F(WaveTimer, LimitsPerChapterHalveAndDoubleForOneBattleOnly) {
    const int longWave[4] = {1200, 960, 840, 720}, shortWave[4] = {600, 480, 360, 300};
    for (int pass = 1; pass <= 4; ++pass) {
        MainScene& s = battle(pass, 1);
        // waveIndex is set by hand, so no wave has to be played. The switch lies between 11 and
        // 12: in chapter 1 the limit is 1200 at 11 and 600 at 12.
        for (int wave = 3; wave <= 21; ++wave) {
            s.waveIndex = wave;
            EXPECT_EQ(s.waveTimerLimit(), wave <= 11 ? longWave[pass - 1] : shortWave[pass - 1])
                << pass << " wave " << wave;
        }
        s.waveIndex = 3;
        s.setSlow();
        EXPECT_EQ(s.waveTimerLimit(), longWave[pass - 1] / 2);
        s.setFast();
        EXPECT_EQ(s.waveTimerLimit(), longWave[pass - 1] / 2 * 2);
        // Leaves this battle halved, so that the next one would show it if the change outlived its
        // battle.
        s.setSlow();
        MainScene& next = battle(pass, 1);
        next.waveIndex = 3;
        EXPECT_EQ(next.waveTimerLimit(), longWave[pass - 1]) << "a new battle starts with the table's limits";
    }
}

TEST_F(WaveTimer, TheNextWaveComesWhenTheCountBeforeCountingExceedsTheLimitAndTheClockStopsAtZero) {
    for (int pass : {1, 4}) {
        MainScene& s = battle(pass, 3);
        s.waveIndex = 3; // wave 2 is out
        s.waveFrames = 0;
        const int limit = pass == 1 ? 1200 : 720;
        int calls = 0;
        // The bound of 2000 is well above the 1202 calls expected in chapter 1 and the 722 in
        // chapter 4, so a timer that never fires fails the count instead of hanging the test.
        while (s.waveIndex == 3 && calls < 2000) {
            s.addEnemyNext(0);
            ++calls;
            EXPECT_GE(std::stoi(timerSeconds()), 0);
            EXPECT_GE(std::stoi(timerHundredths()), 0);
        }
        // The count taken before counting first exceeds the limit on the call that finds limit + 1.
        EXPECT_EQ(calls, limit + 2);
        EXPECT_EQ(timerSeconds(), "0");
        EXPECT_EQ(timerHundredths(), "0");
        EXPECT_EQ(s.waveIndex, 4);
        // Puts the timer back to a full count to read its first display: a limit of 1200 shows 20
        // and 0, one of 720 shows 12 and 20.
        s.waveIndex = 3;
        s.waveFrames = 0;
        s.addEnemyNext(0);
        EXPECT_EQ(timerSeconds(), std::to_string(limit / 60));
        EXPECT_EQ(timerHundredths(), std::to_string(limit % 100));
    }
}

class LaneBags : public ScriptFixture {};

TEST_F(LaneBags, EveryLaneComesOnceBeforeAnyComesAgain) {
    MainScene& s = battle(1, 1);
    struct Bag {
        int (MainScene::*draw)();
        int size;
    };
    for (const Bag& b :
         {Bag{&MainScene::getRandInt, 8}, Bag{&MainScene::getRandInt3, 4}, Bag{&MainScene::getRandInt4, 4}}) {
        // Rounds after the first show that the bag refills, and that no lane is carried over from
        // one filling to the next.
        for (int round = 0; round < 4; ++round) {
            std::multiset<int> drawn;
            for (int i = 0; i < b.size; ++i)
                drawn.insert((s.*b.draw)());
            std::multiset<int> all;
            for (int i = 0; i < b.size; ++i)
                all.insert(i);
            EXPECT_EQ(drawn, all) << "bag of " << b.size << ", round " << round;
        }
    }
}

TEST_F(LaneBags, TheConvoyBagHoldsTenPicturesEachPairTwiceAndOneMoreOfEachHalf) {
    for (long k = 0; k < 6; ++k) {
        MainScene& s = battle(1, 1, kClock + k);
        ASSERT_TRUE(s.vehicleWaves.carBag.empty());
        std::map<int, int> count;
        // Starting from an empty bag, the first draw fills it and the tenth takes the last
        // picture. A valid result is 2, 3, 3, 2: each half adds up to five.
        for (int i = 0; i < 10; ++i)
            count[s.getRandInt2()] += 1;
        EXPECT_TRUE(s.vehicleWaves.carBag.empty());
        EXPECT_EQ(count[0] + count[1], 5);
        EXPECT_EQ(count[2] + count[3], 5);
        for (int v = 0; v < 4; ++v)
            EXPECT_TRUE(count[v] == 2 || count[v] == 3) << v << " came " << count[v] << " times";
        s.getRandInt2();
        EXPECT_EQ(s.vehicleWaves.carBag.size(), 9u) << "the empty bag fills itself again";
    }
}

TEST_F(LaneBags, EachPlacementLowersItsLaneSoNoTwoEnemiesShareAHeight) {
    MainScene& s = battle(1, 1);
    s.waveIndex = 2; // past the banner: waves 2..9 put riflemen, runners and the rest on the lanes
    // Eight calls with no frames between them, so the enemies are still at the heights they were
    // placed at.
    for (int wave = 2; wave <= 9; ++wave)
        s.addEnemy(0);
    int lowered = 0;
    for (int i = 0; i < 8; ++i) {
        EXPECT_LE(s.laneYs[i], 132 + 13 * i);
        // Lane 0 starts at 132 and lane 7 at 223. A lane used three times stands three lower, so
        // the sum over the lanes is the number of placements.
        lowered += 132 + 13 * i - s.laneYs[i];
    }
    std::set<float> heights;
    int onLanes = 0;
    for (Enemy_Armature* e : foot()) {
        // These two kinds are left out because they do not take their height from the eight lanes;
        // counting them would upset both comparisons below.
        const bool bLane = std::string(e->className()) != "Enemy_New18_Animation" &&
                           std::string(e->className()) != "Enemy_New4_Animation";
        if (!bLane) continue;
        ++onLanes;
        heights.insert(e->getPositionY());
    }
    EXPECT_EQ(lowered, onLanes) << "one lower per enemy placed on a lane";
    EXPECT_EQ(static_cast<int>(heights.size()), onLanes) << "no two share a height";
}

class BattleEnd : public ScriptFixture {
protected:
    // The last wave: one rifleman on the field.
    Enemy_Armature* lastOne(MainScene& s) {
        s.removeTimer("addCar");
        s.setIsCanWin();
        const EnemyKindRow* row = findEnemyKind(kEnemyKinds, "Enemy_New1_Animation");
        held_ = row->spawn(SpawnDef{-100, 300, 150});
        return held_.get();
    }
    // Keeps the spawned enemy alive, since lastOne() hands out only a raw pointer.
    Ptr<Enemy_Armature> held_;
};

TEST_F(BattleEnd, NoVictoryForADeadVehicleUntilItIsRevived) {
    MainScene& s = battle(1, 3);
    Enemy_Armature* last = lastOne(s);
    MainCar* car = s.mainCar.get();
    // The order matters: the vehicle dies first, so the field is cleared while victory is barred.
    // The win is not lost but held back, and revive() starts it.
    car->setState(mainCar_dead);
    ASSERT_TRUE(car->isDead);
    kill(last); // a missile still in flight takes the last one
    ticks(3);
    EXPECT_FALSE(s.winStarted);
    EXPECT_FALSE(s.winNode);
    car->revive();
    EXPECT_TRUE(s.winStarted) << "the revived vehicle wins the cleared stage";
    EXPECT_TRUE(car->isWudi);
    EXPECT_EQ(settings().getInt(save::kNowBlood), car->maxBlood);
}

TEST_F(BattleEnd, OnceVictoryHasStartedTheVehicleTakesNoDamage) {
    MainScene& s = battle(1, 3);
    Enemy_Armature* last = lastOne(s);
    MainCar* car = s.mainCar.get();
    kill(last);
    ASSERT_TRUE(s.winStarted);
    const int health = car->nowBlood;
    car->collisionWithEnemyBullet(50);
    // The bomb's blast ends its own invincibility, but not the victory's.
    s.setVehicleInvincible(false);
    car->collisionWithEnemyBullet(50);
    EXPECT_EQ(car->nowBlood, health);
    EXPECT_FALSE(car->isDead);
}

TEST_F(BattleEnd, TheSurvivalStageHasNoScriptAndIsWonAfterSixtySeconds) {
    MainScene& s = battle(2, 5);
    for (int i = 0; i < 20; ++i)
        s.addEnemy(0);
    EXPECT_EQ(s.scriptSpawned + s.scriptSkipped, 0);
    EXPECT_EQ(banners(), 0);
    EXPECT_FALSE(s.hasTimer("addCar")) << "the survival stage's vehicles wait for its banner";
    // Called by hand because the fixture shows no start banner. It is what brings in the vehicle
    // timers and the one that decides the win.
    s.survivalBannerDone();
    EXPECT_TRUE(s.hasTimer("addCar"));
    EXPECT_TRUE(s.hasTimer("addCar2"));
    EXPECT_TRUE(s.hasTimer("updateWin"));
    s.mainCar->isWudi = true; // the vehicles' fire is not what this is about
    // Sixty seconds at 60 frames each are 3600 frames. There is no win after 3601, and there must
    // be one by 3603.
    ticks(3601);
    EXPECT_FALSE(s.winStarted);
    ticks(2);
    EXPECT_TRUE(s.winStarted);
}

} // namespace
