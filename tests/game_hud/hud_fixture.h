#pragma once
// A fresh process state for each HUD test: its own settings folder, the project's assets, a running
// root scene as the game's myScene, recorded audio and a new game context; the battle is opened the
// way the loading screen opens it (scene, then HUD, then into the root scene).
#include "app_fixture.h"

#include "app/GameApplication.h"
#include "app/Global.h"
#include "app/SaveKeys.h"
#include "battle/MainScene.h"
#include "kestrel/armature_library.h"
#include "kestrel/audio.h"
#include "kestrel/clock.h"
#include "kestrel/files.h"
#include "kestrel/input.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"
#include "kestrel/ui_widget.h"
#include "player/vehicle/MainCar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

class HudFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::Clock::fixTime(1767225600);
        audio_ = recordSounds();
        root_ = kestrel::Scene::create();
        kestrel::Stage::shared().start(root_);
        myScene = root_.get();
    }
    void TearDown() override {
        myScene = nullptr;
        battle_.reset();
        root_.reset();
        AppFixture::TearDown();
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::Clock::unfix();
    }

    // The vehicle's health and the consumables the player carries into the battle.
    void carry(int nowBlood, int maxBlood, int packs = 0, int bombs = 0) {
        settings().setInt(save::kNowBlood, nowBlood);
        settings().setInt(save::kBlood, maxBlood);
        settings().setInt(save::kBloodNum, packs);
        settings().setInt(save::kBoomNum, bombs);
    }
    MainScene& open(int pass, int stage) {
        settings().setInt(save::kLastPassIndex, pass);
        settings().setInt(save::kLittlePassIndex, stage);
        settings().setInt(save::kPassIndex, pass);
        battle_ = MainScene::create();
        EXPECT_TRUE(battle_);
        battle_->initUILayer();
        root_->addChild(battle_);
        return *battle_;
    }
    // Leaves the battle as the result screens do: the scene and its HUD layer go.
    void leave() {
        if (!battle_) return;
        battle_->removeFromParent();
        if (kestrel::Node* hud = root_->childTagged(123456)) hud->removeFromParent();
        battle_.reset();
    }
    MainCar& car() { return *battle_->mainCar.get(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            kestrel::Stage::shared().tick();
    }
    // A tap on the centre of the visible widget of that name, as the headless driver presses it.
    bool press(const std::string& name) {
        kestrel::ui::Widget* w = kestrel::ui::findWidget(root_.get(), name);
        if (!w || !w->isVisibleInTree()) return false;
        const kestrel::Size& s = w->size();
        kestrel::Vec2 p = w->toWorld({s.width / 2, s.height / 2});
        auto& input = kestrel::InputDispatcher::shared();
        input.touchDownNow(7, p);
        input.touchUpNow(7, p);
        return true;
    }
    int played(const std::string& effect) const {
        auto all = audio_->playedSounds();
        return static_cast<int>(std::count(all.begin(), all.end(), effect));
    }
    template <class T> std::vector<T*> inBattle() const {
        std::vector<T*> found;
        for (const auto& c : battle_->getChildren())
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }

    kestrel::Ptr<kestrel::Scene> root_;
    kestrel::Ptr<MainScene> battle_;
    kestrel::RecordingAudio* audio_ = nullptr;
};
