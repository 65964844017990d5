// A frame without a renderer must leave the tree as a drawn frame leaves it (the same child order and
// draw numbers, which decide touch priority), and the bookkeeping that lets crowds come and go cheaply
// (children found by halves, updates by their sort key) must keep every order exactly.
#include "kestrel/node.h"
#include "kestrel/renderer.h"
#include "kestrel/stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace kestrel;

class HeadlessFrame : public ::testing::Test {
protected:
    void SetUp() override { Stage::shared().reset(); }
    void TearDown() override { Stage::shared().reset(); }

    // A fresh scene with a tree of mixed z orders, an invisible branch, and re-ordered children that
    // the frame must sort. The same every time it is built.
    Ptr<Scene> build(std::vector<Node*>& all) {
        Stage::shared().reset();
        Ptr<Scene> scene = Scene::create();
        Stage::shared().start(scene);
        all.clear();
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> z(-2, 2);
        std::vector<Node*> parents{scene.get()};
        for (int i = 0; i < 60; ++i) {
            Node* parent = parents[rng() % parents.size()];
            auto n = Node::create();
            n->setName(std::to_string(i));
            parent->addChild(n, z(rng));
            if (i % 4 == 0) parents.push_back(n.get());
            if (i % 13 == 5) n->setVisible(false);
            all.push_back(n.get());
        }
        for (int i = 0; i < 60; i += 7)
            all[static_cast<std::size_t>(i)]->setZOrder(z(rng));
        return scene;
    }

    struct Seen {
        std::vector<unsigned> orders;
        std::vector<std::string> children;
        bool operator==(const Seen&) const = default;
    };
    static Seen seen(const std::vector<Node*>& all) {
        Seen s;
        for (Node* n : all) {
            s.orders.push_back(n->getDrawOrder());
            std::string names;
            for (const auto& c : n->getChildren()) {
                names += c->getName();
                names += ' ';
            }
            s.children.push_back(names);
        }
        return s;
    }
};

TEST_F(HeadlessFrame, WithoutARendererTheTreeIsOrderedAndNumberedAsADrawnFrameDoes) {
    std::vector<Node*> all;
    HeadlessRenderer renderer;
    std::vector<Seen> drawn, headless;
    for (bool draw : {true, false}) {
        Ptr<Scene> scene = build(all);
        Stage::shared().setRenderer(draw ? &renderer : nullptr);
        Stage::shared().tick();
        (draw ? drawn : headless).push_back(seen(all));
        // Between frames: a branch shown, another hidden, nodes re-ordered and one moved below the rest.
        all[5]->setVisible(true);
        all[8]->setVisible(false);
        all[12]->setZOrder(-5);
        all[30]->setZOrder(3);
        Stage::shared().tick();
        (draw ? drawn : headless).push_back(seen(all));
    }
    ASSERT_EQ(drawn.size(), headless.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_TRUE(drawn[i] == headless[i]) << "frame " << i + 1;
}

// Children leave in every order, from a parent whose list is sorted (after a frame) and from one still
// waiting for its sort; the rest stay in draw order (z, then arrival) and the leaver has no parent.
TEST_F(HeadlessFrame, ChildrenLeaveFromAnyPlaceOfASortedOrUnsortedParent) {
    for (bool sortedFirst : {true, false}) {
        Ptr<Scene> scene = Scene::create();
        Stage::shared().start(scene);
        auto parent = Node::create();
        scene->addChild(parent);
        struct Kid {
            Node* node;
            int z;
            int arrival;
        };
        std::vector<Kid> kids;
        std::mt19937 rng(11);
        for (int i = 0; i < 40; ++i) {
            const int z = static_cast<int>(rng() % 5) - 2;
            auto c = Node::create();
            parent->addChild(c, z);
            kids.push_back({c.get(), z, i});
        }
        // Children given another z arrive again, behind every sibling of their new z.
        for (int i = 0; i < 40; i += 9) {
            if (kids[static_cast<std::size_t>(i)].z == 1) continue;
            kids[static_cast<std::size_t>(i)].z = 1;
            kids[static_cast<std::size_t>(i)].arrival = 100 + i;
            kids[static_cast<std::size_t>(i)].node->setZOrder(1);
        }
        if (sortedFirst) Stage::shared().tick();
        std::vector<Kid> order = kids;
        std::shuffle(order.begin(), order.end(), rng);
        for (const Kid& leaving : order) {
            Ptr<Node> keep(leaving.node);
            leaving.node->removeFromParent();
            EXPECT_EQ(leaving.node->getParent(), nullptr);
            std::erase_if(kids, [&](const Kid& k) { return k.node == leaving.node; });
            std::vector<Kid> expected = kids;
            std::stable_sort(expected.begin(), expected.end(), [](const Kid& a, const Kid& b) {
                return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
            });
            Stage::shared().tick();
            ASSERT_EQ(parent->childCount(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(parent->getChildren()[i].get(), expected[i].node)
                    << "sorted first: " << sortedFirst;
        }
        Stage::shared().reset();
    }
}

// Runs its hook as its update.
class Hook : public Node {
public:
    static Ptr<Hook> create(std::function<void()> fn) { return Ptr<Hook>(new Hook(std::move(fn))); }
    void update(float) override { fn_(); }

private:
    explicit Hook(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

class Counter : public Node {
public:
    static Ptr<Counter> create(std::vector<int>& log, int id) { return Ptr<Counter>(new Counter(log, id)); }
    void update(float) override { log_.push_back(id_); }

private:
    Counter(std::vector<int>& log, int id) : log_(log), id_(id) {}
    std::vector<int>& log_;
    int id_;
};

// Updates found by their sort key: priorities changed, updates stopped directly and with the node's
// cleanup, before and during a frame; the rest still run once a frame in priority order, then in the
// order they started.
TEST_F(HeadlessFrame, UpdatesStopAndChangePriorityWithoutLosingTheirOrder) {
    Ptr<Scene> scene = Scene::create();
    Stage::shared().start(scene);
    std::vector<int> log;
    std::vector<Counter*> nodes;
    for (int i = 0; i < 12; ++i) {
        auto c = Counter::create(log, i);
        scene->addChild(c);
        c->startUpdates(i % 3);
        nodes.push_back(c.get());
    }
    nodes[4]->startUpdates(-1); // to the front
    nodes[7]->startUpdates(2);  // among the 2s by when it first started
    nodes[1]->stopUpdates();
    nodes[10]->cleanup();
    // During the frame, an update that runs first stops two that would come later.
    auto stopper = Hook::create([&] {
        nodes[5]->stopUpdates();
        nodes[11]->cleanup();
    });
    scene->addChild(stopper);
    stopper->startUpdates(-2);
    Stage::shared().tick();
    EXPECT_EQ(log, (std::vector<int>{4, 0, 3, 6, 9, 2, 7, 8}));
    log.clear();
    Stage::shared().tick();
    EXPECT_EQ(log, (std::vector<int>{4, 0, 3, 6, 9, 2, 7, 8}));
}

} // namespace
