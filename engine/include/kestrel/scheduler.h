#pragma once
// Scheduler: per-frame updates and keyed interval / one-shot timers of nodes, and the action
// manager that steps every running action. Both are owned by the Stage and run in its tick.
#include "kestrel/action.h"
#include "kestrel/node.h"

#include <functional>
#include <string>
#include <vector>

namespace kestrel {

class Scheduler {
public:
    // Timing rules: a timer created during a tick first runs in the next one; an interval or delay of
    // k/60 s fires on exactly every k-th tick; scheduling a key that a node already has replaces it.
    void scheduleUpdate(Node* target, int priority);
    void unscheduleUpdate(Node* target);
    void schedule(Node* target, Node::TimerFn fn, const std::string& key, float interval, unsigned repeat,
                  float delay);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    std::size_t timerCount() const;

    // One frame: per-frame updates (dt given once per frame), then timers (advanced by scaledFrames).
    void tick(float dt, double scaledFrames);

private:
    struct Update {
        Node* target;
        int priority;
        unsigned seq;
        bool dead = false;
        bool fresh = true;
    };
    struct Timer {
        Node* target;
        std::string key;
        Node::TimerFn fn;
        double interval; // frames
        double delay;    // frames before the first run
        unsigned repeat; // runs left after the next one
        double elapsed = 0;
        bool waitingDelay = false;
        bool dead = false;
        bool fresh = true;
    };
    void compact();
    void sortUpdates();
    std::vector<Update> updates_;
    std::vector<Timer> timers_;
    unsigned seq_ = 0;
    bool ticking_ = false;
};

class ActionManager {
public:
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeAllFrom(Node* target);
    void removeByTag(Node* target, int tag);
    Action* getByTag(const Node* target, int tag) const;
    std::size_t countFor(const Node* target) const;
    // Steps every action whose target is running and not paused.
    void tick(float dt);

private:
    struct Entry {
        Ptr<Action> action;
        Node* target;
        bool started = false;
        bool dead = false;
        bool fresh = true;
    };
    std::vector<Entry> entries_;
};

} // namespace kestrel
