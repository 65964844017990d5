// Cost of one Stage::tick over a battle-sized tree: 40 parents x 50 children, every child with a
// running action, a share of them with per-frame and interval timers, the parents with per-frame
// updates; plus the same with nodes dying and being born every frame, and building/tearing down.
#include "kestrel/action.h"
#include "kestrel/node.h"
#include "kestrel/renderer.h"
#include "kestrel/stage.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace kestrel;

constexpr int kParents = 40;
constexpr int kChildren = 50;

// Sways its node left and right; long enough never to finish during a run.
class Sway : public TimedAction {
public:
    static Ptr<Sway> create(float seconds) { return Ptr<Sway>(new Sway(seconds)); }
    void start(Node* t) override {
        TimedAction::start(t);
        origin_ = t->getPosition();
    }
    void update(float t) override { getTarget()->setPosition(origin_.x + 40 * t, origin_.y); }
    Ptr<Action> clone() const override { return create(duration_); }

private:
    explicit Sway(float seconds) : TimedAction(seconds) {}
    Vec2 origin_;
};

class Walker : public Node {
public:
    static Ptr<Walker> create() { return Ptr<Walker>(new Walker()); }
    void update(float) override { ++frames; }
    int frames = 0;
};

// One child the way the battle makes its enemies and projectiles.
Ptr<Node> makeChild(int i) {
    auto c = Node::create();
    c->setSize({32, 32});
    c->setPivot({0.5f, 0.5f});
    c->setPosition(float(i % 800), float(i % 480));
    c->perform(Sway::create(1e6f));
    if (i % 5 == 0) c->addTimer([n = c.get()](float) { n->setRotation(n->getRotation() + 1); }, "spin");
    if (i % 10 == 0) c->addTimer([](float) { benchmark::ClobberMemory(); }, "think", 0.25f);
    return c;
}

struct Battle {
    Ptr<Scene> scene = Scene::create();
    std::vector<Node*> parents;
    HeadlessRenderer renderer;
    int born = 0;
    explicit Battle(int parentCount = kParents) {
        Stage& st = Stage::shared();
        st.reset();
        st.start(scene);
        renderer.setRecording(false);
        st.setRenderer(&renderer);
        for (int p = 0; p < parentCount; ++p) {
            auto parent = Walker::create();
            scene->addChild(parent, p % 3);
            parent->startUpdates();
            for (int c = 0; c < kChildren; ++c)
                parent->addChild(makeChild(born++), c % 4);
            parents.push_back(parent.get());
        }
        st.tick(); // first steps and starts out of the way
    }
    ~Battle() { Stage::shared().reset(); }
};

void BM_Tick(benchmark::State& state) {
    Battle b;
    for (auto _ : state)
        Stage::shared().tick();
    state.counters["nodes"] = kParents * (kChildren + 1);
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

// Every frame 20 children die (removed with cleanup) and 20 new ones are born.
void BM_TickWithChurn(benchmark::State& state) {
    Battle b;
    for (auto _ : state) {
        for (int k = 0; k < 20; ++k) {
            Node* parent = b.parents[(b.born + k) % kParents];
            if (parent->childCount() > 0) parent->getChildren().front()->removeFromParent();
            parent->addChild(makeChild(b.born++));
        }
        Stage::shared().tick();
    }
}
BENCHMARK(BM_TickWithChurn)->Unit(benchmark::kMicrosecond);

// Building the whole tree and taking it down again with cleanup (a screen change).
void BM_BuildAndRemoveTree(benchmark::State& state) {
    Battle b(0);
    for (auto _ : state) {
        auto layer = Layer::create();
        b.scene->addChild(layer);
        for (int i = 0; i < kParents * kChildren; ++i)
            layer->addChild(makeChild(i));
        Stage::shared().tick();
        layer->removeFromParent();
        Stage::shared().tick();
    }
}
BENCHMARK(BM_BuildAndRemoveTree)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
