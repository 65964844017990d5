#pragma once
// Stage: runs the one root scene in fixed 1/60 s frames. One tick() is one frame, in this order:
//   1. input      queued touches and keys are dispatched
//   2. async      completions posted from worker threads run on the main thread
//   3. actions    every running action steps (time-scaled)
//   4. updates    per-frame updates (once per frame), then interval and one-shot timers (time-scaled),
//                 then the frame-end calls (these also while paused)
//   5. releases   objects kept alive for the rest of the frame are let go
//   6. draw       the tree is visited into the renderer (also while paused); without one, children
//                 are sorted as the visit would sort them, and the draw order is numbered when first
//                 read (see Node::getDrawOrder)
// While paused, phases 3 and 4 are skipped; input still arrives and drawing goes on. While the frame
// loop is stopped, tick() does nothing at all. Timers, updates and actions created in any phase of a
// frame first run in the next frame. A node removed during a frame lives on until phase 5.
#include "kestrel/geometry.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/scheduler.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace kestrel {

class Renderer;

// The host-facing application object (launch and the operating system's lifecycle notices).
class Application {
public:
    virtual ~Application() = default;
    virtual bool onLaunch() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
};

class Stage {
public:
    static Stage& shared();
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // Design size in points; the window is stretched to it in both axes.
    void setDesignSize(Size s) { design_ = s; }
    Size designSize() const { return design_; }
    Size viewSize() const { return design_; }
    void setWindowSize(Size px) { window_ = px; }
    Size windowSize() const { return window_; }
    // Window pixels (y down) to design points (y up) and back.
    Vec2 windowToDesign(Vec2 px) const;
    Vec2 designToWindow(Vec2 pt) const;

    // The root scene can be set once; it lives until reset().
    void start(Scene* scene);
    Scene* scene() const { return scene_.get(); }

    void tick();
    std::uint64_t tickCount() const { return frames_; }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void stopFrameLoop() { animating_ = false; }
    void startFrameLoop() { animating_ = true; }
    bool isFrameLoopRunning() const { return animating_; }
    // Ends the frame loop for good; hosts exit when they see it.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // Speeds actions and timers (not per-frame updates). Values <= 0 freeze them.
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }
    void setFrameInterval(double seconds) { interval_ = seconds; }
    double frameInterval() const { return interval_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionRunner& actionRunner() { return actions_; }
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* getRenderer() const { return renderer_; }

    // Queued for the input phase of the next tick (main thread).
    void postInput(std::function<void()> fn);
    // Thread-safe: runs on the main thread in the async phase of a later tick.
    void postToMainThread(std::function<void()> fn);
    // Keeps an object alive until the release phase of this frame.
    void keepForFrame(Object* o);

    // Calls made at the end of every frame's updates, before the releases, also while paused: the one
    // point of a frame where all its input, actions and timers are done and the nodes removed during it
    // still live. In the order added; a call added during a frame first runs in the next one, a removed
    // one never runs again. Ids are never reused, so removing a stale id does nothing.
    using FrameEndCall = std::function<void()>;
    int addFrameEndCall(FrameEndCall fn);
    void removeFrameEndCall(int id);

    // Back to a fresh state (tests, and hosts that restart): drops the scene, timers, actions and
    // queues and the frame-end calls, and forgets the renderer, window and design size, time scale and pause.
    void reset();

private:
    Stage() = default;
    friend class Node;
    void releaseKept();
    // Numbers the draw order of the tree as it is now.
    void numberOrder();
    // Sorts the children of every listed node that the draw walk would reach, as the walk would.
    void sortAwaiting();
    void awaitSort(Node* n) { awaitingSort_.push_back(n); }
    void forgetSort(Node* n);
    void runFrameEndCalls();
    Size design_{800, 480};
    Size window_{800, 480};
    Ptr<Scene> scene_;
    Scheduler scheduler_;
    ActionRunner actions_;
    Renderer* renderer_ = nullptr;
    std::uint64_t frames_ = 0;
    bool paused_ = false, animating_ = true, ended_ = false;
    float timeScale_ = 1.0f;
    double interval_ = 1.0 / 60.0;
    std::vector<std::function<void()>> input_;
    std::mutex asyncMutex_;
    std::vector<std::function<void()>> async_;
    std::vector<Ptr<Object>> kept_;
    std::vector<Ptr<Object>> spareKept_; // always empty: the room the release loop hands back to kept_
    std::vector<Node*> awaitingSort_;    // nodes whose children are out of z order (cleared by ~Node)
    struct FrameEndEntry {
        int id;
        std::uint64_t addedIn; // the frame number when added; it runs from the next frame on
        FrameEndCall fn;
    };
    std::vector<FrameEndEntry> frameEndCalls_;
    int nextFrameEndId_ = 1; // survives reset(), so that ids stay unique
};

} // namespace kestrel
