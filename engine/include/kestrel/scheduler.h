#pragma once
// Scheduler: per-frame updates and keyed interval / one-shot timers of nodes, and the action
// manager that steps every running action. Both are owned by the Stage and run in its tick.
#include "kestrel/action.h"
#include "kestrel/node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrel {

class Scheduler {
public:
    // Timing rules: a timer created during a tick first runs in the next one; an interval or delay of
    // k/60 s fires on exactly every k-th tick; scheduling a key that a node already has replaces it
    // (its time starts again). Timers and updates of a node that is paused or not in the running
    // tree neither run nor advance. Per-frame timers (interval 0) run once every frame whatever the
    // time scale, with the scaled frame time as dt.
    void startUpdates(Node* target, int priority);
    void stopUpdates(Node* target);
    void addTimer(Node* target, Node::TimerFn fn, const std::string& key, float interval, unsigned repeat,
                  float delay);
    void removeTimer(Node* target, const std::string& key);
    void removeAllTimers(Node* target);
    bool hasTimer(const Node* target, const std::string& key) const;
    std::size_t timerCount() const;

    // Opens a frame: whatever is scheduled from now until the next beginFrame() (or, without frames,
    // during a tick) waits for the following tick. The Stage calls it first thing in every tick.
    void beginFrame();
    // One frame: per-frame updates (dt given once per frame), then timers (advanced by scaledFrames).
    void tick(float dt, double scaledFrames);

private:
    using SharedFn = std::shared_ptr<const Node::TimerFn>;
    struct Update {
        Node* target;
        int priority;
        unsigned seq;
        std::uint64_t born;
        bool dead = false;
    };
    struct Timer {
        Node* target;
        std::string key;
        SharedFn fn;     // shared so a callback that replaces its own timer is not freed mid-call
        double interval; // frames
        double delay;    // frames before the first run
        unsigned repeat; // runs left after the next one
        std::uint64_t born;
        std::uint64_t id; // rising along the table; a node's timers are found from its first id
        double elapsed = 0;
        bool waitingDelay = false;
        bool dead = false;
    };
    // Live entries of one node. Most nodes have none, and then unscheduling them costs one look-up.
    struct NodeIndex {
        unsigned timers = 0, updates = 0;
        std::uint64_t firstTimer = 0; // no live timer of the node has a smaller id
        // The node's update (at most one) by its sort key, to find it without a walk.
        int updatePriority = 0;
        unsigned updateSeq = 0;
    };
    NodeIndex* indexOf(const Node* target);
    // Slot of the node's live update; npos if none.
    std::size_t findUpdate(const Node* target, const NodeIndex& ni) const;
    std::size_t slotOf(std::uint64_t id) const;
    // Index of the node's timer with that key, or of any of its timers when key is null; npos if none.
    std::size_t findTimer(const Node* target, const std::string* key) const;
    void kill(std::size_t timer);
    void killUpdate(std::size_t update);
    void runTimer(std::size_t i, double scaledFrames);
    void freeTrash();
    void compact();
    void sortUpdates();

    std::vector<Update> updates_;
    std::vector<Timer> timers_;
    std::unordered_map<const Node*, NodeIndex> index_;
    // Callbacks of killed timers, let go once the call that killed them is done with the tables.
    std::vector<SharedFn> trash_;
    unsigned seq_ = 0;
    std::uint64_t nextId_ = 0;
    std::uint64_t epoch_ = 1;
    bool frameOpen_ = false;
    bool ticking_ = false;
    bool releasing_ = false;
    bool unsorted_ = false;
    std::size_t deadTimers_ = 0, deadUpdates_ = 0;
};

class ActionRunner {
public:
    // An action runs on one node at a time; adding one that is already running is ignored. A fresh
    // action takes its first step in the tick after the one it was added in.
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeAllFrom(Node* target);
    void removeByTag(Node* target, int tag);
    Action* getByTag(const Node* target, int tag) const;
    std::size_t countFor(const Node* target) const;
    // For a node being destroyed: forgets its actions without calling their stop() overrides.
    void dropTarget(Node* target);
    // See Scheduler::beginFrame.
    void beginFrame();
    // Steps every action whose target is running and not paused.
    void tick(float dt);

private:
    struct Entry {
        Ptr<Action> action; // null once dead
        Node* target;
        std::uint64_t born;
        std::uint64_t id; // rising along the table
        bool started = false;
        bool dead = false;
    };
    struct NodeIndex {
        unsigned count = 0;
        std::uint64_t first = 0; // no live entry of the node has a smaller id
    };
    // Calls fn(i) for each live entry of the node that existed when the walk began, in table
    // order, until fn returns true.
    template <class Fn> void forEachOf(const Node* target, Fn fn) const;
    void kill(std::size_t i, bool callStop);
    void freeTrash();
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, NodeIndex> index_;
    std::unordered_map<const Action*, Node*> live_; // running actions and their targets
    std::vector<Ptr<Action>> trash_;
    std::uint64_t nextId_ = 0;
    std::uint64_t epoch_ = 1;
    bool frameOpen_ = false;
    bool ticking_ = false;
    bool releasing_ = false;
    std::size_t dead_ = 0;
};

} // namespace kestrel
