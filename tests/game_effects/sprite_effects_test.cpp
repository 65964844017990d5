// The frame-animation effects and the red flash: where they appear and on which frame they go.
#include "effects_fixture.h"

#include "player/effects/BloodLayer.h"
#include "player/effects/CollisionEffect.h"
#include "player/effects/MainCarHurtEffect.h"

#include <cstdlib>

namespace effects_test {
namespace {

class SpriteEffects : public EffectsTest {
protected:
    // The node is still in its parent after `before` frames and gone one frame later.
    static void expectLifetime(Node* node, int before) {
        ticks(before);
        EXPECT_NE(node->getParent(), nullptr) << "gone too early";
        ticks(1);
        EXPECT_EQ(node->getParent(), nullptr) << "still there on frame " << before + 1;
    }
};

TEST_F(SpriteEffects, CollisionSparkPlaysItsSixFramesOnTheVehicleThenGoes) {
    Ptr<MainCar> car = addVehicle();
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        Ptr<CollisionEffect> spark = CollisionEffect::create({-166, 45}, flip);
        ASSERT_TRUE(spark);
        EXPECT_EQ(spark->getParent(), car.get());
        EXPECT_EQ(spark->zOrder(), 998);
        EXPECT_EQ(spark->getPosition(), Vec2(-166, 45));
        EXPECT_FLOAT_EQ(spark->getRotationSkewY(), flip ? 180 : 0);
        ticks(30);
        EXPECT_EQ(spark->getPictureName(), "ctx5.png"); // the last frame shows from 0.5 s
        expectLifetime(spark, 5);                       // 6 frames of 0.1 s
    }
}

TEST_F(SpriteEffects, HurtMarkLivesTwentyFramesWhateverItsAnimation) {
    Ptr<MainCar> car = addVehicle();
    Ptr<MainCarHurtEffect> mark = MainCarHurtEffect::create();
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->getParent(), battle.get());
    EXPECT_FLOAT_EQ(mark->getScale(), 0.3f);
    expectLifetime(mark, 19); // its frames would run 30

    // Without its frames the count alone decides.
    FrameSheets::shared().removeAll();
    Ptr<MainCarHurtEffect> bare = MainCarHurtEffect::create();
    expectLifetime(bare, 19);
}

TEST_F(SpriteEffects, HurtMarksLandOnTurretOrHullAtTheVehiclesDepth) {
    Ptr<MainCar> car = addVehicle();
    car->setPosition(480, 150);
    srand48(7);
    int highUp = 0, farRight = 0;
    for (int i = 0; i < 300; ++i) {
        Ptr<MainCarHurtEffect> mark = MainCarHurtEffect::create();
        Vec2 d = mark->getPosition() - car->getPosition();
        EXPECT_EQ(mark->zOrder(), 480 - 150);
        bool onTurret = d.x >= 0 && d.x < 182 && d.y >= 78 && d.y < 116;
        bool onHull = d.x >= 0 && d.x < 260 && d.y >= 20 && d.y < 80;
        EXPECT_TRUE(onTurret || onHull) << d.x << ", " << d.y;
        highUp += d.y >= 80;    // only the turret reaches up there
        farRight += d.x >= 182; // only the hull reaches out there
    }
    // One in three on the turret, 36 of its 38 rows above the hull.
    EXPECT_GT(highUp, 60);
    EXPECT_LT(highUp, 130);
    EXPECT_GT(farRight, 20);
}

TEST_F(SpriteEffects, RedFlashCoversTheBattleForHalfASecond) {
    Ptr<BloodLayer> flash = BloodLayer::create();
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->getParent(), battle.get());
    EXPECT_EQ(flash->zOrder(), 1000);
    EXPECT_EQ(flash->getColor(), (Color3{255, 0, 0}));
    EXPECT_EQ(flash->getOpacity(), 50);
    EXPECT_EQ(flash->size(), Size(800, 480));
    expectLifetime(flash, 29);
}

TEST_F(SpriteEffects, WithoutBattleOrVehicleNothingIsShown) {
    EXPECT_FALSE(CollisionEffect::create({0, 0}, false)); // the battle has no vehicle
    EXPECT_FALSE(MainCarHurtEffect::create());
    Global::instance()->mainScene.reset();
    EXPECT_FALSE(BloodLayer::create());
}

} // namespace
} // namespace effects_test
