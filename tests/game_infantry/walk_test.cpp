// The rifleman as he is built, his walk in and where he stops.
#include "infantry_fixture.h"

#include "player/bars/BloodBar.h"

#include <set>

using namespace kestrel;

using InfantryWalk = InfantryFixture;

TEST_F(InfantryWalk, RiflemanTakesHisNumbersFromTheBattle) {
    for (int stage : {2, 3}) {
        SCOPED_TRACE(stage);
        MainScene& scene = battle(1, stage);
        const int wavesBefore = scene.waveRemaining;
        Ptr<Enemy_New1_Animation> e = Enemy_New1_Animation::create(-100, 300, 150);
        // Chapter 1 is gentle: 70 x (1 + 0.1 (stage - 1)) x 0.7 x 0.5, truncated.
        EXPECT_EQ(e->maxBlood, stage == 2 ? 26 : 29);
        EXPECT_EQ(e->hurtBlood, 0);
        EXPECT_EQ(e->attackPower, 1);
        EXPECT_EQ(e->speed, 4.0f);
        ASSERT_EQ(e->bodyWidth, 40);
        ASSERT_EQ(e->bodyHeight, 70);
        EXPECT_EQ(e->firePointX, 54);
        EXPECT_EQ(e->firePointY, 55);
        EXPECT_EQ(e->fireEffectType, 0);
        EXPECT_EQ(e->warnOffset, Vec2(-5, 34));
        EXPECT_EQ(e->pivot(), Vec2(0, 0));
        EXPECT_EQ(e->getParent(), &scene);
        EXPECT_TRUE(scene.enemies.contains(e.get()));
        EXPECT_EQ(scene.waveRemaining, wavesBefore + 1);
        EXPECT_EQ(e->mainCar.get(), scene.mainCar.get());

        Sprite* line = e->bulletLine.get();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getParent(), e.get());
        EXPECT_EQ(line->getPosition(), Vec2(34, 17));
        EXPECT_EQ(line->pivot(), Vec2(0, 1));
        EXPECT_EQ(line->getScaleY(), 0.5f);
        EXPECT_EQ(line->zOrder(), 999);
        EXPECT_FALSE(line->isVisible());
        EXPECT_EQ(e->warnSprite.get(), nullptr);

        ASSERT_TRUE(e->bloodBar);
        EXPECT_EQ(e->bloodBar->offsetX, 20);
        EXPECT_EQ(e->bloodBar->offsetY, 80);
        scene.removeFromParent();
    }
}

TEST_F(InfantryWalk, BodyBoxesAndHeadComeFromTheRig) {
    battle();
    Ptr<Enemy_New1_Animation> e = Enemy_New1_Animation::create(300, 400, 150);
    const Vec2 at = e->getPosition();
    ASSERT_EQ(at, Vec2(260, 150));

    const std::vector<Rect> boxes = e->getBoundingBox();
    ASSERT_EQ(boxes.size(), 4u); // legs, torso, head, arms with the rifle
    for (const Rect& b : boxes) {
        // Lower-left vertex first, and inside the soldier's box around the skeleton's origin.
        EXPECT_GT(b.size.width, 0);
        EXPECT_GT(b.size.height, 0);
        EXPECT_GE(b.minX(), -20);
        EXPECT_LE(b.maxX(), 20);
        EXPECT_GE(b.minY(), -35);
        EXPECT_LE(b.maxY(), 35);
    }

    const Rect head = e->getDeadlyBoundingBox();
    EXPECT_FLOAT_EQ(head.minX(), at.x + 9);
    EXPECT_FLOAT_EQ(head.minY(), at.y + 53.2f);
    EXPECT_FLOAT_EQ(head.size.width, 15.6f);
    EXPECT_FLOAT_EQ(head.size.height, 15.6f);
    EXPECT_FLOAT_EQ(e->getDeadlyPosition().x, at.x + 16.8f);
    EXPECT_FLOAT_EQ(e->getDeadlyPosition().y, at.y + 61);

    // Shots: the head, the chest, and the air beside his knees inside his box.
    EXPECT_EQ(e->hitAt(e->getDeadlyPosition()), EnemyHitPart::weakSpot);
    EXPECT_EQ(e->hitAt(at + Vec2(20, 40)), EnemyHitPart::body);
    EXPECT_EQ(e->hitAt(at + Vec2(38, 5)), EnemyHitPart::none);
    EXPECT_EQ(e->hitAt(at + Vec2(-2, 40)), EnemyHitPart::none);
}

struct WalkCase {
    int startX, stopLine, y;
    int framesToStop; // the frame of the move that passes stopX
    float stopsAt;    // x of the bottom-left corner from then on
};

TEST_F(InfantryWalk, WalksFourPointsAFrameAndStopsJustPastHisLine) {
    const WalkCase cases[] = {
        {-100, 300, 150, 101, 264}, // -140 + 4n > 260
        {-300, 420, 132, 181, 384}, // -340 + 4n > 380
        {-200, 267, 145, 117, 228}, // -240 + 4n > 227
        {300, 250, 223, 1, 264},    // spawned beyond his line: attacks on his first frame
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.stopLine);
        battle();
        Ptr<Enemy_New1_Animation> e = Enemy_New1_Animation::create(c.startX, c.stopLine, c.y);
        EXPECT_EQ(e->getPosition(), Vec2(static_cast<float>(c.startX - 40), static_cast<float>(c.y)));
        EXPECT_EQ(e->stopX, c.stopLine - 40);
        EXPECT_EQ(e->zOrder(), 480 - c.y);
        EXPECT_EQ(e->state, enemy_entering);

        ticks(c.framesToStop - 1);
        EXPECT_EQ(e->state, enemy_entering);
        EXPECT_FLOAT_EQ(e->getPosition().x, static_cast<float>(c.startX - 40 + 4 * (c.framesToStop - 1)));
        ticks(1);
        EXPECT_EQ(e->state, enemy_attacking);
        EXPECT_FLOAT_EQ(e->getPosition().x, c.stopsAt);
        ticks(30);
        EXPECT_FLOAT_EQ(e->getPosition().x, c.stopsAt);
        EXPECT_FLOAT_EQ(e->getPosition().y, static_cast<float>(c.y));
        EXPECT_FALSE(e->hasTimer("move"));
        EXPECT_TRUE(e->hasTimer("attack"));
        // He keeps his walk playing where he stands.
        EXPECT_EQ(e->movements()->getCurrentMovementName(), "run");
        EXPECT_TRUE(e->movements()->isPlaying());

        Sprite* warn = e->warnSprite.get();
        ASSERT_NE(warn, nullptr);
        EXPECT_EQ(warn->getParent(), e.get());
        EXPECT_EQ(warn->getPosition(), Vec2(-5, 34));
        EXPECT_EQ(warn->getScaleX(), 0.6f);
        EXPECT_EQ(warn->zOrder(), 100);
        EXPECT_EQ(warn->actionCount(), 1u);
        scene_->removeFromParent();
    }
}

TEST_F(InfantryWalk, AGroupStartsWalkingOutOfStep) {
    battle();
    // Each soldier draws his own start: at once, after 0.05 s, or at once and again after 0.1 s.
    std::vector<Ptr<Enemy_New1_Animation>> group;
    for (int i = 0; i < 12; ++i)
        group.push_back(Enemy_New1_Animation::create(-100, 420, 132 + i));
    ticks(7);
    std::set<int> phases;
    for (const auto& e : group) {
        EXPECT_EQ(e->movements()->getCurrentMovementName(), "run");
        EXPECT_TRUE(e->movements()->isPlaying());
        phases.insert(e->movements()->getCurrentFrame());
    }
    EXPECT_GE(phases.size(), 2u);
}
