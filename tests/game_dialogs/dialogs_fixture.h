#pragma once
// A running application for each dialog test: its own settings folder, the project's assets, the root
// scene with the game's screen flow on it, recorded audio, and a battle opened through the flow the way
// every screen opens one. press() taps a widget as the headless driver does.
#include "app_fixture.h"

#include "app/GameApplication.h"
#include "app/Global.h"
#include "app/SaveKeys.h"
#include "battle/MainScene.h"
#include "kestrel/armature_library.h"
#include "kestrel/audio.h"
#include "kestrel/clock.h"
#include "kestrel/input.h"
#include "kestrel/stage.h"
#include "kestrel/ui_widget.h"
#include "player/vehicle/MainCar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

class DialogFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::Clock::fixTime(1767225600);
        audio_ = recordSounds();
        app_ = std::make_unique<GameApplication>();
        root_ = kestrel::Scene::create();
        kestrel::Stage::shared().start(root_);
        myScene = root_.get();
        app_->flow().setRoot(root_);
        app_->flow().attach();
    }
    void TearDown() override {
        app_.reset();
        myScene = nullptr;
        root_.reset();
        AppFixture::TearDown();
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::Clock::unfix();
    }

    // The vehicle's health (and its maximum) and the consumables the player carries into the battle.
    void carry(int nowBlood, int maxBlood, int packs = 0, int bombs = 0) {
        settings().setInt(save::kNowBlood, nowBlood);
        settings().setInt(save::kBlood, maxBlood);
        settings().setInt(save::kBloodNum, packs);
        settings().setInt(save::kBoomNum, bombs);
    }
    // The stage keys as the level select leaves them, and the frontier.
    void stage(int pass, int littlePass, int nextPass, int nextLittlePass) {
        settings().setInt(save::kLastPassIndex, pass);
        settings().setInt(save::kPassIndex, pass);
        settings().setInt(save::kLittlePassIndex, littlePass);
        settings().setInt(save::kNextPassIndex, nextPass);
        settings().setInt(save::kNextLittlePassIndex, nextLittlePass);
    }
    MainScene& open(int pass, int littlePass) {
        settings().setInt(save::kLastPassIndex, pass);
        settings().setInt(save::kPassIndex, pass);
        settings().setInt(save::kLittlePassIndex, littlePass);
        EXPECT_TRUE(app_->flow().show(ScreenId::Battle));
        return *battle();
    }
    MainScene* battle() const { return Global::instance()->mainScene.get(); }
    MainCar& car() const { return *battle()->mainCar.get(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            kestrel::Stage::shared().tick();
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    // After a way out of a battle: the frame that carries it out, then the loading screen's frames
    // until the next battle runs (at most two seconds).
    void untilNextScreen() {
        frames(1);
        for (int i = 0; i < 120 && app_->flow().currentId() == ScreenId::Loading; ++i)
            frames(1);
    }
    // A tap on the centre of the first visible widget of that name, as the headless driver presses it.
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
    void backKey() { kestrel::InputDispatcher::shared().keyUpNow(kestrel::Key::Back); }
    int played(const std::string& effect) const {
        auto all = audio_->playedSounds();
        return static_cast<int>(std::count(all.begin(), all.end(), effect));
    }
    // The first node of class T on the root scene or anywhere below it.
    template <class T> static T* findNode(kestrel::Node* n) {
        if (!n) return nullptr;
        if (auto* t = dynamic_cast<T*>(n)) return t;
        for (const auto& c : n->getChildren())
            if (T* t = findNode<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* dialog() const { return findNode<T>(root_.get()); }
    // The vehicle's death sequence runs to the revive offer.
    void wreck() {
        car().collisionWithEnemyBullet(car().nowBlood + 100000);
        car().collisionWithEnemyBullet(car().nowBlood + 100000);
        frames(5 * 30 + 4);
    }

    std::unique_ptr<GameApplication> app_;
    kestrel::Ptr<kestrel::Scene> root_;
    kestrel::RecordingAudio* audio_ = nullptr;
};
