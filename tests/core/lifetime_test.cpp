// Nodes that remove themselves or each other from inside their own callbacks: timers, custom
// interval actions, lifecycle hooks. Run under AddressSanitizer these catch any use after free.
#include "core_fixture.h"

#include "kestrel/action.h"
#include "kestrel/scheduler.h"

#include <string>

namespace core_test {
namespace {

// A node with state of its own, so touching it after it was freed is visible to the sanitizer.
class Body : public Node {
public:
    static Ptr<Body> create(std::string name) {
        Ptr<Body> b(new Body());
        b->setName(std::move(name));
        return b;
    }
    std::string journal;
    int hits = 0;
};

// A custom action whose update hands control to a callback with the target.
class OnUpdate : public TimedAction {
public:
    using Fn = std::function<void(Node*, float)>;
    static Ptr<OnUpdate> create(float d, Fn fn) { return Ptr<OnUpdate>(new OnUpdate(d, std::move(fn))); }
    void update(float t) override { fn_(getTarget(), t); }
    Ptr<Action> clone() const override { return create(duration_, fn_); }

private:
    OnUpdate(float d, Fn fn) : TimedAction(d), fn_(std::move(fn)) {}
    Fn fn_;
};

using LifetimeTest = CoreTest;

TEST_F(LifetimeTest, NodeRemovedInsideItsOwnTimerStaysAliveForTheCall) {
    Weak<Body> weak;
    int calls = 0;
    {
        auto b = Body::create("b");
        weak = b;
        scene->addChild(b);
        Body* self = b.get();
        b->addTimer(
            [self, &calls](float) {
                ++calls;
                self->removeFromParent();
                self->journal += "after removal"; // still ours until the frame ends
                self->hits = static_cast<int>(self->journal.size());
            },
            "die", 1.0f / 60);
    }
    stage().setTimeScale(4); // several runs owed in one tick: only the first may happen
    ticks(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(weak); // let go in the same frame's release phase
    ticks(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(LifetimeTest, NodeRemovedInsideACustomActionUpdate) {
    Weak<Node> weak;
    std::vector<float> progress;
    {
        auto b = Body::create("b");
        weak = b;
        scene->addChild(b);
        b->perform(OnUpdate::create(1.0f, [&](Node* target, float t) {
            progress.push_back(t);
            if (progress.size() == 3) {
                target->removeFromParent();
                static_cast<Body*>(target)->journal += "touched after removal";
            }
        }));
    }
    ticks(2);
    EXPECT_TRUE(weak);
    ticks(1);
    EXPECT_FALSE(weak);
    ticks(5);
    EXPECT_EQ(progress.size(), 3u);
}

TEST_F(LifetimeTest, ActionRemovingItsNodeOnTheLastStep) {
    Weak<Node> weak;
    int ends = 0;
    {
        auto b = Body::create("b");
        weak = b;
        scene->addChild(b);
        b->perform(OnUpdate::create(2.0f / 60, [&](Node* target, float t) {
            if (t < 1) return;
            ++ends;
            target->removeFromParent();
        }));
    }
    ticks(4);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(weak);
}

TEST_F(LifetimeTest, TimerRemovingAnotherNodeStopsItsTimersAtOnce) {
    std::string order;
    auto a = Body::create("a");
    auto b = Body::create("b");
    scene->addChild(a);
    scene->addChild(b);
    Weak<Body> wb = b;
    a->addTimerOnce(
        [&, bp = b.get()](float) {
            order += "a ";
            bp->removeFromParent();
        },
        1.0f / 60, "kill");
    // Later in the same tick's timer walk: must not run once its node was removed with cleanup.
    b->addTimer([&](float) { order += "b "; }, "mine", 1.0f / 60);
    b.reset();
    ticks(3);
    EXPECT_EQ(order, "a ");
    EXPECT_FALSE(wb);
}

TEST_F(LifetimeTest, TimerRemovingAllSiblingsIncludingItself) {
    Node* group = addNode();
    std::vector<Weak<Node>> kids;
    int calls = 0;
    for (int i = 0; i < 5; ++i) {
        Node* k = addNode(group);
        kids.emplace_back(k);
        k->addTimer(
            [&, group](float) {
                ++calls;
                group->removeAllChildren();
            },
            "all", 1.0f / 60);
    }
    ticks(2);
    EXPECT_EQ(calls, 1);
    for (auto& k : kids)
        EXPECT_FALSE(k);
    EXPECT_EQ(group->childCount(), 0u);
}

TEST_F(LifetimeTest, TimerAddingNodesWithTimersDuringTheTick) {
    std::vector<int> born;
    Node* spawner = addNode();
    spawner->addTimer(
        [&, spawner](float) {
            Node* child = addNode(spawner);
            child->addTimer(noteFrame(born), "child", 1.0f / 60, 0);
        },
        "spawn", 1.0f / 60, 2);
    ticks(5);
    // Spawned in ticks 1, 2, 3; each child first runs one tick later.
    EXPECT_EQ(born, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(spawner->childCount(), 3u);
}

TEST_F(LifetimeTest, CallbackThatOwnsANodeWithTimersIsFreedSafely) {
    // The callback's captures hold the last reference to a node that itself has timers and
    // actions; dropping the callback destroys that node, whose destructor unschedules in turn.
    Weak<Node> weak;
    Node* host = addNode();
    {
        auto owned = Body::create("owned");
        weak = owned;
        scene->addChild(owned);
        owned->addTimer([](float) {}, "a", 1.0f / 60);
        owned->addTimer([](float) {}, "b", 1.0f / 30);
        owned->perform(OnUpdate::create(5, [](Node*, float) {}));
        owned->removeFromParent(false); // keeps its timers and actions
        host->addTimer([owned](float) {}, "holder", 1.0f);
    }
    ticks(1);
    ASSERT_TRUE(weak);
    host->removeTimer("holder");
    EXPECT_FALSE(weak);
    EXPECT_EQ(stage().scheduler().timerCount(), 0u);
    ticks(2);
}

TEST_F(LifetimeTest, ReplacingACallbackThatOwnsTheLastReferenceToItsOwnTarget) {
    Weak<Node> weak;
    {
        auto n = Body::create("n");
        weak = n;
        // Never in the tree: the callback is its only owner. Replacing it drops the owner.
        n->addTimer([n](float) {}, "k", 1.0f);
    }
    ASSERT_TRUE(weak);
    weak->addTimer([](float) {}, "k", 1.0f);
    EXPECT_FALSE(weak);
    EXPECT_EQ(stage().scheduler().timerCount(), 0u);
}

TEST_F(LifetimeTest, FinishedActionOwningANodeWithActions) {
    Weak<Node> weak;
    Node* host = addNode();
    {
        auto owned = Body::create("owned");
        weak = owned;
        owned->perform(OnUpdate::create(5, [](Node*, float) {}));
        host->perform(OnUpdate::create(1.0f / 60, [owned](Node*, float) {}));
    }
    ticks(1); // the host's action finishes; freeing it frees `owned`, which drops its own action
    EXPECT_FALSE(weak);
    EXPECT_EQ(host->actionCount(), 0u);
    ticks(1);
}

// Its stop() runs a follow-up action on another node: the manager's table grows (and moves) while
// the manager is in the middle of stopping things.
struct Chain : TimedAction {
    Node* next;
    int& stops;
    Chain(Node* n, int& s, float d) : TimedAction(d), next(n), stops(s) {}
    void update(float) override {}
    void stop() override {
        ++stops;
        if (next) next->perform(Ptr<Action>(new Chain(nullptr, stops, 1.0f / 60)));
        TimedAction::stop();
    }
    Ptr<Action> clone() const override { return Ptr<Action>(new Chain(next, stops, duration_)); }
};

TEST_F(LifetimeTest, StopOverridesThatRunActionsWhileTheManagerStops) {
    int stops = 0;
    Node* a = addNode();
    Node* b = addNode();
    // 64 entries fill the fresh table exactly, so the first follow-up forces it to move.
    for (int i = 0; i < 64; ++i)
        a->perform(Ptr<Action>(new Chain(b, stops, 10)));
    ticks(1);
    a->haltActions();
    EXPECT_EQ(stops, 64);
    EXPECT_EQ(b->actionCount(), 64u);
    EXPECT_EQ(a->actionCount(), 0u);
    ticks(1); // the follow-ups last one frame
    EXPECT_EQ(stops, 128);
    EXPECT_EQ(b->actionCount(), 0u);
}

TEST_F(LifetimeTest, StopOverridesThatRunActionsWhileTheManagerSteps) {
    int stops = 0;
    Node* a = addNode();
    std::vector<Node*> others;
    for (int i = 0; i < 50; ++i)
        others.push_back(addNode());
    for (Node* o : others)
        a->perform(Ptr<Action>(new Chain(o, stops, 1.0f / 60)));
    ticks(1); // all 50 end in this tick, each starting one more
    EXPECT_EQ(stops, 50);
    ticks(1);
    EXPECT_EQ(stops, 100);
}

TEST_F(LifetimeTest, NodeDestroyedWithRunningActionsDoesNotCallBackIntoIt) {
    // Removed without cleanup and then dropped: the action's stop override must not run on the
    // half-destroyed node.
    struct Nosy : TimedAction {
        bool& stoppedOnTarget;
        explicit Nosy(bool& s) : TimedAction(10), stoppedOnTarget(s) {}
        void update(float) override {}
        void stop() override {
            if (getTarget()) stoppedOnTarget = true;
            TimedAction::stop();
        }
        Ptr<Action> clone() const override { return Ptr<Action>(new Nosy(stoppedOnTarget)); }
    };
    bool stoppedOnTarget = false;
    Ptr<Action> kept;
    {
        auto n = Body::create("n");
        scene->addChild(n);
        kept = Ptr<Action>(new Nosy(stoppedOnTarget));
        n->perform(kept);
        ticks(2);
        n->removeFromParent(false);
    }
    ticks(1);
    EXPECT_FALSE(stoppedOnTarget);
    EXPECT_EQ(kept->getTarget(), nullptr);
}

// Always built in the same storage, so a second one has the first one's address.
bool slotInUse = false;
alignas(std::max_align_t) unsigned char slotStorage[512];
class Slot : public Node {
public:
    static void* operator new(std::size_t n) {
        EXPECT_LE(n, sizeof(slotStorage));
        EXPECT_FALSE(slotInUse);
        slotInUse = true;
        return slotStorage;
    }
    static void operator delete(void*) { slotInUse = false; }
};

TEST_F(LifetimeTest, AddressReuseDoesNotInheritTimersOrActions) {
    std::vector<int> oldFires, newFires;
    Ptr<Slot> holder(new Slot());
    Weak<Node> weakOld = holder;
    Node* first = holder.get();
    scene->addChild(holder);
    holder->addTimer(noteFrame(oldFires), "k", 1.0f / 60);
    holder->perform(OnUpdate::create(10, [](Node*, float) {}));
    holder->addTimerOnce([first](float) { first->removeFromParent(false); }, 1.0f / 60, "leave");
    Ptr<Slot> twin;
    bool sameAddress = false, inherited = true;
    // In tick 2, in the middle of the timer walk, the old node dies (its entries are only marked)
    // and the twin is built in its storage and scheduled under the same key.
    addNode()->addTimerOnce(
        [&](float) {
            holder.reset();
            twin = Ptr<Slot>(new Slot());
            sameAddress = twin.get() == first;
            scene->addChild(twin);
            inherited = twin->hasTimer("k") || twin->actionCount() > 0;
            twin->addTimer(noteFrame(newFires), "k", 1.0f / 60);
        },
        2.0f / 60, "swap");
    ticks(4);
    ASSERT_TRUE(sameAddress);
    EXPECT_FALSE(weakOld);
    EXPECT_FALSE(inherited);
    EXPECT_EQ(oldFires, std::vector<int>{1});
    EXPECT_EQ(newFires, (std::vector<int>{3, 4}));
    EXPECT_EQ(twin->actionCount(), 0u);
    twin->removeFromParent();
    twin.reset();
    ticks(1);
    EXPECT_FALSE(slotInUse);
}

} // namespace
} // namespace core_test
