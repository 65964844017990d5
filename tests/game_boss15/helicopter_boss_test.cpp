// The helicopter boss: its health and numbers, its circuit phase by phase, many circuits in a row, its
// death with its bombs and missiles still in the air, and its flight on a mirrored stage.
#include "../game_catalogue/catalogue_fixture.h"

#include "app/SaveKeys.h"
#include "enemies/Enemy_New15_Animation.h"
#include "player/projectiles/Boss1DaoDan1.h"
#include "player/projectiles/Boss1DaoDan2.h"
#include "player/projectiles/BossVsDaoDan.h"

#include <cmath>
#include <vector>

using namespace kestrel;

namespace {
// Where the battle's random boss slot brings it in: stop line 640 at height 260, type 2. Starting on
// its line, it arrives on the first frame.
constexpr SpawnDef kBossSlot{640, 640, 260, 0, 2};
constexpr int kFrameLimit = 60 * 60;

RecordingAudio& sounds() { return static_cast<RecordingAudio&>(Audio::shared().backend()); }
} // namespace

class HelicopterBoss : public CatalogueFixture {
protected:
    // The battle of that chapter and stage, fought with that gun.
    MainScene& battleWith(int pass, int stage, int gun) {
        for (int i = 0; i < 10; ++i)
            settings().setBool(save::key(save::kGunEquip, i), i == gun - 1);
        return battle(pass, stage);
    }
    Enemy_New15_Animation& fly(SpawnDef at = kBossSlot) {
        boss_ = spawn("Enemy_New15_Animation", at);
        auto* b = dynamic_cast<Enemy_New15_Animation*>(boss_.get());
        EXPECT_NE(b, nullptr);
        return *b;
    }
    // Frames until the boss reports that phase (0 for none), at most the limit; -1 if it never does.
    int until(const Enemy_New15_Animation& b, int phase, int limit = kFrameLimit) {
        for (int f = 1; f <= limit; ++f) {
            ticks(1);
            if (b.attackPhase() == phase) return f;
        }
        return -1;
    }
    // Frames the boss stays in the phase it is in now.
    int lasting(const Enemy_New15_Animation& b) {
        const int phase = b.attackPhase();
        int f = 0;
        while (b.attackPhase() == phase && f < kFrameLimit) {
            ticks(1);
            ++f;
        }
        return f;
    }
    Ptr<Enemy_Armature> boss_;
};

TEST_F(HelicopterBoss, ItsHealthIsHalfTheBossFormulaForTheBattlesTypeAndWholeForTypeZero) {
    struct Case {
        int pass, stage, gun, type, health;
    };
    // Base 2300, times 0.8 in chapter 1 stages 1 to 4, times 1.4 for a gun below the chapter's (6, 7,
    // 8, 9); times 1 + 0.5 (chapter - 1); halved by the type.
    const Case cases[] = {
        {1, 1, 1, 2, 1288}, {1, 1, 1, 0, 2576}, {1, 3, 9, 2, 920},  {1, 5, 9, 2, 1150}, {2, 3, 9, 2, 1725},
        {2, 3, 6, 2, 2415}, {3, 5, 8, 2, 2300}, {3, 5, 7, 2, 3220}, {4, 2, 9, 0, 5750}, {4, 2, 8, 2, 4025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chapter " << c.pass << " stage " << c.stage << " gun " << c.gun
                                        << " type " << c.type);
        battleWith(c.pass, c.stage, c.gun);
        Enemy_New15_Animation& b = fly({640, 640, 260, 0, c.type});
        EXPECT_EQ(b.maxBlood, c.health);
        EXPECT_EQ(b.barSegments, 2);
        boss_->removeSelf();
        boss_.reset();
        TearDown();
        SetUp();
    }
}

TEST_F(HelicopterBoss, ItsGunShadowWeakSpotAndRotorAreWhereItsNumbersPutThem) {
    battle();
    Enemy_New15_Animation& b = fly();
    const float w = b.bodyWidth, h = b.bodyHeight;
    EXPECT_FLOAT_EQ(b.speed, 5);
    EXPECT_EQ(b.attackPower, 3);
    EXPECT_EQ(b.zOrder(), 800);
    EXPECT_NEAR(b.firePointX, w / 2 + 110.4f, 1e-3f);
    EXPECT_NEAR(b.firePointY, h / 2 - 57.6f, 1e-3f);
    ASSERT_NE(b.bulletLine.get(), nullptr);
    EXPECT_NEAR(b.bulletLine->getPosition().x, 110.4f, 1e-3f);
    EXPECT_NEAR(b.bulletLine->getPosition().y, -60.6f, 1e-3f);
    // One shadow, its own.
    ASSERT_NE(b.shadow.get(), nullptr);
    int shadows = 0;
    for (const auto& c : b.getChildren())
        if (c->zOrder() == 900) ++shadows;
    EXPECT_EQ(shadows, 1);
    EXPECT_EQ(b.shadow->getPosition(), Vec2(-4, -161));
    EXPECT_FLOAT_EQ(b.shadow->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(b.shadow->getScaleY(), 1.0f);
    // The weak spot: 12 x 12 from the middle of its box, 12 down; the rig's "deadly" bone sits in it.
    const Vec2 p = b.getPosition();
    const Rect spot = b.getDeadlyBoundingBox();
    EXPECT_EQ(spot, Rect(p.x + w / 2, p.y + h / 2 - 12, 12, 12));
    EXPECT_EQ(b.getDeadlyPosition(), Vec2(spot.midX(), spot.midY()));
    const Vec2 bone = b.getBonePositionInParent("deadly");
    EXPECT_TRUE(spot.containsPoint(bone)) << bone.x << "," << bone.y;
    // The rotor loops from the start, with the boss music.
    ASSERT_NE(b.rotorSoundId, 0u);
    EXPECT_TRUE(sounds().isSoundActive(b.rotorSoundId));
    const auto plays = sounds().eventsOf(RecordingAudio::Kind::PlayEffect);
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back().name, "sound1/sound/zhishengji.ogg");
    EXPECT_TRUE(plays.back().loop);
    const unsigned rotor = b.rotorSoundId;
    kill(b);
    EXPECT_FALSE(sounds().isSoundActive(rotor));
}

TEST_F(HelicopterBoss, OneCircuitGoesGunMissilesBombRunDropThenTheGunAgain) {
    battle();
    MainCar& car = toughVehicle();
    Enemy_New15_Animation& b = fly();
    ticks(1);
    ASSERT_EQ(b.attackPhase(), Enemy_New15_Animation::gun);
    EXPECT_EQ(b.state, enemy_entering);
    const Vec2 start = b.getPosition();

    // Gun: 50 shots, one every third count, while the count runs to 151. The vehicle is kept open to
    // every one of them (no spell of invincibility in between).
    std::vector<int> shots;
    int f = 0;
    while (b.attackPhase() == Enemy_New15_Animation::gun && f < 400) {
        car.isWudi = false;
        const int before = car.nowBlood;
        ticks(1);
        ++f;
        if (car.nowBlood != before) shots.push_back(f);
    }
    ASSERT_EQ(shots.size(), 50u);
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_EQ(shots[i] - shots[i - 1], 3) << i;
    EXPECT_EQ(f, 152) << "151 counts, and the missiles on the next frame";

    // Missiles: three, 60 counts apart, thrown from the weak spot, each with a step of 100 forward.
    ASSERT_EQ(b.attackPhase(), Enemy_New15_Animation::missiles);
    std::vector<Weak<BossVsDaoDan>> seen;
    std::vector<int> thrown = arrivalsOver<BossVsDaoDan>(182, &seen);
    ASSERT_EQ(thrown.size(), 3u);
    EXPECT_EQ(thrown[1] - thrown[0], 60);
    EXPECT_EQ(thrown[2] - thrown[1], 60);
    EXPECT_EQ(b.attackPhase(), 0) << "181 counts, and the missiles end on the next frame";
    // The last step forward, a second long, began on count 180, two frames before this.
    ticks(58);
    EXPECT_NEAR(b.getPosition().x, start.x + 300, 1.5f) << "three steps forward before it leaves";

    // Out to the right, back facing left 50 higher, stopping two thirds of its width past the vehicle.
    const float cx = car.getPosition().x;
    ASSERT_GT(until(b, Enemy_New15_Animation::bombRun), 0);
    EXPECT_TRUE(b.mirroredFlight());
    EXPECT_NEAR(b.getPosition().x, cx + 2 * b.bodyWidth / 3, 1.5f);
    EXPECT_NEAR(b.getPosition().y, start.y + 50, 1e-3f);

    // Bomb run: 15 bombs 20 counts apart, dropped behind it.
    const Vec2 run = b.getPosition();
    std::vector<Weak<Boss1DaoDan1>> bombs;
    std::vector<int> dropped = arrivalsOver<Boss1DaoDan1>(302, &bombs);
    ASSERT_EQ(dropped.size(), 15u);
    for (std::size_t i = 1; i < dropped.size(); ++i)
        EXPECT_EQ(dropped[i] - dropped[i - 1], 20) << i;
    EXPECT_EQ(b.attackPhase(), 0);

    // Out to the left, back facing right 100 lower, to x -50.
    ASSERT_GT(until(b, Enemy_New15_Animation::drop), 0);
    EXPECT_FALSE(b.mirroredFlight());
    EXPECT_NEAR(b.getPosition().x, -50, 1.5f);
    EXPECT_NEAR(b.getPosition().y, run.y - 100, 1e-3f);

    // Drop: 15 bombs straight down from under its middle.
    const Vec2 low = b.getPosition();
    std::vector<Weak<Boss1DaoDan2>> drops;
    std::vector<int> fell = arrivalsOver<Boss1DaoDan2>(302, &drops);
    ASSERT_EQ(fell.size(), 15u);
    for (std::size_t i = 1; i < fell.size(); ++i)
        EXPECT_EQ(fell[i] - fell[i - 1], 20) << i;

    // Three seconds' rest, a third of a second's dash to x 50, and the gun again, 50 lower than before.
    EXPECT_EQ(b.attackPhase(), 0);
    const int rest = until(b, Enemy_New15_Animation::gun);
    EXPECT_NEAR(rest, 180 + 20, 2);
    EXPECT_NEAR(b.getPosition().x, 50, 1.5f);
    EXPECT_NEAR(b.getPosition().y, low.y, 1e-3f);
    EXPECT_NEAR(b.getPosition().y, start.y - 50, 1e-3f);
    EXPECT_EQ(b.state, enemy_entering);
}

TEST_F(HelicopterBoss, EachCircuitEndsFiftyLowerUntilItsWeakSpotWouldLeaveTheScreen) {
    battle();
    toughVehicle();
    Enemy_New15_Animation& b = fly();
    // Its weak spot's lower edge may come down to the bottom of the screen, where the crosshair still
    // reaches, and no further.
    const float floor = -(b.bodyHeight / 2 - 12);
    EXPECT_FLOAT_EQ(b.lowestY(), floor);
    std::vector<float> heights;
    for (int circuit = 0; circuit < 10; ++circuit) {
        ASSERT_GT(until(b, Enemy_New15_Animation::gun), 0) << circuit;
        heights.push_back(b.getPosition().y);
        EXPECT_GE(b.getDeadlyBoundingBox().origin.y, -1e-3f) << circuit;
        ASSERT_GT(until(b, 0), 0);
    }
    std::vector<float> want;
    for (int circuit = 0; circuit < 10; ++circuit)
        want.push_back(std::max(260.0f - 50 * static_cast<float>(circuit), floor));
    ASSERT_EQ(heights.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(heights[i], want[i], 1e-3f) << i;
    EXPECT_FLOAT_EQ(heights.back(), floor);
    EXPECT_EQ(b.state, enemy_entering);
}

TEST_F(HelicopterBoss, DyingWithItsBombsAndMissilesInTheAirLeavesThemToFallOnTheirOwn) {
    struct Case {
        const char* when;
        int phase;
        int framesInto;
    };
    const Case cases[] = {
        {"missiles", Enemy_New15_Animation::missiles, 130},
        {"bomb run", Enemy_New15_Animation::bombRun, 70},
        {"drop", Enemy_New15_Animation::drop, 70},
        {"flying out", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        battle();
        toughVehicle();
        Enemy_New15_Animation& b = fly();
        ticks(1);
        if (c.phase == 0) {
            ASSERT_GT(until(b, Enemy_New15_Animation::missiles), 0);
            ASSERT_GT(until(b, 0), 0);
            ticks(90);
        } else {
            ASSERT_GT(until(b, c.phase), 0);
            ticks(c.framesInto);
        }
        const std::vector<Node*> inAir = b.liveLaunched();
        if (c.phase != 0) {
            EXPECT_FALSE(inAir.empty());
        }
        std::vector<Weak<Node>> launched(inAir.begin(), inAir.end());
        Weak<Enemy_New15_Animation> gone(&b);
        const Vec2 at = b.getPosition();
        boss_.reset();
        kill(b);
        ticks(1);
        ASSERT_NE(gone.get(), nullptr);
        EXPECT_EQ(gone->attackPhase(), 0);
        EXPECT_EQ(gone->getPosition(), at) << "no flight goes on";
        // The blasts take it away; what it launched lands or leaves afterwards, by itself.
        ticks(60 * 20);
        EXPECT_EQ(gone.get(), nullptr);
        for (const Weak<Node>& l : launched)
            EXPECT_TRUE(!l.get() || !l->getParent());
        TearDown();
        SetUp();
    }
}

TEST_F(HelicopterBoss, OnAMirroredStageItsMissilesLeaveFromItsOwnSideAndFacingLeftItAimsLeftOfItself) {
    MainScene& scene = battle(1, 2);
    ASSERT_TRUE(scene.isMirror);
    MainCar& car = toughVehicle();
    Enemy_New15_Animation& b = fly();
    ASSERT_GT(until(b, Enemy_New15_Animation::missiles), 0);
    // The battle is drawn flipped as a whole, so a missile placed at the weak spot shows on the
    // helicopter's side of the screen.
    std::vector<Weak<BossVsDaoDan>> seen;
    for (int f = 0; f < 60 && seen.empty(); ++f) {
        const Vec2 spot = b.getDeadlyPosition();
        arrivalsOver<BossVsDaoDan>(1, &seen);
        if (!seen.empty()) {
            ASSERT_NE(seen[0].get(), nullptr);
            EXPECT_NEAR(seen[0]->getPosition().x, spot.x, 1e-3f);
            EXPECT_NEAR(seen[0]->getPosition().y, spot.y, 1e-3f);
        }
    }
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_GT(until(b, Enemy_New15_Animation::bombRun), 0);
    ASSERT_TRUE(b.mirroredFlight());
    const Vec2 p = b.getPosition();
    EXPECT_EQ(b.getDeadlyPosition(), Vec2(p.x - 300, b.getDeadlyBoundingBox().midY()));
    // Facing left it is drawn to the left of its position.
    const Rect r = b.getBoundingRect();
    EXPECT_NEAR(r.maxX(), p.x, 1);
    EXPECT_NEAR(r.origin.x, p.x - b.bodyWidth, 1);
    EXPECT_TRUE(r.containsPoint(b.getDeadlyPosition()));
    (void)car;
}
