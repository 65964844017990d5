#pragma once
// Shared set-up for the engine core tests: a fresh stage running one scene, a recording renderer,
// and helpers that run frames and note the frame numbers at which something happened.
#include "kestrel/node.h"
#include "kestrel/renderer.h"
#include "kestrel/stage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <ostream>

// Readable failure messages for geometry values.
namespace kestrel {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << " x " << r.size.height << ")";
}
} // namespace kestrel

namespace core_test {

using namespace kestrel;

// Number of the frame being run (or last run): the first tick is frame 1.
inline int frame() { return static_cast<int>(Stage::shared().tickCount()); }

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Stage::shared().reset();
        scene = Scene::create();
        Stage::shared().start(scene);
        Stage::shared().setRenderer(&renderer);
    }
    void TearDown() override { Stage::shared().reset(); }

    static Stage& stage() { return Stage::shared(); }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i)
            Stage::shared().tick();
    }
    // A plain node in the running scene.
    Node* addNode(Node* parent = nullptr) {
        auto n = Node::create();
        (parent ? parent : scene.get())->addChild(n);
        return n.get();
    }
    // A callback that appends the current frame number to `log`.
    static Node::TimerFn noteFrame(std::vector<int>& log) {
        return [&log](float) { log.push_back(frame()); };
    }

    Ptr<Scene> scene;
    HeadlessRenderer renderer;
};

// Frame numbers k, 2k, ... up to n*k, as a timer of period k frames should fire.
inline std::vector<int> everyKth(int k, int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(i * k);
    return v;
}

} // namespace core_test
