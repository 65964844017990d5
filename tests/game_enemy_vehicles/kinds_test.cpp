// Each vehicle kind as it is created: its numbers from the battle's tables, where it starts, the
// pattern it drives and the wait it writes into its lane.
#include "vehicle_fixture.h"

#include "enemies/Car_Armature8.h"
#include "enemies/Car_Armature9.h"

#include <cstdlib>
#include <map>
#include <set>
#include <string>

using namespace kestrel;
using P = Car_Armature::Pattern;

namespace {

// One row describes one class at one starting point. Rows repeat a class when another start gives
// other results: Car_Armature3 takes move3 with a wait of 300 from x -150, but move6 or move1 from
// x -300. A start that may take several patterns lists them all in cooldowns, and the test then
// draws until it has met each one.
struct KindCase {
    const char* className;
    Vec2 start;
    int lane;
    int bodyBoxList;
    int healthEntry;
    float speed;
    std::map<P, int> cooldowns; // every pattern the start may take, with the wait it writes
    int cooldownLane;           // the lane written (the convoy bike's is always 0)
    float barAbove;             // the health bar sits this far over the top
};

// Health entry e of the fake battle's table is 100 + 10 e; list i holds one box at x = i.
const KindCase kKinds[] = {
    {"Car_Prop_Armature1", {-300, 60}, 1, 6, 7, 5, {{P::baseMove2, 200}}, 1, 10},
    {"Car_Prop_Armature2", {800, 60}, 2, 12, 13, -3, {{P::baseMove1, 350}}, 2, 10},
    {"Car_Prop_Armature3", {800, 60}, 0, 12, 13, -3, {{P::baseMove1, 350}}, 0, 10},
    {"Car_Armature2", {-300, 60}, 1, 32, 4, 4, {{P::move6, 250}, {P::move1, 400}}, 1, 10},
    {"Car_Armature2", {800, 60}, 2, 32, 4, -3.6f, {{P::move2, 250}, {P::baseMove1, 280}}, 2, 10},
    {"Car_Armature3", {-150, 90}, 0, 4, 5, 4, {{P::move3, 300}}, 0, 10},
    {"Car_Armature3", {-300, 60}, 0, 4, 5, 4, {{P::move6, 250}, {P::move1, 400}}, 0, 10},
    {"Car_Armature3", {800, 60}, 0, 4, 5, -3.6f, {{P::move2, 250}, {P::baseMove1, 280}}, 0, 10},
    {"Car_Armature4", {-380, 50}, 1, 5, 6, 4, {{P::move5, 500}}, 1, 10},
    {"Car_Armature4", {800, 60}, 1, 5, 6, -3.6f, {{P::move2, 250}, {P::baseMove1, 280}}, 1, 10},
    {"Car_Armature5", {-1900, 80}, 2, 7, 8, 4, {{P::move5, 500}}, 2, 10},
    {"Car_Armature5", {800, 60}, 2, 7, 8, -3.6f, {{P::move2, 250}, {P::baseMove1, 280}}, 2, 10},
    {"Car_Armature6", {-300, 60}, 0, 8, 9, 4, {{P::move6, 400}, {P::move1, 400}}, 0, 10},
    {"Car_Armature6", {800, 60}, 0, 8, 9, -3.6f, {{P::move2, 250}, {P::baseMove1, 366}}, 0, 10},
    {"Car_Armature7", {-450, 50}, 1, 12, 13, 4, {{P::move4, 300}}, 1, 10},
    {"Car_Armature7", {-300, 60}, 1, 12, 13, 4, {{P::move3, 300}}, 1, 10},
    {"Car_Armature7", {800, 60}, 1, 12, 13, -3.6f, {{P::move2, 250}, {P::baseMove1, 280}}, 1, 10},
    {"Car_Armature8", {800, 60}, 2, 25, 3, -2.4f, {{P::move2, 350}}, 2, 0},
    {"Car_Armature9", {800, 50}, 2, 31, 13, -1.2f, {{P::baseMove1, 1100}}, 0, 10},
    {"Car_Armature9", {900, 90}, 0, 31, 13, -1.2f, {{P::baseMove1, 1100}}, 0, 10},
    {"Car_Armature9", {1000, 45}, 3, 31, 13, -1.2f, {{P::move2, 750}}, 0, 10},
};

using VehicleKinds = FakeFieldFixture;

// Respawns each row's vehicle under successive seeds, checking the fixed numbers every time and
// collecting the pattern drawn, until all the patterns of that row have turned up.
TEST_F(VehicleKinds, EachKindTakesItsNumbersStartAndLaneWait) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(std::string(k.className) + " at x " + std::to_string(static_cast<int>(k.start.x)));
        std::set<P> seen;
        // A row with a single pattern ends after one spawn, while a row with two goes on until
        // both were drawn. The cap of 64 keeps a pattern that never comes up from looping forever;
        // the size check after the loop reports it instead.
        for (long seed = 1; seed <= 64 && seen.size() < k.cooldowns.size(); ++seed) {
            srand48(seed);
            Ptr<Car_Armature> car = spawnCar(k.className, k.start.x, k.start.y, k.lane);
            ASSERT_TRUE(car);
            EXPECT_EQ(car->className(), k.className);
            // Entry 7 of the fake table gives the first row's truck 170 health, so reading a
            // neighbouring entry would be off by 10.
            EXPECT_EQ(car->maxBlood, 100 + 10 * k.healthEntry);
            EXPECT_EQ(car->hurtBlood, 0);
            const std::vector<Rect> boxes = car->getBoundingBox();
            ASSERT_EQ(boxes.size(), 1u);
            // The x of the box names the list it came from: 6 means list 6. The box also comes
            // back unshifted by the vehicle's position, since this holds for starts at -300 and
            // 800 alike.
            EXPECT_EQ(boxes[0].origin.x, static_cast<float>(k.bodyBoxList));
            EXPECT_EQ(car->getPosition(), k.start);
            EXPECT_EQ(car->pivot(), Vec2(0, 0));
            // The order falls as y rises: 420 for a vehicle at y 60, 390 for one at y 90.
            EXPECT_EQ(car->zOrder(), static_cast<int>(480 - k.start.y));
            EXPECT_EQ(car->baseY, static_cast<int>(k.start.y));
            EXPECT_EQ(car->speed, k.speed);
            EXPECT_EQ(car->state, enemy_entering);
            EXPECT_EQ(car->animation->getCurrentMovementName(), "run");
            ASSERT_TRUE(car->bloodBar);
            EXPECT_EQ(car->bloodBar->offsetX, car->bodyWidth / 2);
            EXPECT_EQ(car->bloodBar->offsetY, car->bodyHeight + k.barAbove);
            EXPECT_FALSE(car->bloodBar->isVisible());
            EXPECT_TRUE(listed(car.get()));
            // The random fields lie in their ranges.
            EXPECT_GE(car->restFrames, 0);
            // The upper bounds are exclusive: restFrames runs from 0 to 99, brakeX from 100 to
            // 299, swayCount from 0 to 399.
            EXPECT_LT(car->restFrames, 100);
            EXPECT_GE(car->brakeX, 100);
            EXPECT_LT(car->brakeX, 300);
            EXPECT_GE(car->swayCount, 0);
            EXPECT_LT(car->swayCount, 400);

            // A pattern absent from the row stops the whole test and prints its name; without that
            // stop, the wait would be read through the end iterator further down.
            const auto it = k.cooldowns.find(car->pattern());
            ASSERT_NE(it, k.cooldowns.end()) << Car_Armature::patternName(car->pattern());
            seen.insert(car->pattern());
            // A pattern's name doubles as the key of the timer that drives it, so the timer must
            // exist as soon as the vehicle is created.
            EXPECT_TRUE(car->hasTimer(Car_Armature::patternName(car->pattern())));
            ASSERT_FALSE(battle->cooldownWrites.empty());
            // The log is not cleared between spawns, so the entry to look at is the last one. The
            // first truck must leave (1, 200) there; a convoy bike spawned in lane 2 must leave
            // lane 0 with its 1100.
            EXPECT_EQ(battle->cooldownWrites.back(), std::make_pair(k.cooldownLane, it->second));
            car->removeSelf();
        }
        // Patterns outside the row were already rejected above, so seen is a subset of the allowed
        // ones and equal sizes mean equal sets.
        EXPECT_EQ(seen.size(), k.cooldowns.size()) << "a start that never came in 64 draws";
    }
}

// Kinds without a weak spot report a box of zero size, and aiming falls back on the body. The two
// bikes give a real box measured from the middle of the body.
TEST_F(VehicleKinds, OnlyTheMotorbikesHaveWeakSpots) {
    for (const char* name :
         {"Car_Prop_Armature1", "Car_Prop_Armature2", "Car_Prop_Armature3", "Car_Armature2", "Car_Armature3",
          "Car_Armature4", "Car_Armature5", "Car_Armature6", "Car_Armature7"}) {
        SCOPED_TRACE(name);
        Ptr<Car_Armature> car = spawnCar(name, 800, 60, 0);
        const Rect weak = car->getDeadlyBoundingBox();
        EXPECT_EQ(weak.size.width, 0);
        EXPECT_EQ(weak.size.height, 0);
        // Aim assist snaps to the middle of the content box.
        EXPECT_EQ(car->getDeadlyPosition(), Vec2(800 + car->bodyWidth / 2, 60 + car->bodyHeight / 2));
        // A shot at the origin of the empty weak spot is no weak-spot hit.
        EXPECT_NE(car->hitAt(weak.origin), EnemyHitPart::weakSpot);
    }
    Ptr<Car_Armature> bike = spawnCar("Car_Armature8", 800, 60, 0);
    const float w = bike->bodyWidth, h = bike->bodyHeight;
    EXPECT_EQ(bike->getDeadlyBoundingBox(), Rect(800 + w / 2 - 16, 60 + h / 2, 14, 14));
    // The aim point is the centre of the 14 x 14 box: -16 + 7 = -9 across and 0 + 7 = 7 up from
    // the middle of the body.
    EXPECT_EQ(bike->getDeadlyPosition(), Vec2(800 + w / 2 - 9, 60 + h / 2 + 7));
    EXPECT_EQ(bike->hitAt({800 + w / 2 - 9, 60 + h / 2 + 7}), EnemyHitPart::weakSpot);
    Ptr<Car_Armature> convoy = spawnCar("Car_Armature9", 900, 45, 0);
    const float cw = convoy->bodyWidth, ch = convoy->bodyHeight;
    EXPECT_EQ(convoy->getDeadlyBoundingBox(), Rect(900 + cw / 2 - 2, 45 + ch / 2 + 21, 17, 16));
    // Again the centre of the box: -2 + 17 / 2 = 6.5 across and 21 + 16 / 2 = 29 up.
    EXPECT_EQ(convoy->getDeadlyPosition(), Vec2(900 + cw / 2 + 6.5f, 45 + ch / 2 + 29));
}

TEST_F(VehicleKinds, MissionMarkersGoOnTheVehiclesTheMissionCounts) {
    struct Case {
        int mission;
        std::set<std::string> marked;
    };
    const std::set<std::string> all = {"Car_Prop_Armature1", "Car_Prop_Armature2", "Car_Prop_Armature3",
                                       "Car_Armature2",      "Car_Armature3",      "Car_Armature4",
                                       "Car_Armature5",      "Car_Armature6",      "Car_Armature7",
                                       "Car_Armature8",      "Car_Armature9"};
    const Case cases[] = {
        {2, all},
        {10, all},
        {3, {"Car_Prop_Armature1"}},
        {6, {"Car_Armature8"}},
        {5, {"Car_Armature9"}},
        {1, {}},
        {4, {}},
        {7, {}},
    };
    for (const Case& c : cases) {
        // The mission has to be set before the spawn, because the marker is looked for straight
        // after creation, with no frame run in between.
        battle->mission = c.mission;
        for (const std::string& name : all) {
            SCOPED_TRACE("mission " + std::to_string(c.mission) + ", " + name);
            Ptr<Car_Armature> car = spawnCar(name, 800, 60, 0);
            EXPECT_EQ(picturesIn(*car, "tishi/renwuWarn0.png"), c.marked.count(name) ? 1 : 0);
            car->removeSelf();
        }
    }
}

// Each 100 points of x beyond 800 adds one, and the row at y 45 or 50 adds five to that: (1100,
// 50) gives 3 + 5 = 8, (1100, 90) gives 3. The small differences of y within a row do not matter.
TEST_F(VehicleKinds, TheConvoyNumberComesFromThePlaceInTheConvoy) {
    const struct {
        Vec2 at;
        int number;
    } cases[] = {{{800, 45}, 5},  {{800, 50}, 5},  {{800, 85}, 0},  {{800, 90}, 0},
                 {{900, 50}, 6},  {{900, 90}, 1},  {{1000, 45}, 7}, {{1000, 85}, 2},
                 {{1100, 50}, 8}, {{1100, 90}, 3}, {{1200, 45}, 9}, {{1200, 85}, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(Car_Armature9::convoyNumber(c.at), c.number) << c.at.x << ", " << c.at.y;
}

TEST_F(VehicleKinds, AConvoyBikeFliesItsNumberAndWearsItsPicture) {
    Ptr<Car_Armature> plain = spawnCar("Car_Armature9", 1100, 45, 0);
    Ptr<Car_Armature> dressed = spawnCar("Car_Armature9", 1100, 85, 3);
    Bone* body = dressed->getBone("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getDisplayName(1), "motuo3_0.png");
    EXPECT_EQ(body->getDisplayIndex(), 1);
    EXPECT_NE(plain->getBone("body")->getDisplayIndex(), 1);
    // The flag at (-48, 26), its number at (22.5, 26.5) over it.
    Sprite* flag = nullptr;
    // The flag is recognised by its position alone; the cast passes over children that are not
    // sprites.
    for (const auto& c : plain->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->getPosition() == Vec2(-48, 26)) flag = s;
    ASSERT_NE(flag, nullptr);
    ASSERT_EQ(flag->getChildren().size(), 1u);
    EXPECT_EQ(flag->getChildren()[0]->getPosition(), Vec2(22.5f, 26.5f));
    EXPECT_EQ(flag->getChildren()[0]->zOrder(), 99);
    tick(2);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the rest of the picture name open. The number's prefix below holds the 8 that x
    // 1100 and y 45 give.
    EXPECT_EQ(flag->getPictureName().rfind("tishi/qi", 0), 0u) << flag->getPictureName();
    auto* number = dynamic_cast<Sprite*>(flag->getChildren()[0].get());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getPictureName().rfind("tishi/qi8_", 0), 0u) << number->getPictureName();
    // Within a second it bobs and spins its wheels.
    tick(61);
    ASSERT_NE(plain->getBone("wheel1"), nullptr);
    EXPECT_GE(plain->getBone("wheel1")->actionCount(), 1u);
    EXPECT_GE(plain->getBone("wheel2")->actionCount(), 1u);
}

} // namespace
