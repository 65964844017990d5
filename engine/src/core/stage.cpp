#include "kestrel/stage.h"

#include "kestrel/renderer.h"

#include <algorithm>

namespace kestrel {

Stage& Stage::shared() {
    // Never destroyed: nodes released during static destruction still find their stage.
    static Stage* s = new Stage();
    return *s;
}

Vec2 Stage::windowToDesign(Vec2 px) const {
    float sx = window_.width > 0 ? design_.width / window_.width : 1;
    float sy = window_.height > 0 ? design_.height / window_.height : 1;
    return {px.x * sx, design_.height - px.y * sy};
}

Vec2 Stage::designToWindow(Vec2 pt) const {
    float sx = design_.width > 0 ? window_.width / design_.width : 1;
    float sy = design_.height > 0 ? window_.height / design_.height : 1;
    return {pt.x * sx, (design_.height - pt.y) * sy};
}

void Stage::start(Scene* scene) {
    if (scene_ || !scene) return;
    scene_ = scene;
    scene_->onEnter();
    scene_->onEntered();
}

void Stage::postInput(std::function<void()> fn) { input_.push_back(std::move(fn)); }

void Stage::postToMainThread(std::function<void()> fn) {
    std::lock_guard g(asyncMutex_);
    async_.push_back(std::move(fn));
}

void Stage::keepForFrame(Object* o) {
    if (o) kept_.emplace_back(o);
}

int Stage::addFrameEndCall(FrameEndCall fn) {
    if (!fn) return 0;
    int id = nextFrameEndId_++;
    frameEndCalls_.push_back({id, frames_, std::move(fn)});
    return id;
}

void Stage::removeFrameEndCall(int id) {
    std::erase_if(frameEndCalls_, [id](const FrameEndEntry& c) { return c.id == id; });
}

void Stage::runFrameEndCalls() {
    if (frameEndCalls_.empty()) return;
    // A call may add or remove calls: run a copy, skipping those removed meanwhile.
    auto calls = frameEndCalls_;
    for (auto& c : calls) {
        if (c.addedIn == frames_) continue;
        bool live = std::any_of(frameEndCalls_.begin(), frameEndCalls_.end(),
                                [id = c.id](const FrameEndEntry& e) { return e.id == id; });
        if (live) c.fn();
    }
}

void Stage::tick() {
    if (!animating_ || ended_) return;
    ++frames_;
    // Whatever this frame schedules or runs, from any phase, waits for the next frame.
    scheduler_.beginFrame();
    actions_.beginFrame();
    auto input = std::move(input_);
    input_.clear();
    for (auto& fn : input)
        fn();

    std::vector<std::function<void()>> async;
    {
        std::lock_guard g(asyncMutex_);
        async.swap(async_);
    }
    for (auto& fn : async)
        fn();
    // The last frame's order is read by this frame's input, which is over: the tree may now change
    // without numbering it first.
    if (Node::orderDue_ == Node::OrderDue::Exact) Node::orderDue_ = Node::OrderDue::Loose;

    if (!paused_) {
        float scale = timeScale_ > 0 ? timeScale_ : 0;
        // Frozen time steps no action at all: a zero-length step would still fire instants.
        if (scale > 0) actions_.tick(kFrameSeconds * scale);
        // Per-frame updates and per-frame timers still run once a frame; other timers hold at 0.
        scheduler_.tick(kFrameSeconds, static_cast<double>(scale));
    }
    runFrameEndCalls();

    releaseKept();

    // Sorted even without a back end, so that children are listed as after a drawn frame.
    sortAwaiting();
    if (scene_) {
        if (renderer_) {
            if (Node::placementsDue_) Node::placeDue_(nullptr);
            unsigned order = 0;
            renderer_->beginFrame();
            scene_->visit(*renderer_, Affine::identity(), 1.0f, order);
            renderer_->endFrame();
            Node::orderDue_ = Node::OrderDue::No;
        } else {
            // Touch priority follows the draw order; numbered only if a touch or anyone asks.
            Node::orderDue_ = Node::OrderDue::Exact;
        }
    }
}

void Stage::numberOrder() {
    Node::orderDue_ = Node::OrderDue::No;
    unsigned order = 0;
    if (scene_) scene_->visitOrder(order);
}

void Stage::sortAwaiting() {
    if (awaitingSort_.empty()) return;
    auto listed = std::move(awaitingSort_);
    awaitingSort_.clear();
    for (Node* n : listed) {
        bool reached = n->childrenDirty_;
        const Node* top = n;
        for (const Node* p = n; p && reached; p = p->parent_) {
            reached = p->visible_;
            top = p;
        }
        if (reached && top == scene_.get()) {
            n->sortChildren();
        } else if (n->childrenDirty_) {
            awaitingSort_.push_back(n); // hidden or off the scene: the walk would not sort it either
            continue;
        }
        n->awaitingSort_ = false;
    }
}

void Stage::forgetSort(Node* n) { std::erase(awaitingSort_, n); }

void Stage::reset() {
    Node::orderDue_ = Node::OrderDue::No;
    if (scene_) {
        if (scene_->isRunning()) scene_->onExit();
        scene_->cleanup();
        scene_->removeAllChildren();
    }
    scene_.reset();
    {
        // Dropped outside the lock and off the queues: a dropped callback may free a node that
        // posts again from its destructor.
        auto input = std::move(input_);
        input_.clear();
        std::vector<std::function<void()>> async;
        {
            std::lock_guard g(asyncMutex_);
            async.swap(async_);
        }
    }
    {
        // Dropped off the list first: a dropped call's captures may remove calls in their destructors.
        auto calls = std::move(frameEndCalls_);
        frameEndCalls_.clear();
    }
    releaseKept();
    // The old tables die outside the stage: the callbacks and actions they free may free nodes,
    // whose destructors then talk to the fresh, empty ones.
    {
        Scheduler oldScheduler = std::move(scheduler_);
        ActionRunner oldActions = std::move(actions_);
        scheduler_ = Scheduler();
        actions_ = ActionRunner();
    }
    releaseKept();
    for (Node* n : awaitingSort_)
        n->awaitingSort_ = false;
    awaitingSort_.clear();
    Node::orderDue_ = Node::OrderDue::No;
    design_ = {800, 480};
    window_ = {800, 480};
    renderer_ = nullptr;
    frames_ = 0;
    paused_ = false;
    animating_ = true;
    ended_ = false;
    timeScale_ = 1.0f;
    interval_ = 1.0 / 60.0;
}

void Stage::releaseKept() {
    // Released objects may release more (a node's children); loop until none are left. The lists keep
    // their room between frames: a storm of removals keeps thousands, and regrowing that every frame
    // costs more than the keeping.
    while (!kept_.empty()) {
        std::vector<Ptr<Object>> kept;
        kept.swap(spareKept_);
        kept.swap(kept_);
        kept.clear();
        spareKept_.swap(kept);
    }
}

} // namespace kestrel
