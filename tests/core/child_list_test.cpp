// A parent's list of children under heavy traffic: removals (by pointer, tag, from the child itself,
// from updates, timers and actions of the same parent's children), re-adds and z changes, checked
// step by step against a plain model of the list: appended on add, erased on removal, and stably
// sorted by z (a z change moving the node on top of its new z) when a frame ends.
#include "core_fixture.h"

#include "kestrel/actions_instant.h"
#include "kestrel/scheduler.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace core_test {
namespace {

struct Entry {
    Node* node;
    int z;
    unsigned arrival; // the model's own count: order of adds and z changes
};

class ChildListTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        parent = Node::create();
        scene->addChild(parent);
    }
    Node* add(int z) {
        auto n = Node::create();
        parent->addChild(n, z, static_cast<int>(++count));
        model.push_back({n.get(), z, count});
        return n.get();
    }
    void forget(Node* n) {
        std::erase_if(model, [n](const Entry& e) { return e.node == n; });
    }
    void rez(Node* n, int z) {
        for (Entry& e : model)
            if (e.node == n && e.z != z) {
                e.z = z;
                e.arrival = ++count;
            }
        n->setZOrder(z);
    }
    void frameEnds() {
        std::stable_sort(model.begin(), model.end(), [](const Entry& a, const Entry& b) {
            return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
        });
    }
    // The list as the parent shows it, and as the model says it must be.
    std::vector<Node*> shown() const {
        std::vector<Node*> v;
        for (const auto& c : parent->getChildren())
            v.push_back(c.get());
        return v;
    }
    std::vector<Node*> wanted() const {
        std::vector<Node*> v;
        for (const Entry& e : model)
            v.push_back(e.node);
        return v;
    }

    Ptr<Node> parent;
    std::vector<Entry> model;
    unsigned count = 0;
};

TEST_F(ChildListTest, RandomTrafficKeepsTheListExactlyAsTheModel) {
    for (unsigned seed : {1u, 7u, 2024u, 99991u}) {
        // Headless, a removal first numbers the draw order it owes, which sorts and closes the list.
        stage().setRenderer(seed % 2 == 1 ? nullptr : &renderer);
        parent->removeAllChildren();
        model.clear();
        std::mt19937 rng(seed);
        auto roll = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        for (int i = 0; i < 200; ++i)
            add(roll(4) - 1);
        ticks(1);
        frameEnds();
        ASSERT_EQ(shown(), wanted()) << "seed " << seed;
        for (int step = 0; step < 3000; ++step) {
            const int op = roll(10);
            if (op < 3 || model.empty()) {
                add(roll(2) == 0 ? roll(7) - 3 : 2); // mostly on top, some below the rest
            } else if (op < 7) {
                Node* gone = model[static_cast<std::size_t>(roll(static_cast<int>(model.size())))].node;
                forget(gone);
                switch (roll(3)) {
                case 0:
                    gone->removeFromParent();
                    break;
                case 1:
                    parent->removeChild(gone);
                    break;
                default:
                    parent->removeChildTagged(gone->getTag());
                    break;
                }
                EXPECT_EQ(gone->getParent(), nullptr);
            } else if (op < 9) {
                rez(model[static_cast<std::size_t>(roll(static_cast<int>(model.size())))].node, roll(7) - 3);
            } else {
                ticks(1);
                frameEnds();
            }
            ASSERT_EQ(parent->childCount(), model.size()) << "seed " << seed << " step " << step;
            // Not read every step, so that removals also meet the slots earlier ones left.
            if (step % 7 == 0) {
                ASSERT_EQ(shown(), wanted()) << "seed " << seed << " step " << step;
            }
        }
    }
}

// Each z list is added in order; then the named children take new z. The result must be the stable sort
// by z of the adds, each re-z'd node counting as added last.
TEST_F(ChildListTest, FrameEndSortMatchesAStableSortByZ) {
    struct Case {
        std::vector<int> zs;
        std::vector<std::pair<int, int>> rez; // (index, new z)
    };
    const std::vector<Case> cases = {
        {{0, 0, 0, 0, 0, 0}, {{2, 5}}},             // one raised in the middle
        {{0, 0, 0, 0, 0, 0}, {{3, -1}}},            // one lowered in the middle
        {{1, 1, 1, 1, -2, 0, 1, -2}, {}},           // newcomers below the rest
        {{3, 2, 1, 0, -1, -2, -3, -4, -5, -6}, {}}, // wholly reversed
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {{0, 9}, {9, 0}}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{1, 1}, {3, 1}, {5, -1}, {7, 1}, {9, -1}, {11, 0}}},
        {{5, 5, 5}, {{0, 5}}}, // the same z again: nothing moves
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        parent->removeAllChildren();
        model.clear();
        ticks(1);
        std::vector<Node*> nodes;
        for (int z : cases[k].zs)
            nodes.push_back(add(z));
        for (auto [i, z] : cases[k].rez)
            rez(nodes[static_cast<std::size_t>(i)], z);
        ticks(1);
        frameEnds();
        EXPECT_EQ(shown(), wanted()) << "case " << k;
    }
    // Random mixes, from a few misplaced to all of them.
    std::mt19937 rng(5);
    for (int misplaced : {1, 2, 8, 9, 20, 100, 400}) {
        parent->removeAllChildren();
        model.clear();
        ticks(1);
        std::vector<Node*> nodes;
        for (int i = 0; i < 400; ++i)
            nodes.push_back(add(i / 50));
        ticks(1);
        frameEnds();
        for (int m = 0; m < misplaced; ++m)
            if (m % 2 == 0)
                rez(nodes[rng() % nodes.size()], static_cast<int>(rng() % 10) - 1);
            else
                add(static_cast<int>(rng() % 10) - 1);
        ticks(1);
        frameEnds();
        EXPECT_EQ(shown(), wanted()) << misplaced << " misplaced";
    }
}

// A child that removes itself or a sibling from its update, a timer or an action, while the same
// parent's children are being run: the list must never show a removed child, and the rest keep
// their order.
class Remover : public Node {
public:
    static Ptr<Remover> create() { return Ptr<Remover>(new Remover()); }
    void update(float) override {
        if (!victim) return;
        removed->push_back(victim);
        victim->removeFromParent();
        victim = nullptr;
    }
    Node* victim = nullptr;
    std::vector<Node*>* removed = nullptr;
};

TEST_F(ChildListTest, RemovalsFromTheChildrensOwnCallbacksLeaveAnExactList) {
    std::vector<Remover*> r;
    std::vector<Ptr<Remover>> held; // so the removed ones can still be asked afterwards
    for (int i = 0; i < 60; ++i) {
        auto n = Remover::create();
        held.push_back(n);
        parent->addChild(n, i % 3);
        model.push_back({n.get(), i % 3, ++count});
        r.push_back(n.get());
        n->startUpdates();
    }
    ticks(1);
    frameEnds();
    ASSERT_EQ(shown(), wanted());
    std::vector<Node*> removed;
    auto checkNoneShown = [&] {
        for (const auto& c : parent->getChildren())
            EXPECT_EQ(std::count(removed.begin(), removed.end(), c.get()), 0);
        EXPECT_EQ(parent->childCount(), 60 - removed.size());
    };
    // Updates: each of the first ten removes a later sibling, one removes itself.
    for (Remover* n : r)
        n->removed = &removed;
    for (int i = 0; i < 10; ++i)
        r[static_cast<std::size_t>(i)]->victim = r[static_cast<std::size_t>(50 + i)];
    r[20]->victim = r[20];
    // Timers: one removes itself and checks the list at once; one removes a sibling.
    r[30]->addTimerOnce(
        [&, self = r[30]](float) {
            removed.push_back(self);
            self->removeFromParent();
            checkNoneShown();
        },
        0, "self");
    r[31]->addTimerOnce(
        [&, other = r[40]](float) {
            removed.push_back(other);
            parent->removeChild(other);
            checkNoneShown();
        },
        0, "sibling");
    // An action: removes itself from its own call.
    r[32]->perform(Call::create([&, self = r[32]] {
                       removed.push_back(self);
                       self->removeFromParent();
                       checkNoneShown();
                   }).get());
    ticks(1);
    for (Node* n : removed)
        forget(n);
    frameEnds();
    checkNoneShown();
    EXPECT_EQ(shown(), wanted());
    // The survivors still run, and the removed ones no longer do.
    for (Node* n : removed)
        EXPECT_FALSE(n->isRunning());
    EXPECT_TRUE(r[0]->isRunning());
}

TEST_F(ChildListTest, RemovedAndAddedAgainInOneFrameGoesOnTopOfItsZ) {
    Node* a = add(0);
    Node* b = add(0);
    Node* c = add(1);
    ticks(1);
    Ptr<Node> keep(a);
    c->addTimerOnce(
        [&](float) {
            a->removeFromParent();
            EXPECT_EQ(parent->childCount(), 2u);
            EXPECT_EQ(shown(), (std::vector<Node*>{b, c}));
            parent->addChild(a, 0);
            EXPECT_EQ(parent->childCount(), 3u);
        },
        0, "again");
    ticks(1);
    EXPECT_EQ(shown(), (std::vector<Node*>{b, a, c}));
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(a->getParent(), parent.get());
    // Cleaned up on the way out: its own timers went with it.
    EXPECT_EQ(a->getChildren().size(), 0u);
}

} // namespace
} // namespace core_test
