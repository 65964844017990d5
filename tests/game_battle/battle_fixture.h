#pragma once
// A fresh process state for each battle test: its own settings folder, the project's assets, a
// running root scene as the game's myScene, an empty animation library and a new game context.
#include "app_fixture.h"

#include "app/GameApplication.h"
#include "app/Global.h"
#include "app/SaveKeys.h"
#include "battle/MainScene.h"
#include "kestrel/armature_library.h"
#include "kestrel/clock.h"
#include "kestrel/files.h"
#include "kestrel/input.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

class BattleFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::Clock::fixTime(1767225600);
        root_ = kestrel::Scene::create();
        kestrel::Stage::shared().start(root_);
        myScene = root_.get();
    }
    void TearDown() override {
        myScene = nullptr;
        root_.reset();
        AppFixture::TearDown();
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::Clock::unfix();
    }

    void setStage(int pass, int stage) {
        settings().setInt(save::kLastPassIndex, pass);
        settings().setInt(save::kLittlePassIndex, stage);
        settings().setInt(save::kPassIndex, pass);
    }
    // Builds the stage's battle as the loading screen does (HUD included) and runs it in the root.
    kestrel::Ptr<MainScene> open(int pass, int stage, bool hud = true) {
        setStage(pass, stage);
        kestrel::Ptr<MainScene> s = MainScene::create();
        if (!s) return s;
        if (hud) s->initUILayer();
        root_->addChild(s);
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            kestrel::Stage::shared().tick();
    }

    kestrel::Ptr<kestrel::Scene> root_;
};
