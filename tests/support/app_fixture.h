#pragma once
// A fresh process state for each game test: its own settings folder, the project's assets, an empty
// stage and a new game context.
#include "app/Global.h"
#include "kestrel/audio.h"
#include "kestrel/files.h"
#include "kestrel/input.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "travun-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        kestrel::files::setSearchRoots({TRAVUN_ASSETS_DIR});
        ASSERT_TRUE(kestrel::Settings::shared().open(dir_));
        kestrel::Stage::shared().reset();
        kestrel::InputDispatcher::shared().reset();
        Global::instance()->resetForTests();
    }
    void TearDown() override {
        kestrel::Audio::shared().setBackend(nullptr);
        kestrel::Stage::shared().reset();
        kestrel::InputDispatcher::shared().reset();
        kestrel::Settings::shared().close();
        Global::instance()->resetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void reopen() {
        kestrel::Settings::shared().close();
        ASSERT_TRUE(kestrel::Settings::shared().open(dir_));
    }
    kestrel::Settings& settings() { return kestrel::Settings::shared(); }
    // Sounds go to a recorder (every name counts as present) until the test ends.
    kestrel::RecordingAudio* recordSounds() {
        auto recorder = std::make_unique<kestrel::RecordingAudio>();
        recorder->setAllExist(true);
        kestrel::RecordingAudio* r = recorder.get();
        kestrel::Audio::shared().setBackend(std::move(recorder));
        return r;
    }
    std::string dir_;
};
