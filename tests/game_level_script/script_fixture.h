/*
 * Builds one bare battle per call under a root scene that outlives it, with the clock fixed to a
 * chosen time. battle() passes the stage through the saved settings, replaces the previous scene
 * and returns the new one; ticks() then advances the shared stage, while foot(), banners() and the
 * timer strings read the result. SetUp() must have run first, since battle() attaches its scene to
 * root_.
 */
#pragma once
// The battle scene of a chosen stage, with its vehicle and the wave timer's two numbers but no HUD
// (and so no start banner): the level script is driven by calling its waves and ticking frames.
#include "app_fixture.h"

#include "app/GameApplication.h"
#include "app/SaveKeys.h"
#include "battle/BattleEntry.h"
#include "battle/MainScene.h"
#include "enemies/Car_Armature.h"
#include "enemies/Enemy_Armature.h"
#include "kestrel/armature_library.h"
#include "kestrel/clock.h"
#include "kestrel/stage.h"
#include "kestrel/ui_widgets.h"
#include "player/vehicle/MainCar.h"

#include <gtest/gtest.h>

#include <vector>

class ScriptFixture : public AppFixture {
protected:
    static constexpr long kClock = 1767225600;

    void SetUp() override {
        AppFixture::SetUp();
        kestrel::Clock::fixTime(kClock);
        kestrel::ArmatureLibrary::shared().removeAll();
        loadBattleAnimations();
        recordSounds();
        root_ = kestrel::Scene::create();
        kestrel::Stage::shared().start(root_);
        myScene = root_.get();
    }
    void TearDown() override {
        scene_.reset();
        labels_.clear();
        myScene = nullptr;
        root_.reset();
        AppFixture::TearDown();
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::Clock::unfix();
    }
    MainScene& battle(int pass, int stage, long clock = kClock) {
        kestrel::Clock::fixTime(clock);
        // MainScene::create() takes no arguments, so stage and health have to be in the settings
        // before it runs.
        settings().setBool(save::kIsGuiding1, false);
        Global::instance()->guiding1 = false;
        settings().setInt(save::kLastPassIndex, pass);
        settings().setInt(save::kLittlePassIndex, stage);
        settings().setInt(save::kPassIndex, pass);
        settings().setInt(save::kNowBlood, 100);
        settings().setInt(save::kBlood, 100);
        // A reference from an earlier battle() call must not be used after this point.
        if (scene_) scene_->removeFromParent();
        scene_ = MainScene::create();
        EXPECT_TRUE(scene_);
        root_->addChild(scene_);
        // create() may have made a vehicle already; only a missing one is added.
        if (!scene_->mainCar) {
            kestrel::Ptr<MainCar> car = MainCar::create();
            EXPECT_TRUE(car);
            if (car && !car->getParent()) scene_->addChild(car, 160);
            scene_->mainCar = car;
        }
        labels_.clear();
        // labels_ keeps its own hold on the four numbers, so their text can still be read after
        // the battle has let go of its widgets.
        for (int i = 0; i < 4; ++i) {
            labels_.push_back(kestrel::ui::DigitLabel::create("00", "tishi0_1.png", 14, 20));
            scene_->battleHud.waveTimerWidgets[static_cast<std::size_t>(i)] = labels_.back();
        }
        return *scene_;
    }
    std::string timerSeconds() const { return labels_[0]->getString(); }
    std::string timerHundredths() const { return labels_[1]->getString(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            kestrel::Stage::shared().tick();
    }
    // The living enemies that are no vehicles, in list order.
    std::vector<Enemy_Armature*> foot() const {
        std::vector<Enemy_Armature*> out;
        for (const auto& e : scene_->enemies)
            if (!dynamic_cast<Car_Armature*>(e.get()) && e->state != enemy_dead) out.push_back(e.get());
        return out;
    }
    // Repeats the hit because one may not end the enemy; the guard gives up after 1000 without
    // reporting it.
    static void kill(Enemy_Armature* e) {
        for (int guard = 0; guard < 1000 && e->state != enemy_dead; ++guard)
            e->collisionWithBullet(100000);
    }
    int banners() const {
        int n = 0;
        for (const auto& c : scene_->getChildren())
            if (c->className() == "WarnNode") ++n;
        return n;
    }

    kestrel::Ptr<kestrel::Scene> root_;
    kestrel::Ptr<MainScene> scene_;
    std::vector<kestrel::Ptr<kestrel::ui::DigitLabel>> labels_;
};
