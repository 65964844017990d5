/*
 * Runs the whole game inside a test, on the engine's process-wide singletons, and gives tests the
 * means to step it, touch it and look at its screens. SetUp empties the shared caches, fixes the
 * clock and starts collecting log lines, but launches nothing: a test first writes its settings,
 * then calls launch(). Time passes only through frames() and runUntil(), which tick the stage.
 * restart() tears the game down without launching it again, so launch() must follow before flow()
 * or screen() is used.
 */
#pragma once
// A launched game on a fresh save (its own settings folder), driven frame by frame: the loading
// screen waits for each start-up texture, so every run takes the same frames.
#include "app_fixture.h"

#include "app/GameApplication.h"
#include "kestrel/armature_library.h"
#include "kestrel/clock.h"
#include "kestrel/input.h"
#include "kestrel/log.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"
#include "screens/LoadingScene.h"
#include "screens/ScreenFlow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace frontend_test {

class Frontend : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // These caches outlive a test; sheets left from an earlier one would count as loaded here
        // and change how loading runs.
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::FrameSheets::shared().removeAll();
        kestrel::PictureCache::shared().removeAll();
        // A fixed time keeps every start within a test on the same day, on which the once-a-day
        // reward depends.
        kestrel::Clock::fixTime(1767225600);
        LoadingScene::setSteadyLoading(true);
        recordSounds();
        // The sink captures this fixture, so the previous one is kept and must be put back before
        // the fixture is gone.
        previousSink_ =
            kestrel::log::setSink([this](kestrel::log::Level, const std::string& tag,
                                         const std::string& text) { logged.push_back(tag + ": " + text); });
    }
    void TearDown() override {
        // The game goes first, while the sink and the caches it may still use are in place.
        app_.reset();
        kestrel::log::setSink(previousSink_);
        LoadingScene::setSteadyLoading(false);
        AppFixture::TearDown();
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::FrameSheets::shared().removeAll();
        kestrel::PictureCache::shared().removeAll();
        kestrel::Clock::unfix();
        myScene = nullptr;
        for (const auto& d : extraDirs_) {
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        }
    }
    void launch() {
        app_ = std::make_unique<GameApplication>();
        ASSERT_TRUE(app_->onLaunch());
    }
    // As if the process ended and started again: with the same save folder, or with an empty one.
    void restart(bool keepSave) {
        app_.reset();
        kestrel::Stage::shared().reset();
        kestrel::InputDispatcher::shared().reset();
        Global::instance()->resetForTests();
        myScene = nullptr;
        if (keepSave) {
            reopen();
            return;
        }
        kestrel::Settings::shared().reset();
        // mkdtemp writes the folder's final name over the X characters, so it needs a writable
        // string.
        std::string tmpl = (std::filesystem::temp_directory_path() / "travun-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        extraDirs_.push_back(tmpl);
        ASSERT_TRUE(kestrel::Settings::shared().open(tmpl));
    }
    ScreenFlow& flow() { return app_->flow(); }
    std::optional<ScreenId> screen() { return flow().currentId(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            kestrel::Stage::shared().tick();
    }
    // Frames until the running screen is `id`, at most `limit`; the frames taken, -1 when it never came.
    int runUntil(ScreenId id, int limit = 600) {
        // The screen is checked before the first tick, so a screen already showing gives 0.
        for (int i = 0; i <= limit; ++i) {
            if (screen() == id) return i;
            kestrel::Stage::shared().tick();
        }
        return -1;
    }
    void tap(kestrel::Vec2 p) {
        // Each tap gets a finger id of its own, so it cannot be taken for part of an earlier
        // touch.
        static int id = 1;
        ++id;
        kestrel::InputDispatcher::shared().touchDownNow(id, p);
        kestrel::InputDispatcher::shared().touchUpNow(id, p);
    }
    // Looks only at the direct children of the current scene and returns the first of type T, or
    // null.
    template <class T> T* find() const {
        if (!myScene) return nullptr;
        for (const auto& c : myScene->getChildren())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    int countLogged(const std::string& part) const {
        int n = 0;
        for (const auto& l : logged)
            n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::unique_ptr<GameApplication> app_;
    std::vector<std::string> extraDirs_;
    std::vector<std::string> logged;
    kestrel::log::Sink previousSink_;
};

} // namespace frontend_test
