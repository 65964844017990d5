#pragma once
// A launched game on a fresh save (the battle tutorial pending), with the rendered pictures and rigs
// first, driven frame by frame with touches and keys as a player gives them.
#include "app_fixture.h"

#include "app/GameApplication.h"
#include "app/Global.h"
#include "app/SaveKeys.h"
#include "battle/BattleEntry.h"
#include "enemies/Enemy_HumanArmature.h"
#include "kestrel/armature_library.h"
#include "kestrel/clock.h"
#include "kestrel/files.h"
#include "kestrel/input.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"
#include "kestrel/ui_widget.h"
#include "screens/LoadingScene.h"
#include "screens/ScreenFlow.h"
#include "tutorial/HelpMainScene.h"
#include "tutorial/HelpSelectScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tutorial_test {

class Tutorial : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        kestrel::files::setSearchRoots({TRAVUN_GENERATED_ASSETS_DIR, TRAVUN_ASSETS_DIR});
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::FrameSheets::shared().removeAll();
        kestrel::Clock::fixTime(1767225600);
        LoadingScene::setSteadyLoading(true);
        recordSounds();
    }
    void TearDown() override {
        app_.reset();
        LoadingScene::setSteadyLoading(false);
        AppFixture::TearDown();
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::FrameSheets::shared().removeAll();
        kestrel::Clock::unfix();
        myScene = nullptr;
        for (const auto& d : extraDirs_) {
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        }
    }
    // The game as the host starts it, on its first screen (a fresh save gets its first-run values).
    void launch(ScreenId first = ScreenId::Loading) {
        GameApplication::setFirstScreen(first);
        app_ = std::make_unique<GameApplication>();
        ASSERT_TRUE(app_->onLaunch());
        GameApplication::setFirstScreen();
    }
    // A fresh save's first battle, opened the way the loading screen opens it.
    HelpMainScene& openTutorialBattle() {
        launch(ScreenId::LevelSelect);
        EXPECT_TRUE(enterBattle());
        HelpMainScene* b = battle();
        EXPECT_NE(b, nullptr);
        return *b;
    }
    HelpMainScene* battle() const {
        return dynamic_cast<HelpMainScene*>(Global::instance()->mainScene.get());
    }
    ScreenFlow& flow() { return app_->flow(); }
    std::optional<ScreenId> screen() { return flow().currentId(); }
    template <class T> T* find() const {
        if (!myScene) return nullptr;
        for (const auto& c : myScene->getChildren())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            kestrel::Stage::shared().tick();
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    // Frames until done() holds, at most limit; false when it never did.
    bool runUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i <= limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return false;
    }
    void tap(kestrel::Vec2 p) {
        auto& input = kestrel::InputDispatcher::shared();
        input.touchDownNow(kTapId, p);
        input.touchUpNow(kTapId, p);
    }
    // A finger drawn across the screen in one move.
    void drag(kestrel::Vec2 from, kestrel::Vec2 to) {
        auto& input = kestrel::InputDispatcher::shared();
        input.touchDownNow(kDragId, from);
        input.touchMoveNow(kDragId, to);
        input.touchUpNow(kDragId, to);
    }
    // The centre of the first visible widget of that name, as the headless driver finds it.
    bool centreOf(const std::string& name, kestrel::Vec2& at) {
        kestrel::ui::Widget* w = kestrel::ui::findWidget(myScene, name);
        if (!w || !w->isVisibleInTree()) return false;
        at = w->toWorld({w->size().width / 2, w->size().height / 2});
        return true;
    }
    bool press(const std::string& name) {
        kestrel::Vec2 at;
        if (!centreOf(name, at)) return false;
        tap(at);
        return true;
    }
    bool hold(const std::string& name) {
        kestrel::Vec2 at;
        if (!centreOf(name, at)) return false;
        kestrel::InputDispatcher::shared().touchDownNow(kHoldId, at);
        held_ = at;
        return true;
    }
    void release() { kestrel::InputDispatcher::shared().touchUpNow(kHoldId, held_); }
    // As the driver gives it: queued, handled in the next frame.
    void backKey() {
        kestrel::InputDispatcher::shared().keyDown(kestrel::Key::Back);
        kestrel::InputDispatcher::shared().keyUp(kestrel::Key::Back);
        frames(1);
    }
    // A weak-spot hit that kills, taken off the battle's list as a gun kill is.
    static void kill(Enemy_Armature* e) {
        if (!e || e->state == enemy_dead) return;
        if (e->collisionWithFatalBullet(1000000)) Global::instance()->mainScene.get()->enemies.erase(e);
    }

    // As if the game were installed afresh: no application, an empty settings folder.
    void freshSave() {
        app_.reset();
        kestrel::Stage::shared().reset();
        kestrel::InputDispatcher::shared().reset();
        Global::instance()->resetForTests();
        myScene = nullptr;
        kestrel::Settings::shared().reset();
        std::string tmpl = (std::filesystem::temp_directory_path() / "travun-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        extraDirs_.push_back(tmpl);
        ASSERT_TRUE(kestrel::Settings::shared().open(tmpl));
    }

    // ---- the guide, followed as a player does ----
    // The three overlays read by tapping them.
    void tapThrough(HelpMainScene& b) {
        ASSERT_TRUE(runUntil([&] { return b.guideStep == 0; }, 4 * 60));
        for (int i = 0; i < 3; ++i)
            tap({400, 240});
    }
    // The crosshair dragged onto the middle of the first enemy.
    void aimAtTutorialEnemy(HelpMainScene& b) {
        Enemy_HumanArmature* e = b.tutorialEnemy.get();
        ASSERT_NE(e, nullptr);
        const kestrel::Rect box = static_cast<const kestrel::Node*>(e)->getBoundingBox();
        const kestrel::Vec2 c = b.crosshair->getPosition();
        const kestrel::Vec2 target{box.midX(), box.midY()};
        // A drag moves the crosshair one and a half times as far as the finger.
        drag({400, 240}, {400 + (target.x - c.x) / 1.5f, 240 + (target.y - c.y) / 1.5f});
    }

    // Follows the guide until watcher n runs (1..10): the taps, the drag, the fire button, a weak-spot
    // kill, the reload, the bomb, the wave's end and the health pack.
    void reach(HelpMainScene& b, int n) {
        tapThrough(b);
        frames(1);
        if (n <= 1) return;
        ASSERT_TRUE(runUntil([&] { return b.watcher() >= 2; }, 20 * 60));
        if (n <= 2) return;
        aimAtTutorialEnemy(b);
        frames(2);
        ASSERT_EQ(b.watcher(), 3);
        if (n <= 3) return;
        ASSERT_TRUE(hold("fireBtn"));
        ASSERT_TRUE(runUntil([&] { return b.watcher() >= 4; }, 120));
        release();
        if (n <= 4) return;
        kill(b.tutorialEnemy.get());
        ASSERT_TRUE(runUntil([&] { return b.shownGuide() == HelpMainScene::guideReload; }, 120));
        if (n <= 5) return;
        ASSERT_TRUE(press("reloadBtn"));
        ASSERT_TRUE(runUntil([&] { return b.watcher() >= 6; }, 240));
        if (n <= 6) return;
        ASSERT_TRUE(runUntil([&] { return b.watcher() >= 7; }, 20 * 60));
        if (n <= 7) return;
        ASSERT_TRUE(press("boomBtn"));
        frames(2);
        ASSERT_EQ(b.watcher(), 8);
        if (n <= 8) return;
        for (auto& w : b.waveEnemies)
            kill(w.get());
        ASSERT_TRUE(runUntil([&] { return b.shownGuide() == HelpMainScene::guideHealthPack; }, 120));
        if (n <= 9) return;
        ASSERT_TRUE(press("bloodBtn"));
        frames(2);
        ASSERT_EQ(b.watcher(), 10);
    }

    static constexpr int kDragId = 3, kHoldId = 4, kTapId = 5;
    std::unique_ptr<GameApplication> app_;
    kestrel::Vec2 held_;
    std::vector<std::string> extraDirs_;
};

} // namespace tutorial_test
