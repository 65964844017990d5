#pragma once
// A battle to put enemies into: a fresh process state, the test rig (60 x 100 points, its body boxes
// filed under "npc1_0" so the battle builds body-box list 0 from them), a recording audio back end,
// a running root scene and a battle scene of the chosen stage without its HUD. TestEnemy is the
// smallest enemy kind: it stands where it is put and dies the way the infantry does.
#include "app_fixture.h"

#include "app/SaveKeys.h"
#include "battle/MainScene.h"
#include "enemies/Enemy_Armature.h"
#include "enemies/FlyingCoin.h"
#include "kestrel/armature_library.h"
#include "kestrel/audio.h"
#include "kestrel/node.h"
#include "kestrel/stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class TestEnemy : public Enemy_Armature {
public:
    static constexpr const char* kRig = "EnemyTestRig";

    // Anchor (0, 0): the position is the bottom-left corner of the 60 x 100 box.
    static kestrel::Ptr<TestEnemy> create(kestrel::Vec2 position, int health, bool weakSpot = true) {
        kestrel::Ptr<TestEnemy> e(new TestEnemy(health, weakSpot));
        e->setPosition(position);
        return e;
    }
    std::string className() const override { return "TestEnemy"; }

    void move(float) override {}
    void setState(enemy_state s) override {
        state = s;
        states.push_back(s);
        if (s != enemy_dead) return;
        if (bloodBar) bloodBar->setIsVisible(false);
        addExplode();
        playKillEffect();
    }
    const std::vector<kestrel::Rect>& getBoundingBox() override { return bodyBoxList(0); }
    // A 10 x 10 weak spot in the head box, (25, 80) from the corner; none is the zero rectangle.
    kestrel::Rect getDeadlyBoundingBox() const override {
        if (!weakSpot_) return {};
        const kestrel::Vec2& p = getPosition();
        return {p.x + bodyWidth / 2 - 5, p.y + 80, 10, 10};
    }
    kestrel::Vec2 getDeadlyPosition() const override {
        kestrel::Rect r = getDeadlyBoundingBox();
        return {r.midX(), r.midY()};
    }

    std::vector<enemy_state> states;

protected:
    TestEnemy(int health, bool weakSpot) : Enemy_Armature(kRig), weakSpot_(weakSpot) {
        setPivot({0, 0});
        maxBlood = health;
        bloodBar = BloodBar::create(this, bodyWidth / 2, bodyHeight + 10);
        setState(enemy_entering);
    }

private:
    bool weakSpot_;
};

class EnemyFixture : public AppFixture {
protected:
    static constexpr int kSavedMoney = 1000;

    void SetUp() override {
        AppFixture::SetUp();
        kestrel::ArmatureLibrary::shared().removeAll();
        ASSERT_TRUE(kestrel::ArmatureLibrary::shared().addDescription(
            TRAVUN_FIXTURES_DIR "/../game_enemies/fixtures/EnemyTestRig.ExportJson"));
        audio_ = recordSounds();
        settings().setInt(save::kMoney, kSavedMoney);
        root_ = kestrel::Scene::create();
        kestrel::Stage::shared().start(root_);
    }
    void TearDown() override {
        scene_.reset();
        root_.reset();
        AppFixture::TearDown(); // drops the stage's scene, and with it the battle
        kestrel::ArmatureLibrary::shared().removeAll();
    }

    // The battle of chapter 1 and the given stage, running in the root scene.
    MainScene& battle(int stage = 1) {
        settings().setInt(save::kLastPassIndex, 1);
        settings().setInt(save::kLittlePassIndex, stage);
        scene_ = MainScene::create();
        EXPECT_TRUE(scene_);
        root_->addChild(scene_);
        return *scene_;
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            kestrel::Stage::shared().tick();
    }
    // Children of the battle scene of one class.
    template <class T> std::vector<T*> inScene() const {
        std::vector<T*> found;
        for (const auto& c : scene_->getChildren())
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    int savedMoney() { return settings().getInt(save::kMoney); }

    kestrel::RecordingAudio* audio_ = nullptr;
    kestrel::Ptr<kestrel::Scene> root_;
    kestrel::Ptr<MainScene> scene_;
};
