// A boss's death: five blasts half a second apart, then it leaves; its reward; and what it launched
// flies on without ever reaching back to it. On a mirrored stage its grenades leave from its side.
#include "boss_fixture.h"

#include "enemies/Enemy_New21_Animation.h"
#include "enemies/Enemy_New32_Animation.h"
#include "enemies/Enemy_TwinBoss.h"
#include "player/effects/ExplodeBoss.h"
#include "player/projectiles/BossVsDaoDan3.h"
#include "player/projectiles/DaoDan.h"

#include <algorithm>

using namespace kestrel;

class BossDeath : public BossFixture {};

TEST_F(BossDeath, FiveBlastsHalfASecondApartThenTheBossLeaves) {
    bossBattle();
    toughVehicle();
    Weak<Enemy_Boss> weak(&boss("Enemy_New21_Animation", 1));
    Enemy_Boss& b = *weak.get();
    const int kills = scene_->killCount;
    kill(b);
    EXPECT_EQ(b.state, enemy_dead);
    EXPECT_EQ(scene_->killCount, kills + 1);
    // The boss pays the largest reward: five coins.
    EXPECT_EQ(countInScene<Sprite>() >= 5, true);
    held_.clear();
    std::vector<int> blastFrames;
    std::vector<Weak<ExplodeBoss>> seen;
    int goneAt = 0;
    for (int f = 1; f <= 200 && weak.get(); ++f) {
        ticks(1);
        goneAt = f;
        if (!weak.get()) break;
        for (const auto& c : weak.get()->getChildren()) {
            auto* blast = dynamic_cast<ExplodeBoss*>(c.get());
            if (!blast ||
                std::any_of(seen.begin(), seen.end(), [blast](const auto& w) { return w.get() == blast; }))
                continue;
            seen.emplace_back(blast);
            blastFrames.push_back(f);
        }
    }
    // The fifth blast goes off as the boss leaves, and goes with it.
    ASSERT_EQ(blastFrames.size(), 4u);
    for (std::size_t i = 1; i < blastFrames.size(); ++i)
        EXPECT_NEAR(blastFrames[i] - blastFrames[i - 1], 30, 1);
    EXPECT_NEAR(blastFrames[0], 30, 1);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_NEAR(goneAt, 150, 1);
}

TEST_F(BossDeath, WhatABossLaunchedFliesOnAfterItIsGone) {
    for (const char* name : {"Enemy_New21_Animation", "Enemy_New22_Animation"}) {
        SCOPED_TRACE(name);
        bossBattle();
        toughVehicle();
        Enemy_Boss& b = boss(name, 1);
        Weak<Enemy_Boss> weak(&b);
        // Into its attacks until it has something in the air: missiles, bikes or a bomber.
        ticks(120);
        b.callBackCenter();
        for (int f = 0; f < 1500 && b.liveLaunched().size() < 2; ++f)
            ticks(1);
        std::vector<Weak<Node>> launched;
        for (Node* n : b.liveLaunched())
            launched.emplace_back(n);
        ASSERT_GE(launched.size(), 2u);
        kill(b);
        held_.clear();
        // The boss is gone long before what it launched has landed; nothing reaches back to it.
        for (int f = 0; f < 240 && weak.get(); ++f)
            ticks(1);
        EXPECT_EQ(weak.get(), nullptr);
        ticks(600);
        scene_->removeFromParent();
    }
}

TEST_F(BossDeath, TheBikesOfASquadOutliveTheirBoss) {
    bossBattle();
    toughVehicle();
    auto& b = static_cast<Enemy_New21_Animation&>(quietBoss("Enemy_New21_Animation", 1));
    b.startPhase(Enemy_New21_Animation::kSquadKey, Enemy_New21_Animation::squad,
                 [&b](float dt) { b.squadPhase(dt); });
    ticks(2);
    const int wave = scene_->waveRemaining;
    MainCar& car = vehicle();
    const int health = car.nowBlood;
    kill(b);
    held_.clear();
    ticks(60);
    EXPECT_EQ(countInScene<Enemy_New32_Animation>(), 3);
    // They charge on their own and crash into the vehicle; the wave lost only the boss.
    ticks(600);
    EXPECT_LT(car.nowBlood, health);
    EXPECT_EQ(scene_->waveRemaining, wave - 1);
}

TEST_F(BossDeath, OnAMirroredStageTheGrenadeLeavesFromTheBossItself) {
    MainScene& s = bossBattle(1, 2);
    ASSERT_TRUE(s.isMirror);
    // As the HUD's build flips the battle on a mirrored stage.
    s.setRotationSkewY(180);
    toughVehicle();
    Enemy_Boss& b = quietBoss("Enemy_New21_Animation", 1);
    b.callBackCenter();
    for (int f = 0; f < 3600; ++f) {
        const Vec2 from = b.missileOrigin();
        std::vector<Weak<BossVsDaoDan3>> seen;
        if (arrivalsOver<BossVsDaoDan3>(1, &seen).empty()) continue;
        BossVsDaoDan3* g = nullptr;
        for (const auto& c : scene_->getChildren())
            if (auto* t = dynamic_cast<BossVsDaoDan3*>(c.get())) g = t;
        ASSERT_NE(g, nullptr);
        // In the battle's own space it starts where the boss throws it, and on the screen it shows
        // beside the boss, which the mirroring has moved to the right.
        EXPECT_LT(g->getPosition().distance(from), 12.0f);
        const Vec2 onScreen = s.toWorldTransform().apply(g->getPosition());
        const Vec2 bossOnScreen = s.toWorldTransform().apply(from);
        EXPECT_LT(onScreen.distance(bossOnScreen), 12.0f);
        EXPECT_NEAR(bossOnScreen.x, 800 - from.x, 12);
        return;
    }
    FAIL() << "no grenade in a minute of wandering";
}
