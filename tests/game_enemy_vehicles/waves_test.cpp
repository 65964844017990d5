// The vehicle waves in a battle: what each draw of a lane sends and where, the lanes' waits, the
// convoy and the column, and the tutorial's variant.
#include "vehicle_fixture.h"

#include "enemies/Car_Armature9.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace kestrel;

namespace {

// Holds copied values, so a snapshot does not depend on its vehicle staying in the field.
struct Sent {
    std::string className;
    float x, y;
};

// Keeps the order of cars(), since the tests compare entry i with the i-th expected class and
// place.
std::vector<Sent> sent(const std::vector<Car_Armature*>& cars) {
    std::vector<Sent> out;
    for (Car_Armature* c : cars)
        out.push_back({c->className(), c->getPositionX(), c->getPositionY()});
    return out;
}

// Exact comparison works because a float holds both edges exactly and the tests read positions
// right after the draw, before a frame runs.
bool offEitherSide(float x) { return x == -300 || x == 800; }

class VehicleWavesInBattle : public BattleFieldFixture {
protected:
    // Called after each draw's checks, so that the next cars() lists one draw's vehicles alone.
    // Left-over ones would break the counts.
    void clearField() {
        for (Car_Armature* c : cars())
            c->removeSelf();
    }
};

// Passes the draw in instead of waiting for a random one. Draws 3, 12 and 13 are absent because
// the convoy and the column have their own tests; with those, 0 to 19 are covered.
TEST_F(VehicleWavesInBattle, EachDrawOfTheMainLaneSendsItsVehicles) {
    MainScene& scene = battle();
    struct Case {
        std::vector<int> draws;
        std::vector<std::string> classes;
        std::vector<Vec2> at; // empty: either side at height 60
    };
    const Case cases[] = {
        {{0, 14, 15, 16}, {"Car_Prop_Armature1"}, {{-300, 60}}},
        {{1}, {"Car_Prop_Armature2"}, {{800, 60}}},
        {{2}, {"Car_Prop_Armature3"}, {{800, 60}}},
        {{4}, {"Car_Armature2"}, {}},
        {{5}, {"Car_Armature3"}, {}},
        {{6}, {"Car_Armature4"}, {}},
        {{7}, {"Car_Armature5"}, {}},
        {{8}, {"Car_Armature6"}, {}},
        {{9}, {"Car_Armature7"}, {}},
        {{10}, {"Car_Armature8"}, {{800, 60}}},
        {{11}, {"Car_Armature3", "Car_Armature7"}, {{-150, 90}, {-450, 50}}},
        {{17, 18, 19}, {"Car_Armature6"}, {}},
    };
    for (const Case& c : cases)
        for (int r : c.draws) {
            SCOPED_TRACE("draw " + std::to_string(r));
            scene.vehicleWaves.spawnFor(r, false);
            const std::vector<Sent> s = sent(cars());
            ASSERT_EQ(s.size(), c.classes.size());
            for (std::size_t i = 0; i < s.size(); ++i) {
                EXPECT_EQ(s[i].className, c.classes[i]);
                if (c.at.empty()) {
                    EXPECT_TRUE(offEitherSide(s[i].x)) << s[i].x;
                    EXPECT_EQ(s[i].y, 60);
                } else {
                    EXPECT_EQ(Vec2(s[i].x, s[i].y), c.at[i]);
                }
            }
            clearField();
        }
}

// Draws 4 to 9 send one car each, from a side that varies. The set gathers the x of all forty
// draws, so the final comparison demands both sides and rules out a third place. It does so for
// the six kinds together, not for each one.
TEST_F(VehicleWavesInBattle, TheSingleCarsComeFromBothSides) {
    MainScene& scene = battle();
    std::set<float> sides;
    for (int i = 0; i < 40; ++i) {
        scene.vehicleWaves.spawnFor(4 + i % 6, false);
        for (const Sent& s : sent(cars()))
            sides.insert(s.x);
        clearField();
    }
    EXPECT_EQ(sides, (std::set<float>{-300, 800}));
}

// Draws 3 and 13 both send the convoy; repeating them lets both pairs of rows turn up.
TEST_F(VehicleWavesInBattle, TheConvoyIsTenNumberedBikesInTwoRowsWithPicturesFromTheBag) {
    MainScene& scene = battle();
    std::set<int> rowPairs;
    for (int draw : {3, 13, 3, 13, 3, 13, 3, 13}) {
        scene.vehicleWaves.spawnFor(draw, false);
        const std::vector<Car_Armature*> bikes = cars();
        ASSERT_EQ(bikes.size(), 10u);
        // Two bikes share each x, so a multiset keeps both entries, while the plain set of heights
        // shrinks to one entry for each row.
        std::multiset<float> xs;
        std::set<float> ys;
        std::multiset<int> skins;
        for (Car_Armature* b : bikes) {
            EXPECT_EQ(b->className(), "Car_Armature9");
            xs.insert(b->getPositionX());
            ys.insert(b->getPositionY());
            // The picture number is the sixth character of the name of display 1, so a '3' there
            // counts as 3. A bike without a body bone, or whose body does not show display 1,
            // counts as picture 0.
            const Bone* body = b->getBone("body");
            skins.insert(body && body->getDisplayIndex() == 1 ? body->getDisplayName(1)[5] - '0' : 0);
        }
        EXPECT_EQ(xs, (std::multiset<float>{800, 800, 900, 900, 1000, 1000, 1100, 1100, 1200, 1200}));
        ASSERT_EQ(ys.size(), 2u);
        const float low = *ys.begin(), high = *ys.rbegin();
        EXPECT_TRUE((low == 50 && high == 90) || (low == 45 && high == 85)) << low << ", " << high;
        rowPairs.insert(static_cast<int>(low));
        // A bag of ten gives each picture 0..3 twice, one of 0 and 1 once more and one of 2 and 3.
        for (int v = 0; v <= 3; ++v)
            EXPECT_GE(skins.count(v), 2u) << v;
        // With at least two of each picture, a sum of five leaves just a 3 and 2 split. Counts of
        // 3, 2, 2, 3 pass; 4, 2, 2, 2 fail.
        EXPECT_EQ(skins.count(0) + skins.count(1), 5u);
        EXPECT_EQ(skins.count(2) + skins.count(3), 5u);
        // The convoy waits in the main lane: 1100 after a straight-through row, 750 after a turning one.
        EXPECT_EQ(scene.vehicleWaves.laneCooldown[0], low == 50 ? 1100 : 750);
        clearField();
        // Ten bikes use up the whole bag. Left-over pictures would upset the next convoy's counts.
        EXPECT_TRUE(scene.vehicleWaves.carBag.empty());
    }
    EXPECT_EQ(rowPairs, (std::set<int>{45, 50}));
}

TEST_F(VehicleWavesInBattle, TheColumnOfEightComesFromFarLeftAndHoldsTheLaneFor900Frames) {
    MainScene& scene = battle();
    // The vehicle starts at least b to the left of 0 but less than b + k. With k 80 and b 300, x
    // may be -300 or -379 but not -380.
    struct Place {
        const char* className;
        int k, b, y;
    };
    // Listed in spawn order, not by distance: the last two entries start between the pair near
    // -300 and the pair beyond -900.
    const Place places[] = {{"Car_Armature4", 80, 300, 50},   {"Car_Armature5", 80, 300, 80},
                            {"Car_Armature4", 200, 900, 60},  {"Car_Armature4", 200, 900, 90},
                            {"Car_Armature5", 200, 1500, 50}, {"Car_Armature5", 200, 1800, 80},
                            {"Car_Armature5", 200, 580, 60},  {"Car_Armature4", 200, 580, 90}};
    for (int round = 0; round < 5; ++round) {
        scene.vehicleWaves.spawnFor(12, false);
        const std::vector<Car_Armature*> column = cars();
        ASSERT_EQ(column.size(), 8u);
        for (std::size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(column[i]->className(), places[i].className);
            EXPECT_LE(column[i]->getPositionX(), static_cast<float>(-places[i].b));
            EXPECT_GT(column[i]->getPositionX(), static_cast<float>(-(places[i].b + places[i].k)));
            EXPECT_EQ(column[i]->getPositionY(), static_cast<float>(places[i].y));
            EXPECT_EQ(column[i]->pattern(), Car_Armature::Pattern::move5);
        }
        EXPECT_EQ(scene.vehicleWaves.laneCooldown[0], 900);
        clearField();
    }
}

// The draws that send a health pack in a normal battle, 0 and 14 to 16, must send the same pair as
// draw 11 here. For the others only the absence of the pack is checked.
TEST_F(VehicleWavesInBattle, TheTutorialSendsThePairOfTrucksInsteadOfHealthPacks) {
    MainScene& scene = battle();
    for (int r = 0; r < 20; ++r) {
        SCOPED_TRACE(r);
        scene.vehicleWaves.spawnFor(r, true);
        const std::vector<Sent> s = sent(cars());
        for (const Sent& v : s)
            EXPECT_NE(v.className, "Car_Prop_Armature1");
        if (r == 0 || r == 14 || r == 15 || r == 16) {
            ASSERT_EQ(s.size(), 2u);
            EXPECT_EQ(s[0].className, "Car_Armature3");
            EXPECT_EQ(Vec2(s[0].x, s[0].y), Vec2(-150, 90));
            EXPECT_EQ(s[1].className, "Car_Armature7");
            EXPECT_EQ(Vec2(s[1].x, s[1].y), Vec2(-450, 50));
        }
        clearField();
    }
}

// carFrames counts up after a spawn, reaches the wait plus one, and on the next frame returns to 0
// as new vehicles appear. A wait of 900 thus puts two spawns 902 frames apart.
TEST_F(VehicleWavesInBattle, TheMainLaneSpawnsOnTheSecondFrameThenAfterTheLastVehiclesWaitPlusTwo) {
    MainScene& scene = battle();
    scene.scheduleVehicleWaves();
    EXPECT_TRUE(scene.hasTimer("addCar"));
    EXPECT_FALSE(scene.hasTimer("addCar2"));
    ticks(1);
    EXPECT_TRUE(cars().empty());
    ticks(1);
    ASSERT_FALSE(cars().empty());
    for (int spawn = 0; spawn < 4; ++spawn) {
        const int wait = scene.vehicleWaves.laneCooldown[0];
        SCOPED_TRACE("wait " + std::to_string(wait));
        ticks(wait + 1);
        EXPECT_EQ(scene.vehicleWaves.carFrames, wait + 1);
        // Counted one frame before the spawn, so earlier departures do not matter. Older vehicles
        // may still be there, hence the test for growth.
        const std::size_t before = scene.enemies.size();
        ticks(1);
        EXPECT_EQ(scene.vehicleWaves.carFrames, 0);
        EXPECT_GT(scene.enemies.size(), before);
    }
    // Vehicles are no part of the stage's count nor of a wave.
    EXPECT_EQ(scene.waveRemaining, 0);
}

TEST_F(VehicleWavesInBattle, TheTutorialBattleRunsItsOwnVariant) {
    Global::instance()->guiding1 = true;
    MainScene& scene = battle(1, 1);
    ASSERT_TRUE(scene.isTutorial());
    scene.scheduleVehicleWaves();
    EXPECT_TRUE(scene.hasTimer("addCarHelp"));
    EXPECT_FALSE(scene.hasTimer("addCar"));
    // Looks after every frame, since a pack could drive in and be gone before the end.
    for (int i = 0; i < 2000; ++i) {
        ticks(1);
        for (Car_Armature* c : cars())
            ASSERT_NE(c->className(), "Car_Prop_Armature1") << "frame " << i;
    }
}

// Survival lanes number their draws differently: 3 is a single car here but the convoy in the main
// lane. The table and the column loop together cover draws 0 to 17.
TEST_F(VehicleWavesInBattle, EachDrawOfASurvivalLaneSendsItsVehiclesAtTheLanesHeight) {
    MainScene& scene = battle(1, 5);
    for (int lane : {1, 2}) {
        // Each lane adds its base to the main lane's heights. In lane 2 a single car stands at 140
        // + 60 = 200, and the pair at 230 and 190.
        const float y = lane == 1 ? 70 : 140;
        struct Case {
            std::vector<int> draws;
            std::vector<std::string> classes;
            std::vector<Vec2> at; // empty: either side at y + 60
        };
        const Case cases[] = {
            {{0}, {"Car_Prop_Armature1"}, {{-300, y + 60}}},
            {{1}, {"Car_Prop_Armature2"}, {{800, y + 60}}},
            {{2}, {"Car_Prop_Armature3"}, {{800, y + 60}}},
            {{3}, {"Car_Armature2"}, {}},
            {{4}, {"Car_Armature3"}, {}},
            {{5}, {"Car_Armature4"}, {}},
            {{6}, {"Car_Armature5"}, {}},
            {{7}, {"Car_Armature6"}, {}},
            {{8}, {"Car_Armature7"}, {}},
            {{15, 16, 17}, {"Car_Armature3", "Car_Armature7"}, {{-150, y + 90}, {-450, y + 50}}},
        };
        for (const Case& c : cases)
            for (int r : c.draws) {
                SCOPED_TRACE("lane " + std::to_string(lane) + ", draw " + std::to_string(r));
                // Gives all three lanes a known small wait. Otherwise the wait left by the
                // previous draw could pass for a new one, or fail a lane that must stay at 1.
                scene.vehicleWaves.laneCooldown = {1, 1, 1};
                scene.vehicleWaves.laneSpawnFor(lane, r);
                const std::vector<Sent> s = sent(cars());
                ASSERT_EQ(s.size(), c.classes.size());
                for (std::size_t i = 0; i < s.size(); ++i) {
                    EXPECT_EQ(s[i].className, c.classes[i]);
                    if (c.at.empty()) {
                        EXPECT_TRUE(offEitherSide(s[i].x)) << s[i].x;
                        EXPECT_EQ(s[i].y, y + 60);
                    } else {
                        EXPECT_EQ(Vec2(s[i].x, s[i].y), c.at[i]);
                    }
                }
                // The vehicles wait in their own lane; the main lane is left alone.
                EXPECT_GT(scene.vehicleWaves.laneCooldown[static_cast<std::size_t>(lane)], 1);
                // 3 - lane is the other survival lane: 2 for lane 1 and 1 for lane 2.
                EXPECT_EQ(scene.vehicleWaves.laneCooldown[static_cast<std::size_t>(3 - lane)], 1);
                EXPECT_EQ(scene.vehicleWaves.laneCooldown[0], 1);
                clearField();
            }
        for (int r = 9; r <= 14; ++r) {
            SCOPED_TRACE("lane " + std::to_string(lane) + ", column draw " + std::to_string(r));
            scene.vehicleWaves.laneCooldown = {1, 1, 1};
            scene.vehicleWaves.laneSpawnFor(lane, r);
            const std::vector<Sent> s = sent(cars());
            ASSERT_EQ(s.size(), 8u);
            const float heights[] = {50, 80, 60, 90, 50, 80, 60, 90};
            for (std::size_t i = 0; i < 8; ++i)
                EXPECT_EQ(s[i].y, y + heights[i]);
            // Lane 1 waits 900 whichever lane sent the column.
            EXPECT_EQ(scene.vehicleWaves.laneCooldown[1], 900);
            // Lane 2 waits 500 after its own column, on top of the 900 set in lane 1. When lane 1
            // sent the column, lane 2's wait is not checked.
            if (lane == 2) {
                EXPECT_EQ(scene.vehicleWaves.laneCooldown[2], 500);
            }
            clearField();
        }
    }
}

} // namespace
