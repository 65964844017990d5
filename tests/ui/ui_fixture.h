/*
 * Gives each UI test a clean engine and turns drawing, touches and log lines into values a test
 * can compare. The engine's services are shared by the whole process, so SetUp replaces the search
 * roots, renderer and log sink, and TearDown puts back or detaches them. A derived fixture must
 * call UiTest::SetUp first, because add() needs the scene. Touch helpers deliver at once and their
 * effects can be read straight away, while anything drawn needs a tick first.
 */
#pragma once
// Shared set-up of the UI tests: the UI fixtures as the only search root, empty caches, a fresh stage
// running one scene into a recording renderer, touch injection helpers and a journal of what the
// widgets report.
#include "kestrel/files.h"
#include "kestrel/input.h"
#include "kestrel/log.h"
#include "kestrel/renderer.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"
#include "kestrel/ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ui_test {

using namespace kestrel;
using namespace kestrel::ui;

// Keeps the clip calls too, as "push(x,y,w,h)" / "pop".
class RecordingRenderer : public HeadlessRenderer {
public:
    // Clearing here leaves only the latest frame's clips. The base class is called so that its own
    // start of frame still happens.
    void beginFrame() override {
        HeadlessRenderer::beginFrame();
        clips.clear();
    }
    void pushClip(const Rect& r) override {
        clips.push_back("push(" + num(r.minX()) + "," + num(r.minY()) + "," + num(r.size.width) + "," +
                        num(r.size.height) + ")");
    }
    void popClip() override { clips.push_back("pop"); }
    std::vector<std::string> clips;

private:
    // Cuts the fraction off towards zero, so 99.5 reads "99"; this suits clips with whole-number
    // edges.
    static std::string num(float v) { return std::to_string(static_cast<int>(v)); }
};

inline const char* eventName(TouchEvent e) {
    switch (e) {
    case TouchEvent::Began:
        return "b";
    case TouchEvent::Moved:
        return "m";
    case TouchEvent::Ended:
        return "e";
    case TouchEvent::Cancelled:
        return "c";
    }
    // Reached by a value outside the four cases; it shows up in the journal as a mismatch.
    return "?";
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the next line overwrites them, so that TearDown can restore them.
        previousRoots = files::searchRoots();
        files::setSearchRoots({TRAVUN_FIXTURES_DIR "/ui"});
        // Leftovers go before the new scene starts, since the stage itself is reset here too.
        clearAll();
        scene = Scene::create();
        Stage::shared().start(scene);
        Stage::shared().setRenderer(&renderer);
        previousSink = log::setSink([this](log::Level, const std::string& tag, const std::string& text) {
            // Lines from other parts of the engine are dropped, so exact counts of warnings stay
            // meaningful.
            if (tag == "ui" || tag == "pictures") warnings.push_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture and the stage points at its renderer member; both must be
        // let go before the fixture is destroyed.
        log::setSink(previousSink);
        Stage::shared().setRenderer(nullptr);
        scene.reset();
        clearAll();
        files::setSearchRoots(previousRoots);
    }

    // Runs before and after a test, so neither pictures, frame sheets, layouts nor touches carry
    // over.
    static void clearAll() {
        InputDispatcher::shared().reset();
        PictureCache::shared().removeAll();
        Stage::shared().reset();
        FrameSheets::shared().removeAll();
        LayoutReader::shared().releaseAll();
    }

    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            Stage::shared().tick();
    }
    static InputDispatcher& in() { return InputDispatcher::shared(); }
    static void down(Vec2 p, int id = 0) { in().touchDownNow(id, p); }
    static void move(Vec2 p, int id = 0) { in().touchMoveNow(id, p); }
    static void up(Vec2 p, int id = 0) { in().touchUpNow(id, p); }
    // Sends no move, so a recorded widget gets just "b" and "e".
    static void tap(Vec2 p) {
        down(p);
        up(p);
    }

    // Adds to parent (the scene when null) and hands back the raw pointer.
    template <class T> T* add(Ptr<T> w, Node* parent = nullptr, int z = 0) {
        (parent ? parent : scene.get())->addChild(w, z);
        // The local reference ends on return; from then on the parent keeps the widget alive, so
        // the pointer is good while the widget stays in the tree.
        return w.get();
    }

    // The widget's events go to the journal as "<name><b|m|e|c> ", checking the sender.
    void record(Widget* w, const std::string& name) {
        w->setTouchHandler([this, w, name](Widget* sender, TouchEvent e) {
            journal += (sender == w ? name : name + "(wrong sender)") + eventName(e) + " ";
        });
    }

    int warningsMentioning(const std::string& what) const {
        // Counts warnings that contain the text, not how often it occurs in them.
        return static_cast<int>(std::count_if(warnings.begin(), warnings.end(), [&](const std::string& w) {
            return w.find(what) != std::string::npos;
        }));
    }

    std::vector<const DrawQuad*> quadsOf(const std::string& texture) const {
        std::vector<const DrawQuad*> out;
        // The results point into the renderer's own list, so read them before the next frame is
        // drawn.
        for (const auto& q : renderer.quads())
            if (q.texture == texture) out.push_back(&q);
        return out;
    }

    Ptr<Scene> scene;
    RecordingRenderer renderer;
    std::string journal;
    std::vector<std::string> warnings;
    std::vector<std::string> previousRoots;
    log::Sink previousSink;
};

} // namespace ui_test
