#pragma once
// Shared set-up of the picture tests: the fixture pictures as the only search root, empty caches,
// a fresh stage running one scene, and the "pictures" warnings collected.
#include "kestrel/files.h"
#include "kestrel/flipbook.h"
#include "kestrel/log.h"
#include "kestrel/renderer.h"
#include "kestrel/sprite.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoots = kestrel::files::searchRoots();
        kestrel::files::setSearchRoots({TRAVUN_FIXTURES_DIR "/pictures"});
        clearAll();
        scene = kestrel::Scene::create();
        kestrel::Stage::shared().start(scene);
        previousSink = kestrel::log::setSink(
            [this](kestrel::log::Level, const std::string& tag, const std::string& text) {
                if (tag == "pictures") warnings.push_back(text);
            });
    }
    void TearDown() override {
        kestrel::log::setSink(previousSink);
        scene.reset();
        clearAll();
        kestrel::files::setSearchRoots(previousRoots);
    }

    static void clearAll() {
        // Join the loader first so no completion arrives after the stage has been reset.
        kestrel::PictureCache::shared().removeAll();
        kestrel::Stage::shared().reset();
        kestrel::FrameSheets::shared().removeAll();
        kestrel::Flipbooks::shared().removeAll();
    }

    int warningsMentioning(const std::string& what) const {
        return static_cast<int>(std::count_if(warnings.begin(), warnings.end(), [&](const std::string& w) {
            return w.find(what) != std::string::npos;
        }));
    }

    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            kestrel::Stage::shared().tick();
    }

    kestrel::Ptr<kestrel::Scene> scene;
    std::vector<std::string> warnings;
    std::vector<std::string> previousRoots;
    kestrel::log::Sink previousSink;
};
