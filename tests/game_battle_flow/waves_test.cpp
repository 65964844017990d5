// A few waves of riflemen fought through the player's own input path: a finger drags the crosshair,
// another holds the HUD's fire button. The battle must end in victory with the progress saved.
#include "app_fixture.h"

#include "app/GameApplication.h"
#include "app/SaveKeys.h"
#include "battle/BattleEntry.h"
#include "battle/MainScene.h"
#include "enemies/Enemy_New1_Animation.h"
#include "kestrel/clock.h"
#include "kestrel/input.h"
#include "kestrel/stage.h"
#include "kestrel/ui_widgets.h"
#include "player/vehicle/MainCar.h"

#include <algorithm>
#include <vector>

namespace {

using kestrel::InputDispatcher;
using kestrel::Ptr;
using kestrel::Vec2;

constexpr int kAimFinger = 0;
constexpr int kFireFinger = 1;

class WaveBattle : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        kestrel::Clock::fixTime(1767225600);
        GameApplication::initData();
        // Past the tutorial, chapter 1 stage 3: no mission, not mirrored, waves of infantry.
        settings().setBool(save::kIsGuiding1, false);
        Global::instance()->guiding1 = false;
        settings().setInt(save::kLastPassIndex, 1);
        settings().setInt(save::kPassIndex, 1);
        settings().setInt(save::kLittlePassIndex, 3);
        root_ = kestrel::Scene::create();
        kestrel::Stage::shared().start(root_);
        myScene = root_.get();
    }
    void TearDown() override {
        myScene = nullptr;
        root_.reset();
        AppFixture::TearDown();
        kestrel::Clock::unfix();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            kestrel::Stage::shared().tick();
    }
    // The crosshair moves one and a half times the finger's drag: one finger stroke lands it on goal.
    void aimAt(MainScene& s, Vec2 goal) {
        auto& input = InputDispatcher::shared();
        Vec2 from(400, 240);
        Vec2 to = from + (goal - s.crosshair->getPosition()) * (1.0f / 1.5f);
        input.touchDown(kAimFinger, from);
        frames(1);
        for (int step = 1; step <= 4; ++step) {
            input.touchMove(kAimFinger, from + (to - from) * (step / 4.0f));
            frames(1);
        }
        input.touchUp(kAimFinger, to);
        frames(1);
    }
    Vec2 fireButtonCentre(MainScene& s) {
        auto* b = s.battleHud.fireButton.get();
        const auto& size = b->size();
        return b->toWorld({size.width / 2, size.height / 2});
    }
    std::vector<Enemy_Armature*> alive(MainScene& s) {
        std::vector<Enemy_Armature*> out;
        for (const auto& e : s.enemies)
            if (e->state != enemy_dead) out.push_back(e.get());
        return out;
    }
    Ptr<kestrel::Scene> root_;
};

TEST_F(WaveBattle, ThreeWavesOfRiflemenAreWonThroughTouchesAndSaved) {
    Ptr<MainScene> s = openBattle();
    ASSERT_TRUE(s);
    // The test's own waves in place of the stage's script, and no enemy vehicles.
    s->waveIndex = 100;
    s->removeTimer("addCar");
    for (int n = 0; n < 600 && !s->touchListener; ++n)
        frames(1);
    ASSERT_TRUE(s->touchListener);
    ASSERT_TRUE(s->battleHud.fireButton);
    const int moneyBefore = settings().getInt(save::kMoney);

    constexpr int kWaves = 3, kPerWave = 3;
    s->enemiesLeft = kWaves * kPerWave;
    auto& input = InputDispatcher::shared();
    for (int wave = 1; wave <= kWaves; ++wave) {
        if (wave == kWaves) s->setIsCanWin();
        for (int i = 0; i < kPerWave; ++i)
            Enemy_New1_Animation::create(-60 - 40 * i, s->stopXs[2 + 3 * i], s->laneYs[1 + 2 * i]);
        ASSERT_EQ(s->waveRemaining, kPerWave);
        // Let them walk in, then take them one by one: aim at the head, hold the trigger until he falls.
        frames(240);
        for (int guard = 0; guard < 20 && !alive(*s).empty(); ++guard) {
            Enemy_Armature* target = alive(*s).front();
            aimAt(*s, target->getDeadlyPosition());
            input.touchDown(kFireFinger, fireButtonCentre(*s));
            for (int n = 0; n < 240 && target->state != enemy_dead; ++n)
                frames(1);
            input.touchUp(kFireFinger, fireButtonCentre(*s));
            frames(1);
        }
        ASSERT_TRUE(alive(*s).empty()) << "wave " << wave;
        frames(3);
        EXPECT_EQ(s->waveRemaining, 0);
    }
    EXPECT_EQ(s->killCount, kWaves * kPerWave);
    EXPECT_EQ(s->enemiesLeft, 0);
    EXPECT_GT(s->shotsFired, 0);
    EXPECT_TRUE(s->winNode) << "the last kill of the last wave starts the victory banner";

    // Coins land, the banner saves the vehicle's health and makes it invincible.
    frames(180);
    MainCar* car = s->mainCar.get();
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->isWudi);
    EXPECT_EQ(settings().getInt(save::kNowBlood), std::max(1, car->nowBlood));
    EXPECT_GT(s->earnedMoney, 0);
    EXPECT_EQ(settings().getInt(save::kMoney), moneyBefore + s->earnedMoney);
    EXPECT_EQ(s->money, settings().getInt(save::kMoney));
}

} // namespace
