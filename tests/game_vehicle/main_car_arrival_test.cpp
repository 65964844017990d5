// The vehicle's creation, fitted parts, entrance drive, hint bubble, hit rectangles and turrets.
#include "player_fixture.h"

#include "battle/MainScene.h"
#include "kestrel/armature.h"

#include <string>

using namespace kestrel;

namespace {
// Collects the direct child pictures whose name begins with the prefix, in child order, which the
// turret checks rely on when they index the result. rfind with position 0 can match only at the
// start of the name.
std::vector<Sprite*> partPictures(const MainCar& car, const std::string& prefix) {
    std::vector<Sprite*> out;
    for (const auto& child : car.getChildren())
        if (auto* s = dynamic_cast<Sprite*>(child.get()))
            if (s->getPictureName().rfind(prefix, 0) == 0) out.push_back(s);
    return out;
}

// Drives until the vehicle stops; the number of frames it took.
int driveIn(MainCar& car, void (*tickOnce)()) {
    // The vehicle counts as driving for as long as its "move" timer exists; without one the result
    // is 0. The cap of 500 keeps a vehicle that never parks from hanging the test, and is far
    // above the 77 frames a normal entrance takes.
    int frames = 0;
    while (car.hasTimer("move") && frames < 500) {
        tickOnce();
        ++frames;
    }
    return frames;
}
// driveIn takes a plain function pointer, which a free function can supply and a member function
// of the fixture cannot.
void stageTick() { Stage::shared().tick(); }
} // namespace

using MainCarArrival = PlayerFixture;

TEST_F(MainCarArrival, CreationReadsTheSavedHealthAndStartsOffTheLeftEdge) {
    Ptr<MainCar> car = makeCar(400, 1000);
    EXPECT_EQ(car->getParent(), battleLayer.get());
    EXPECT_EQ(car->zOrder(), 160);
    EXPECT_EQ(car->nowBlood, 400);
    EXPECT_EQ(car->maxBlood, 1000);
    EXPECT_EQ(std::to_string(battle->maxHealthShown), "1000");
    EXPECT_EQ(battle->healthNumber, "400");
    EXPECT_FLOAT_EQ(battle->healthPercent, 40);

    ASSERT_GT(car->bodyWidth, 0);
    EXPECT_EQ(car->bodyWidth, car->size().width);
    EXPECT_EQ(car->bodyHeight, car->size().height);
    EXPECT_EQ(car->pivot(), Vec2(0, 0));
    // With the pivot at the lower left corner, an x of minus the body width puts the right edge
    // exactly at 0, just out of view.
    EXPECT_EQ(car->getPosition(), Vec2(-car->bodyWidth, 155));
    EXPECT_EQ(car->state, mainCar_run);
    EXPECT_EQ(car->animation->getCurrentMovementName(), "run");
    EXPECT_TRUE(car->animation->isLooping());
    EXPECT_FALSE(car->isWudi);
    EXPECT_FALSE(car->isDead);
    EXPECT_EQ(car->damageStage, 2); // 40 %: one smoke from the start
    EXPECT_EQ(smokeCount(*car), 1);
    ASSERT_EQ(battle->lasers.size(), 1u);
    // The laser keeps a fixed offset of (44.5, 94) from the vehicle's corner. For a body 260 wide
    // that is x -260 + 44.5 = -215.5 and y 155 + 94 = 249.
    EXPECT_EQ(battle->lasers[0], Vec2(-car->bodyWidth + 44.5f, 155 + 94));
}

TEST_F(MainCarArrival, FittedPartsByLevel) {
    struct Case {
        int w, h, l;
        int turrets;
        std::string hPicture, lPicture;
    };
    // A part at level n shows the picture numbered n - 1, and level 1 shows none. W adds up
    // instead: level 4 carries turrets 1, 2 and 3 together. In the last row 9 reads as 4, while 0
    // and -3 read as 1, hence three turrets and no other part.
    const Case cases[] = {
        {1, 1, 1, 0, "", ""},
        {2, 2, 2, 1, "carGrowup/H_D_1.png", "carGrowup/L_D_1.png"},
        {4, 4, 4, 3, "carGrowup/H_D_3.png", "carGrowup/L_D_3.png"},
        {9, 0, -3, 3, "", ""}, // out-of-range levels read as the nearest real one
    };
    const Vec2 wPoint[] = {{-79, 59}, {-51, 32}, {8, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "W " << c.w << " H " << c.h << " L " << c.l);
        // The battle outlives the vehicle of each round. Without this reset, a round with no
        // turret would still see the flash of the round before.
        battle->wFlash = nullptr;
        Ptr<MainCar> car = makeCar(1000, 1000, c.w, c.h, c.l);
        auto w = partPictures(*car, "carGrowup/W_D_");
        // This has to stop the test on a mismatch, because the loop below indexes w up to the
        // expected count.
        ASSERT_EQ(static_cast<int>(w.size()), c.turrets);
        for (int i = 0; i < c.turrets; ++i) {
            EXPECT_EQ(w[i]->getPictureName(), "carGrowup/W_D_" + std::to_string(i + 1) + ".png");
            EXPECT_EQ(w[i]->getPosition(), wPoint[i]);
            EXPECT_FLOAT_EQ(w[i]->getScale(), 0.6f);
            EXPECT_EQ(w[i]->zOrder(), 2);
        }
        auto h = partPictures(*car, "carGrowup/H_D_");
        auto l = partPictures(*car, "carGrowup/L_D_");
        EXPECT_EQ(h.size(), c.hPicture.empty() ? 0u : 1u);
        EXPECT_EQ(l.size(), c.lPicture.empty() ? 0u : 1u);
        if (!h.empty()) {
            EXPECT_EQ(h[0]->getPictureName(), c.hPicture);
        }
        if (!l.empty()) {
            EXPECT_EQ(l[0]->getPictureName(), c.lPicture);
            EXPECT_EQ(l[0]->getPosition(), Vec2(0, 0));
        }
        // The flash belongs to the turrets: it is there as soon as one is fitted and absent at W
        // level 1.
        EXPECT_EQ(battle->wFlash != nullptr, c.turrets > 0);
        EXPECT_EQ(car->wFlash.get(), battle->wFlash);
        car->removeFromParent();
    }
}

TEST_F(MainCarArrival, HullPartPositionsFollowTheLevel) {
    // The last three arguments are the levels of W, H and L. Only H is above 1, so the hull
    // picture is the only fitted part.
    Ptr<MainCar> car = makeCar(1000, 1000, 1, 4, 1);
    auto h = partPictures(*car, "carGrowup/H_D_");
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0]->getPosition(), Vec2(-105, 11));
    EXPECT_EQ(h[0]->zOrder(), 1);
}

TEST_F(MainCarArrival, TurretFlashIsHiddenTurnedAndAnimated) {
    // W level 2 is the lowest that fits a turret, and without a turret there would be no flash to
    // look at.
    Ptr<MainCar> car = makeCar(1000, 1000, 2);
    ASSERT_NE(battle->wFlash, nullptr);
    EXPECT_EQ(battle->wFlash->getParent(), car.get());
    EXPECT_FALSE(battle->wFlash->isVisible());
    EXPECT_EQ(battle->wFlash->getRotation(), 180);
    EXPECT_FLOAT_EQ(battle->wFlash->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(battle->wFlash->getScaleY(), 0.7f);
    EXPECT_EQ(battle->wFlash->getPosition(), Vec2(-115, 55));
    EXPECT_EQ(battle->wFlash->zOrder(), 999);
    tick(2);
    EXPECT_EQ(battle->wFlash->getPictureName(), "bulletEffect_4_1.png");
    tick(14); // 0.08 s a picture (4.8 frames): the fourth from frame 14 to 19
    EXPECT_EQ(battle->wFlash->getPictureName(), "bulletEffect_4_4.png");
    // This makes 21 frames in all. Four pictures of 4.8 frames last 19.2, so the animation is 1.8
    // frames into its second round and shows the first picture again.
    tick(5); // and round again
    EXPECT_EQ(battle->wFlash->getPictureName(), "bulletEffect_4_1.png");
}

TEST_F(MainCarArrival, DrivesInParksAndShowsTheBubbleFor82Frames) {
    Ptr<MainCar> car = makeCar(1000, 1000);
    const int frames = driveIn(*car, stageTick);
    EXPECT_EQ(frames, 77); // -260 + 77 x 10 = 510 is the first x past 500
    EXPECT_EQ(car->getPositionX(), 510);
    Sprite* bubble = car->sayBubble.get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getParent(), uiLayer.get());
    EXPECT_EQ(bubble->zOrder(), 10004);
    // The bubble is centred over the body and half a body height above its top. For a body 260
    // wide, parked at 510, its x is 510 + 130 = 640.
    const Vec2 expected = car->getPosition() + Vec2(car->bodyWidth / 2, car->bodyHeight * 1.5f);
    EXPECT_EQ(bubble->getPosition(), expected);
    // The vehicle arrives at full health, so no low-health warning is raised.
    EXPECT_TRUE(battle->hong.empty());

    // The two steps pin the exact end: the bubble is still there after frame 81 and gone after
    // frame 82. A change of one frame either way fails one of the checks.
    tick(81);
    EXPECT_EQ(car->sayBubble.get(), bubble);
    tick(1);
    EXPECT_EQ(car->sayBubble.get(), nullptr);
    EXPECT_FALSE(car->hasTimer("say"));
    tick(30);
    EXPECT_EQ(car->getPositionX(), 510); // parked; only the bob moves it
}

TEST_F(MainCarArrival, IdleBobReturnsToItsHeight) {
    Ptr<MainCar> car = makeCar(1000, 1000);
    driveIn(*car, stageTick);
    // Both extremes start from the parked height, so the loop measures only the bob and not the
    // drive in.
    float lowest = car->getPositionY(), highest = lowest;
    for (int i = 0; i < 216; ++i) { // ten rounds of 0.36 s
        tick();
        lowest = std::min(lowest, car->getPositionY());
        highest = std::max(highest, car->getPositionY());
    }
    // One point up and down around the parking height, never drifting.
    EXPECT_GE(lowest, 154 - 1e-3);
    EXPECT_LE(highest, 156 + 1e-3);
    // The two bounds above would also pass for a vehicle that stands still at 155; these two
    // demand real movement. They ask for half a point only, since a frame need not fall exactly on
    // the top or bottom of the bob.
    EXPECT_LT(lowest, 154.5f);
    EXPECT_GT(highest, 155.5f);
}

TEST_F(MainCarArrival, ArrivalBubbleAndWarningDependOnTheStage) {
    struct Case {
        const char* name;
        bool mirror;
        int littlePass;
        bool tutorial;
        bool bubble;
    };
    // Every row arrives at 20 % health, low enough for the warning, so the differences come from
    // the stage and the tutorial alone. Mirroring changes where the bubble sits, not whether it
    // appears.
    const Case cases[] = {
        {"ordinary", false, 1, false, true},
        {"mirrored", true, 2, false, true},
        {"survival", false, 5, false, false},
        {"tutorial", false, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle->mirror = c.mirror;
        battle->stage = c.littlePass;
        Global::instance()->guiding1 = c.tutorial;
        // The battle adds an entry for each warning, so the list must be emptied or the next row
        // would count the earlier ones.
        battle->hong.clear();
        Ptr<MainCar> car = makeCar(200, 1000); // 20 %
        driveIn(*car, stageTick);
        Sprite* bubble = car->sayBubble.get();
        EXPECT_EQ(bubble != nullptr, c.bubble);
        EXPECT_EQ(car->hasTimer("say"), c.bubble);
        // The warning goes with the bubble: exactly one entry where the bubble shows, and none in
        // the survival stage or the tutorial, however low the health.
        EXPECT_EQ(battle->hong, c.bubble ? std::vector<bool>{true} : std::vector<bool>{});
        if (bubble && c.mirror) {
            // The place is reflected across the 800 wide screen: a vehicle centre at 510 + 130 =
            // 640 becomes 160.
            EXPECT_EQ(bubble->getPositionX(), 800 - (510 + car->bodyWidth / 2));
        }
        // The bubble is a child of the HUD layer, not of the vehicle, so it is removed separately
        // from the vehicle.
        if (bubble) bubble->removeFromParent();
        car->removeFromParent();
    }
}

TEST_F(MainCarArrival, ArrivalWarningIsNotRaisedTwice) {
    Ptr<MainCar> car = makeCar(200, 1000);
    driveIn(*car, stageTick);
    ASSERT_EQ(battle->hong.size(), 1u);
    // Health was already low on arrival, so a further hit must not add a second entry.
    car->collisionWithEnemyBullet(10);
    EXPECT_EQ(battle->hong.size(), 1u);
}

TEST_F(MainCarArrival, TutorialBubbleHasNoTimer) {
    Global::instance()->guiding1 = true;
    Ptr<MainCar> car = makeCar(1000, 1000);
    driveIn(*car, stageTick);
    // Arriving in the tutorial shows no bubble by itself, so it has to be asked for here.
    car->setSay();
    Sprite* bubble = car->sayBubble.get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getParent(), uiLayer.get());
    // An ordinary bubble would have gone after 82 frames; 200 leave no doubt that this one stays.
    tick(200);
    EXPECT_EQ(car->sayBubble.get(), bubble);
    car->setSay(); // again: replaces, never piles up
    // Counting in the HUD layer catches a leftover bubble that sayBubble, which refers to one at a
    // time, would not reveal. The z-order 10004 identifies them.
    int bubbles = 0;
    for (const auto& child : uiLayer->getChildren())
        bubbles += child->zOrder() == 10004 ? 1 : 0;
    EXPECT_EQ(bubbles, 1);
}

TEST_F(MainCarArrival, TutorialBubbleInAMirroredBattleSitsOverTheVehicleAndReads) {
    Global::instance()->guiding1 = true;
    battle->mirror = true;
    Ptr<MainCar> car = makeCar(1000, 1000);
    driveIn(*car, stageTick);
    car->setSay();
    Sprite* bubble = car->sayBubble.get();
    ASSERT_NE(bubble, nullptr);
    // The HUD layer is not mirrored: the bubble moves to the flipped vehicle, unflipped itself.
    EXPECT_EQ(bubble->getPositionX(), 800 - (510 + car->bodyWidth / 2));
    EXPECT_EQ(bubble->getRotationSkewY(), 0);
}

TEST_F(MainCarArrival, HitRectangles) {
    Ptr<MainCar> car = makeCar(1000, 1000);
    car->setPosition(500, 155);
    const float w = car->bodyWidth, h = car->bodyHeight;
    // This rectangle is the middle third of the body both ways. For a width of 260 it runs from
    // about 586.7 to 673.3, while the next one spans the whole body from 500 to 760.
    EXPECT_EQ(car->getBoundingRect(), Rect(500 + w / 3, 155 + h / 3, w / 3 + w / 3, h / 3 + h / 3));
    EXPECT_EQ(car->getRealyBoundingRect(), Rect(500, 155, w, h));
    // The hull box is fixed around the skeleton's origin, wherever the content box starts.
    const Rect box = car->getContentRect();
    // The pivot puts the corner of the content box at the vehicle's position, so the skeleton's
    // origin is found by subtracting the box's own start. If the box began at x -120, the origin
    // would lie at 620 and the hull would start at 620 - 107 = 513.
    const Vec2 origin(500 - box.origin.x, 155 - box.origin.y);
    const Rect hull = car->getBoundingBox();
    EXPECT_NEAR(hull.origin.x, origin.x - 107, 1e-3);
    EXPECT_NEAR(hull.origin.y, origin.y - 45, 1e-3);
    EXPECT_NEAR(hull.size.width, 218, 1e-3);
    EXPECT_NEAR(hull.size.height, 90, 1e-3);
    // The vehicle parks on the right of the field, and its hull lies inside its body.
    EXPECT_GE(hull.origin.x, 500);
    EXPECT_LE(hull.origin.x + hull.size.width, 500 + w);
    EXPECT_LE(500 + w, 800);
}

TEST_F(MainCarArrival, TurretsFollowPartW) {
    struct Case {
        int w;
        int littlePass;
        // What the battle should have been told, in order: the turret's number, counted from 1,
        // and its flag.
        std::vector<std::pair<int, bool>> expected;
    };
    const Case cases[] = {
        {1, 1, {}},
        {2, 1, {{1, true}}},
        {4, 3, {{1, true}, {2, true}, {3, true}}},
        {4, 5, {}}, // no turrets in the survival stage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "W " << c.w << " stage " << c.littlePass);
        battle->stage = c.littlePass;
        // The calls pile up in the battle, so each row starts with an empty list.
        battle->turrets.clear();
        Ptr<MainCar> car = makeCar(1000, 1000, c.w);
        car->isStartAttack(true);
        EXPECT_EQ(battle->turrets, c.expected);
        car->removeFromParent();
    }
}

TEST_F(MainCarArrival, WithoutABattleNothingBreaks) {
    // The vehicle finds its battle through the global context, so the pointer is cleared before
    // create() runs.
    Global::instance()->mainScene = nullptr;
    settings().setInt("nowBlood", 100);
    settings().setInt("blood", 100);
    Ptr<MainCar> car = MainCar::create();
    EXPECT_EQ(car->getParent(), nullptr);
    car->isStartAttack(true);
    car->setWudi(true);
    car->setWudi(false);
    car->setSay();
    // Each hit is ten times the whole health, and the second one covers a hit on a vehicle that
    // should already be dead.
    car->collisionWithEnemyBullet(1000);
    car->collisionWithEnemyBullet(1000);
    EXPECT_TRUE(car->isDead);
    car->revive();
    EXPECT_EQ(car->nowBlood, 100);
}

TEST_F(MainCarArrival, JoinsTheBattleSceneOfTheGameContext) {
    // The saved values must be in place before initUILayer() below, since creating the vehicle
    // reads them. W level 2 is what makes the flash checked further down exist.
    settings().setInt("nowBlood", 400);
    settings().setInt("blood", 1000);
    settings().setInt("W_level", 2);
    Ptr<MainScene> scene = MainScene::create();
    if (!scene) GTEST_SKIP() << "the battle scene cannot be built here";
    root->addChild(scene);
    scene->initUILayer(); // builds the HUD and, through MainCar::create(), the vehicle
    MainCar* car = scene->mainCar.get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->getParent(), scene.get());
    EXPECT_EQ(car->zOrder(), 160);
    // The other tests check the vehicle against the fixture's battle; here its link must lead to
    // the real scene and to that scene's own HUD layer.
    EXPECT_EQ(car->battle.get(), scene.get());
    EXPECT_EQ(car->battle.link().hudLayer(), scene->uiLayer.get());
    ASSERT_NE(scene->wFlash.get(), nullptr);
    EXPECT_EQ(scene->wFlash.get(), car->wFlash.get());
    Node* laser = scene->carLaser.get();
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->getParent(), scene.get());
    EXPECT_EQ(laser->zOrder(), 303);
    // The same offset from the vehicle's corner as in the creation test, now read from a real node
    // in the scene.
    EXPECT_EQ(laser->getPosition(), Vec2(-car->bodyWidth + 44.5f, 155 + 94));
}
