// Each boss's numbers: its health by chapter, gun and flag, its bar, fire point and weak spot, and
// what every boss brings along (music, shadow, the bomb button's call, the bar in place of the small one).
#include "boss_fixture.h"

#include "enemies/Enemy_New30_Animation.h"
#include "kestrel/audio.h"

#include <string>

using namespace kestrel;

namespace {
const char* const kBosses[] = {"Enemy_New21_Animation", "Enemy_New22_Animation", "Enemy_New23_Animation",
                               "Enemy_New30_Animation", "Enemy_New31_Animation"};
bool isTwin(const std::string& c) { return c == "Enemy_New22_Animation" || c == "Enemy_New23_Animation"; }
RecordingAudio& audio() { return static_cast<RecordingAudio&>(Audio::shared().backend()); }
} // namespace

class BossKinds : public BossFixture {};

TEST_F(BossKinds, HealthByChapterGunAndFlagWithTheTwinsHalvedOnce) {
    // The base is 2300, x0.8 in stages 1-4 of chapter 1, x1.4 for a gun below the chapter's; a boss has
    // (1 + 0.5 (C - 1)) bases, the flag halves it; a twin has half a boss, the flag halving no further.
    struct Case {
        int pass, stage, gun;
        int full, flagged, twin;
    };
    const Case cases[] = {
        {1, 1, 5, 2576, 1288, 1288}, // the weakest case: 2300 x 0.8 x 1.4
        {1, 1, 10, 1840, 920, 920},  {1, 5, 10, 2300, 1150, 1150}, {2, 1, 10, 3450, 1725, 1725},
        {2, 1, 6, 4830, 2415, 2415}, {3, 3, 7, 6440, 3220, 3220},  {4, 2, 10, 5750, 2875, 2875},
    };
    for (const Case& c : cases) {
        for (const char* name : kBosses)
            for (int flag : {0, 1}) {
                SCOPED_TRACE(testing::Message() << c.pass << "-" << c.stage << " gun " << c.gun << " " << name
                                                << " flag " << flag);
                bossBattle(c.pass, c.stage, c.gun);
                Enemy_Boss& b = boss(name, flag);
                const int expected = isTwin(name) ? c.twin : flag ? c.flagged : c.full;
                EXPECT_EQ(b.maxBlood, expected);
                held_.clear();
                scene_->removeFromParent();
            }
    }
}

TEST_F(BossKinds, BarsFirePointsAndWeakSpots) {
    struct Case {
        const char* name;
        int layers, flaggedLayers;
        Vec2 fire;   // from the middle of the content box
        bool onBone; // the weak spot follows the bone "deadly"
        Vec2 spot;   // from the middle, or from the bone
        Size spotSize;
    };
    const Case cases[] = {
        {"Enemy_New21_Animation", 3, 1, {70, 60}, false, {-26, 24}, {14, 14}},
        {"Enemy_New22_Animation", 2, 2, {70, 60}, false, {-26, 24}, {14, 14}},
        {"Enemy_New23_Animation", 2, 2, {70, 60}, false, {-26, 24}, {14, 14}},
        {"Enemy_New30_Animation", 3, 1, {54, 30}, true, {-10, -10}, {20, 20}},
        {"Enemy_New31_Animation", 3, 1, {30, -52}, true, {-7, -7}, {14, 15}},
    };
    for (const Case& c : cases)
        for (int flag : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.name << " flag " << flag);
            bossBattle();
            // The twins come in pairs, the first building the bar.
            if (isTwin(c.name) && std::string(c.name) != "Enemy_New22_Animation")
                boss("Enemy_New22_Animation", flag);
            Enemy_Boss& b = boss(c.name, flag);
            ticks(3);
            ASSERT_NE(bar(), nullptr);
            EXPECT_EQ(bar()->layersTotal, flag ? c.flaggedLayers : c.layers);
            if (isTwin(c.name)) {
                EXPECT_EQ(bar()->totalBlood, 2 * b.maxBlood);
            }
            EXPECT_FLOAT_EQ(b.firePointX, b.bodyWidth / 2 + c.fire.x);
            EXPECT_FLOAT_EQ(b.firePointY, b.bodyHeight / 2 + c.fire.y);
            EXPECT_EQ(b.attackPower, 1);
            EXPECT_FLOAT_EQ(b.speed, 5);
            const Vec2 p = b.getPosition();
            Vec2 from = p + Vec2(b.bodyWidth / 2, b.bodyHeight / 2);
            if (c.onBone) {
                ASSERT_NE(b.getBone(Enemy_Boss::kDeadlyBone), nullptr);
                from = b.getBonePositionInParent(Enemy_Boss::kDeadlyBone);
            }
            const Rect spot = b.getDeadlyBoundingBox();
            EXPECT_NEAR(spot.origin.x, from.x + c.spot.x, 1e-3);
            EXPECT_NEAR(spot.origin.y, from.y + c.spot.y, 1e-3);
            EXPECT_FLOAT_EQ(spot.size.width, c.spotSize.width);
            EXPECT_FLOAT_EQ(spot.size.height, c.spotSize.height);
            // The weak spot lies on the boss, and a shot there is a head shot.
            const Vec2 mid = b.getDeadlyPosition();
            EXPECT_TRUE(b.getBoundingRect().containsPoint(mid));
            EXPECT_EQ(b.hitAt(mid), EnemyHitPart::weakSpot);
            held_.clear();
            scene_->removeFromParent();
        }
}

TEST_F(BossKinds, TheGunshipComesInWornButItsBarShowsFullHealth) {
    bossBattle();
    Enemy_Boss& b = boss("Enemy_New30_Animation", 1);
    EXPECT_EQ(b.hurtBlood, 900);
    ASSERT_NE(bar(), nullptr);
    EXPECT_FLOAT_EQ(bar()->percent, 100);
    b.collisionWithCarBullet(10);
    EXPECT_NEAR(bar()->percent,
                100.0f * static_cast<float>(b.maxBlood - 910) / static_cast<float>(b.maxBlood), 1e-3);
}

TEST_F(BossKinds, EveryBossBringsItsMusicShadowAndBarAndCallsTheBombButton) {
    for (const char* name : kBosses) {
        SCOPED_TRACE(name);
        bossBattle();
        scene_->battleHud.bossPresent = false;
        Audio::shared().playMusic("sound1/bg/gameBg.ogg", true);
        if (isTwin(name) && std::string(name) != "Enemy_New22_Animation") boss("Enemy_New22_Animation", 1);
        Enemy_Boss& b = boss(name, 1);
        EXPECT_EQ(audio().currentMusic(), "sound1/bg/bossBg.ogg");
        EXPECT_TRUE(audio().musicLoops());
        EXPECT_TRUE(scene_->battleHud.bossPresent);
        EXPECT_EQ(b.zOrder(), 1000);
        Sprite* shadow = b.shadow.get();
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->zOrder(), 900);
        const bool low = std::string(name) == "Enemy_New31_Animation";
        EXPECT_EQ(shadow->getPosition(), low ? Vec2(-6, -69) : Vec2(-4, -161));
        EXPECT_FLOAT_EQ(shadow->getScaleX(), low ? 0.7f : 0.6f);
        EXPECT_FLOAT_EQ(shadow->getScaleY(), 0.8f);
        // A hit shows on the boss bar; the small bar stays hidden.
        const float before = bar()->percent;
        b.collisionWithCarBullet(50);
        ticks(2);
        EXPECT_LT(bar()->percent, before);
        ASSERT_TRUE(b.bloodBar);
        EXPECT_FALSE(b.bloodBar->isVisible());
        held_.clear();
        scene_->removeFromParent();
    }
}
