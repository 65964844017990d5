// Without a renderer the draw order is numbered only when a touch (or anyone) reads it: touches must
// still reach the node a drawn frame would send them to, whatever changed in the tree between frames
// or during the input phase.
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/renderer.h"
#include "kestrel/stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

using namespace kestrel;

class TouchOrder : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        InputDispatcher::shared().reset();
        Stage::shared().reset();
    }

    // One claiming, swallowing listener on a new node: the first to hear a touch is the only one.
    Node* owner(const std::string& name, Node* parent, int z) {
        auto n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        auto l = TouchListener::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this, name](Touch*) {
            journal += name + " ";
            if (auto it = onBegan.find(name); it != onBegan.end()) it->second();
            return true;
        };
        InputDispatcher::shared().addTouchListener(l, n.get());
        nodes[name] = n.get();
        return n.get();
    }
    void tapNow() {
        InputDispatcher::shared().touchDownNow(0, {10, 10});
        InputDispatcher::shared().touchUpNow(0, {10, 10});
    }
    void tapQueued(int id) {
        InputDispatcher::shared().touchDown(id, {10, 10});
        InputDispatcher::shared().touchUp(id, {10, 10});
    }

    // The same story, told with or without a renderer; returns who heard each touch.
    std::string story(bool drawn) {
        clear();
        journal.clear();
        nodes.clear();
        onBegan.clear();
        HeadlessRenderer renderer;
        Ptr<Scene> scene = Scene::create();
        Stage::shared().start(scene);
        if (drawn) Stage::shared().setRenderer(&renderer);
        auto tick = [] { Stage::shared().tick(); };

        Node* low = owner("low", scene.get(), 0);
        Ptr<Node> boxHeld = Node::create();
        Node* box = boxHeld.get();
        scene->addChild(box, 1);
        owner("boxed", box, 0);
        Node* high = owner("high", scene.get(), 2);
        tick();
        tapNow();
        journal += "| ";

        // Added between frames, above all: not numbered until the next frame.
        owner("newcomer", scene.get(), 5);
        tapNow();
        tick();
        tapNow();
        journal += "| ";

        // Re-ordered right after a frame, before anything read the order.
        tick();
        nodes["newcomer"]->setZOrder(-3);
        tapNow();
        tick();
        tapNow();
        journal += "| ";

        // Hidden for a frame, then shown again before the next: it keeps the number it had.
        high->setVisible(false);
        tick();
        high->setVisible(true);
        tapNow();
        tick();
        tapNow();
        journal += "| ";

        // Hidden and re-ordered between frames.
        tick();
        nodes["newcomer"]->setVisible(false);
        high->setZOrder(-1);
        tapNow();
        tick();
        tapNow();
        journal += "| ";

        // A branch raised above the rest, then a node inside it put below its sibling.
        box->setZOrder(9);
        owner("boxedTop", box, 1);
        tick();
        tapNow();
        nodes["boxedTop"]->setZOrder(-1);
        tapNow();
        tick();
        tapNow();
        journal += "| ";

        // Removed between frames, and during the input phase: a touch's listener lifts the box over
        // everything and adds a node above it before the second touch of the same frame arrives.
        nodes["boxed"]->removeFromParent();
        tapNow();
        bool lifted = false;
        onBegan["boxedTop"] = [&] {
            if (lifted) return;
            lifted = true;
            box->setZOrder(20);
            owner("late", scene.get(), 30);
            low->setZOrder(40);
        };
        tapQueued(1);
        tapQueued(2);
        tick();
        tapNow();
        tick();
        tapNow();
        Stage::shared().setRenderer(nullptr);
        return journal;
    }

    std::string journal;
    std::map<std::string, Node*> nodes;
    std::map<std::string, std::function<void()>> onBegan;
};

TEST_F(TouchOrder, TouchesReachTheNodeADrawnFrameWouldSendThemTo) {
    const std::string drawn = story(true);
    const std::string headless = story(false);
    EXPECT_EQ(headless, drawn);
    // The story as the draw order tells it, so that the two runs cannot agree on something else.
    EXPECT_EQ(drawn, "high | high newcomer | newcomer high | high high | high boxed | "
                     "boxedTop boxedTop boxed | boxedTop boxedTop boxedTop low low ");
}

} // namespace
