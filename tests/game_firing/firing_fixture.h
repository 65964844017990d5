#pragma once
// A battle to shoot in: a fresh process state, a fixed clock (so the battle's random stream repeats),
// a recording audio back end, the test rig (60 x 100 points, body boxes filed under "npc1_0" so the
// battle builds body-box list 0 from them) and the explosion animation that carries the chain blast,
// a running root scene as the game's myScene, and helpers to equip a gun with chosen numbers.
// TargetEnemy is the smallest enemy kind: it stands where it is put and dies the way infantry does.
#include "app_fixture.h"

#include "app/GameApplication.h"
#include "app/SaveKeys.h"
#include "battle/MainScene.h"
#include "enemies/Enemy_Armature.h"
#include "kestrel/armature_library.h"
#include "kestrel/audio.h"
#include "kestrel/clock.h"
#include "kestrel/stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TargetEnemy : public Enemy_Armature {
public:
    static constexpr const char* kRig = "FiringTestRig";

    // Anchor (0, 0): the position is the bottom-left corner of the 60 x 100 box. Relative to it the
    // torso is (10..50, 0..70), the head (20..40, 70..95) and the weak spot (25..35, 80..90).
    static kestrel::Ptr<TargetEnemy> create(kestrel::Vec2 position, int health) {
        kestrel::Ptr<TargetEnemy> e(new TargetEnemy(health));
        e->setPosition(position);
        return e;
    }
    std::string className() const override { return "TargetEnemy"; }

    void move(float) override {}
    void setState(enemy_state s) override {
        state = s;
        if (s != enemy_dead) return;
        if (bloodBar) bloodBar->setIsVisible(false);
        addExplode();
        playKillEffect();
    }
    const std::vector<kestrel::Rect>& getBoundingBox() override { return bodyBoxList(0); }
    kestrel::Rect getDeadlyBoundingBox() const override {
        const kestrel::Vec2& p = getPosition();
        return {p.x + 25, p.y + 80, 10, 10};
    }
    kestrel::Vec2 getDeadlyPosition() const override {
        kestrel::Rect r = getDeadlyBoundingBox();
        return {r.midX(), r.midY()};
    }

protected:
    explicit TargetEnemy(int health) : Enemy_Armature(kRig) {
        setPivot({0, 0});
        maxBlood = health;
        bloodBar = BloodBar::create(this, bodyWidth / 2, bodyHeight + 10);
        setState(enemy_entering);
    }
};

// The numbers a gun brings, written to its base keys (no upgrades: unit levels stay 0).
struct TestGun {
    int number = 10;
    int attack = 10;
    int interval = 5;
    int magazine = 30;
    float accuracy = 1.0f;
    float reloadTime = 1.0f;
    int reserve = 100;
};

class FiringFixture : public AppFixture {
protected:
    static constexpr int kSavedMoney = 1000;

    void SetUp() override {
        AppFixture::SetUp();
        kestrel::Clock::fixTime(1767225600);
        auto& library = kestrel::ArmatureLibrary::shared();
        library.removeAll();
        ASSERT_TRUE(
            library.addDescription(TRAVUN_FIXTURES_DIR "/../game_firing/fixtures/FiringTestRig.ExportJson"));
        library.addEntry("VDRX_Bomb_Animation0.png", "VDRX_Bomb_Animation0.plist",
                         "VDRX_Bomb_Animation.ExportJson");
        audio_ = recordSounds();
        settings().setInt(save::kMoney, kSavedMoney);
        root_ = kestrel::Scene::create();
        kestrel::Stage::shared().start(root_);
        myScene = root_.get();
    }
    void TearDown() override {
        myScene = nullptr;
        root_.reset();
        AppFixture::TearDown(); // drops the stage's scene, and with it the battle
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::Clock::unfix();
    }

    // Writes the gun's keys; equipped (alone among 0..8) when asked.
    void giveGun(const TestGun& g, bool equip = true) {
        const int i = g.number - 1;
        settings().setInt(save::key(save::kGongjili, i), g.attack);
        settings().setInt(save::key(save::kGongsu, i), g.interval);
        settings().setInt(save::key(save::kBulletNum, i), g.magazine);
        settings().setFloat(save::key(save::kJingzhun, i), g.accuracy);
        settings().setFloat(save::key(save::kReloadTime, i), g.reloadTime);
        settings().setInt(save::key(save::kLastBulletNum, i), g.reserve);
        if (equip) settings().setBool(save::key(save::kGunEquip, i), true);
    }

    // The stage's battle as the loading screen builds it (HUD included), running in the root.
    kestrel::Ptr<MainScene> open(int pass, int stage) {
        settings().setInt(save::kLastPassIndex, pass);
        settings().setInt(save::kLittlePassIndex, stage);
        settings().setInt(save::kPassIndex, pass);
        kestrel::Ptr<MainScene> s = MainScene::create();
        if (!s) return s;
        s->initUILayer();
        // The shots' own targets only: no enemy vehicles drive in.
        s->removeTimer("addCar");
        root_->addChild(s);
        return s;
    }
    // Frames until the gun has risen and the battle hears touches.
    void untilRisen(MainScene& s) {
        for (int n = 0; n < 120 && !s.touchListener; ++n)
            frames(1);
        ASSERT_TRUE(s.touchListener);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            kestrel::Stage::shared().tick();
    }
    // Runs frames until done() holds; the number of frames taken, -1 past the limit.
    int framesUntil(const std::function<bool()>& done, int limit) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (done()) return n;
        }
        return -1;
    }

    kestrel::RecordingAudio* audio_ = nullptr;
    kestrel::Ptr<kestrel::Scene> root_;
};
