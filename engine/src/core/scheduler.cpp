#include "kestrel/scheduler.h"

#include <algorithm>
#include <cmath>

namespace kestrel {
namespace {
double toFrames(float seconds) { return seconds <= 0 ? 0.0 : static_cast<double>(seconds) * kFramesPerSecond; }
bool runnable(const Node* n) { return n->isRunning() && !n->isPaused(); }
} // namespace

void Scheduler::scheduleUpdate(Node* target, int priority) {
    for (auto& u : updates_)
        if (u.target == target && !u.dead) {
            u.priority = priority;
            return;
        }
    updates_.push_back({target, priority, ++seq_});
    // Sorting mid-tick would shuffle the list being walked; the tick sorts when it ends.
    if (!ticking_) sortUpdates();
}

void Scheduler::sortUpdates() {
    std::stable_sort(updates_.begin(), updates_.end(), [](const Update& a, const Update& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.seq < b.seq;
    });
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : updates_)
        if (u.target == target) u.dead = true;
    if (!ticking_) compact();
}

void Scheduler::schedule(Node* target, Node::TimerFn fn, const std::string& key, float interval, unsigned repeat,
                         float delay) {
    if (!target || !fn) return;
    Timer t{target, key, std::move(fn), toFrames(interval), toFrames(delay), repeat};
    t.waitingDelay = t.delay > 0;
    for (auto& old : timers_)
        if (!old.dead && old.target == target && old.key == key) {
            // Replace in place: one key never runs twice per period, and it keeps its turn.
            old = std::move(t);
            old.fresh = ticking_;
            return;
        }
    t.fresh = ticking_;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto& t : timers_)
        if (t.target == target && t.key == key) t.dead = true;
    if (!ticking_) compact();
}

void Scheduler::unscheduleAll(Node* target) {
    bool any = false;
    for (auto& t : timers_)
        if (t.target == target) t.dead = any = true;
    for (auto& u : updates_)
        if (u.target == target) u.dead = any = true;
    if (any && !ticking_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.dead && t.target == target && t.key == key; });
}

std::size_t Scheduler::timerCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; });
}

void Scheduler::compact() {
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    std::erase_if(updates_, [](const Update& u) { return u.dead; });
}

void Scheduler::tick(float dt, double scaledFrames) {
    ticking_ = true;
    for (auto& u : updates_) u.fresh = false;
    // Index loops: callbacks may schedule (append) or unschedule (mark dead) freely.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].dead || updates_[i].fresh) continue;
        Ptr<Node> keep(updates_[i].target);
        if (runnable(keep.get())) keep->update(dt);
    }
    std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (timers_[i].dead || timers_[i].fresh) continue;
        if (!runnable(timers_[i].target)) continue;
        Ptr<Node> keep(timers_[i].target);
        timers_[i].elapsed += scaledFrames;
        // A long frame (time scale > 1) may owe several runs; each is a separate call.
        for (int guard = 0; guard < 1000; ++guard) {
            Timer& t = timers_[i];
            if (t.dead) break;
            double due = t.waitingDelay ? t.delay : t.interval;
            if (t.elapsed + kFrameEpsilon < due) break;
            double spent = std::max(due, t.interval == 0 && !t.waitingDelay ? t.elapsed : due);
            t.elapsed -= spent;
            if (t.elapsed < kFrameEpsilon) t.elapsed = 0;
            t.waitingDelay = false;
            bool last = t.repeat == 0;
            if (!last && t.repeat != Node::kRepeatForever) --t.repeat;
            if (last) t.dead = true;
            // Copy: the callback may replace this very timer or grow the vector.
            auto fn = t.fn;
            std::string key = t.key;
            fn(static_cast<float>(spent / kFramesPerSecond));
            if (last || timers_[i].dead || timers_[i].interval == 0) break;
        }
        count = std::min(count, timers_.size());
    }
    ticking_ = false;
    for (auto& t : timers_) t.fresh = false;
    compact();
    sortUpdates();
}

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) return;
    for (auto& e : entries_)
        if (e.action.get() == action && !e.dead) return;
    action->setOriginalTarget(target);
    entries_.push_back({Ptr<Action>(action), target});
}

void ActionManager::remove(Action* action) {
    for (auto& e : entries_)
        if (e.action.get() == action && !e.dead) {
            e.dead = true;
            if (e.started) e.action->stop();
        }
}

void ActionManager::removeAllFrom(Node* target) {
    for (auto& e : entries_)
        if (e.target == target && !e.dead) {
            e.dead = true;
            if (e.started) e.action->stop();
        }
}

void ActionManager::removeByTag(Node* target, int tag) {
    for (auto& e : entries_)
        if (e.target == target && !e.dead && e.action->getTag() == tag) {
            e.dead = true;
            if (e.started) e.action->stop();
            return;
        }
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    for (auto& e : entries_)
        if (e.target == target && !e.dead && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

std::size_t ActionManager::countFor(const Node* target) const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [target](const Entry& e) { return e.target == target && !e.dead; });
}

void ActionManager::tick(float dt) {
    for (auto& e : entries_) e.fresh = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead || entries_[i].fresh) continue;
        Node* target = entries_[i].target;
        if (!runnable(target)) continue;
        Ptr<Node> keepNode(target);
        Ptr<Action> action = entries_[i].action;
        if (!entries_[i].started) {
            entries_[i].started = true;
            action->startWithTarget(target);
        }
        action->step(dt);
        // The step may have stopped it, or removed the node (which marks its entries dead).
        if (!entries_[i].dead && action->isDone()) {
            entries_[i].dead = true;
            action->stop();
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

} // namespace kestrel
