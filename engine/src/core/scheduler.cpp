#include "kestrel/scheduler.h"

#include <algorithm>
#include <cmath>

namespace kestrel {
namespace {
// NaN and negative times mean "now"; an infinite one never comes.
double toFrames(float seconds) {
    return std::isnan(seconds) || seconds <= 0 ? 0.0 : static_cast<double>(seconds) * kFramesPerSecond;
}
bool runnable(const Node* n) { return n->isRunning() && !n->isPaused(); }
// A very short interval at a high time scale could owe thousands of runs; the rest wait a frame.
constexpr int kMaxRunsPerFrame = 1000;
} // namespace

// ---- Scheduler ----

Scheduler::Counts* Scheduler::countsOf(const Node* target) {
    auto it = counts_.find(target);
    return it == counts_.end() ? nullptr : &it->second;
}

void Scheduler::countUp(Node* target, bool timer) {
    Counts& c = counts_[target];
    ++(timer ? c.timers : c.updates);
}

void Scheduler::kill(Timer& t) {
    if (t.dead) return;
    t.dead = true;
    ++dead_;
    auto it = counts_.find(t.target);
    if (it != counts_.end() && --it->second.timers == 0 && it->second.updates == 0) counts_.erase(it);
}

void Scheduler::kill(Update& u) {
    if (u.dead) return;
    u.dead = true;
    ++dead_;
    auto it = counts_.find(u.target);
    if (it != counts_.end() && --it->second.updates == 0 && it->second.timers == 0) counts_.erase(it);
}

void Scheduler::beginFrame() {
    ++epoch_;
    frameOpen_ = true;
}

void Scheduler::scheduleUpdate(Node* target, int priority) {
    if (!target) return;
    if (Counts* c = countsOf(target); c && c->updates > 0) {
        for (auto& u : updates_)
            if (!u.dead && u.target == target) {
                if (u.priority != priority) unsorted_ = true;
                u.priority = priority;
                break;
            }
    } else {
        // Appended in sequence order, so the list only needs sorting when the priority goes down.
        if (!updates_.empty() && updates_.back().priority > priority) unsorted_ = true;
        updates_.push_back({target, priority, ++seq_, epoch_});
        countUp(target, false);
    }
    // Sorting mid-tick would shuffle the list being walked; the tick sorts when it ends.
    if (!ticking_) sortUpdates();
}

void Scheduler::sortUpdates() {
    if (!unsorted_) return;
    std::sort(updates_.begin(), updates_.end(), [](const Update& a, const Update& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.seq < b.seq;
    });
    unsorted_ = false;
}

void Scheduler::unscheduleUpdate(Node* target) {
    Counts* c = countsOf(target);
    if (!c || c->updates == 0) return;
    for (auto& u : updates_)
        if (!u.dead && u.target == target) kill(u);
    compact();
}

void Scheduler::schedule(Node* target, Node::TimerFn fn, const std::string& key, float interval, unsigned repeat,
                         float delay) {
    if (!target || !fn) return;
    // The replaced callback is let go last, once the table is consistent again: its captures may
    // hold the last reference to a node whose destructor unschedules.
    SharedFn replaced;
    Timer t{target, key, std::make_shared<const Node::TimerFn>(std::move(fn)), toFrames(interval),
            toFrames(delay), repeat, epoch_};
    t.waitingDelay = t.delay > 0;
    if (Counts* c = countsOf(target); c && c->timers > 0) {
        for (auto& old : timers_)
            if (!old.dead && old.target == target && old.key == key) {
                // Replaced in place: one key never runs twice per period, and it keeps its turn.
                replaced = std::move(old.fn);
                old = std::move(t);
                return;
            }
    }
    timers_.push_back(std::move(t));
    countUp(target, true);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    Counts* c = countsOf(target);
    if (!c || c->timers == 0) return;
    for (auto& t : timers_)
        if (!t.dead && t.target == target && t.key == key) {
            kill(t);
            break;
        }
    compact();
}

void Scheduler::unscheduleAll(Node* target) {
    Counts* c = countsOf(target);
    if (!c) return;
    unsigned timers = c->timers, updates = c->updates; // c dies with the last kill
    for (std::size_t i = 0; i < timers_.size() && timers > 0; ++i)
        if (!timers_[i].dead && timers_[i].target == target) {
            kill(timers_[i]);
            --timers;
        }
    for (std::size_t i = 0; i < updates_.size() && updates > 0; ++i)
        if (!updates_[i].dead && updates_[i].target == target) {
            kill(updates_[i]);
            --updates;
        }
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    auto it = counts_.find(target);
    if (it == counts_.end() || it->second.timers == 0) return false;
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.dead && t.target == target && t.key == key; });
}

std::size_t Scheduler::timerCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; });
}

void Scheduler::compact() {
    if (ticking_ || compacting_) return;
    compacting_ = true;
    while (dead_ > 0) {
        std::vector<SharedFn> trash;
        for (auto& t : timers_)
            if (t.dead && t.fn) trash.push_back(std::move(t.fn));
        std::erase_if(timers_, [](const Timer& t) { return t.dead; });
        std::erase_if(updates_, [](const Update& u) { return u.dead; });
        dead_ = 0;
        trash.clear(); // freeing callbacks may free nodes, which unschedule more: go round again
    }
    compacting_ = false;
}

void Scheduler::runTimer(std::size_t i, double scaledFrames) {
    {
        Timer& t = timers_[i];
        if (t.dead || t.born >= epoch_ || !runnable(t.target)) return;
        t.elapsed += scaledFrames;
    }
    Ptr<Node> keep(timers_[i].target);
    for (int run = 0; run < kMaxRunsPerFrame; ++run) {
        // Re-read every round: the last call may have stopped, replaced or moved this timer.
        Timer& t = timers_[i];
        if (t.dead || t.born >= epoch_) return;
        double due = t.waitingDelay ? t.delay : t.interval;
        if (t.elapsed + kFrameEpsilon < due) return;
        bool perFrame = t.interval == 0;
        // A per-frame timer takes the whole (scaled) frame; others run once per interval owed.
        double spent = perFrame && !t.waitingDelay ? t.elapsed : due;
        t.elapsed -= spent;
        // What is left within the slack is rounding, not time: dropping it keeps long runs exact.
        if (t.elapsed < kFrameEpsilon) t.elapsed = 0;
        t.waitingDelay = false;
        bool last = t.repeat == 0;
        if (!last && t.repeat != Node::kRepeatForever) --t.repeat;
        SharedFn fn = t.fn;
        if (last) kill(t);
        (*fn)(static_cast<float>(spent / kFramesPerSecond));
        if (last || perFrame) return;
    }
}

void Scheduler::tick(float dt, double scaledFrames) {
    if (!frameOpen_) ++epoch_;
    frameOpen_ = false;
    ticking_ = true;
    // Index loops: callbacks may schedule (append, born this epoch and so skipped) or unschedule
    // (mark dead) freely; nothing is erased until the tick ends.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        const Update& u = updates_[i];
        if (u.dead || u.born >= epoch_ || !runnable(u.target)) continue;
        Ptr<Node> keep(u.target);
        keep->update(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) runTimer(i, scaledFrames);
    ticking_ = false;
    compact();
    sortUpdates();
}

// ---- ActionManager ----

void ActionManager::beginFrame() {
    ++epoch_;
    frameOpen_ = true;
}

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target || live_.count(action)) return;
    action->setOriginalTarget(target);
    entries_.push_back({Ptr<Action>(action), target, epoch_});
    live_.insert(action);
    ++counts_[target];
}

void ActionManager::kill(std::size_t i, bool callStop) {
    Entry& e = entries_[i];
    if (e.dead) return;
    e.dead = true;
    ++dead_;
    live_.erase(e.action.get());
    auto it = counts_.find(e.target);
    if (it != counts_.end() && --it->second == 0) counts_.erase(it);
    if (!e.started) return;
    // stop() may run or stop other actions, growing the table under the reference.
    Ptr<Action> a = e.action;
    if (callStop)
        a->stop();
    else
        a->Action::stop();
}

void ActionManager::remove(Action* action) {
    if (!action || !live_.count(action)) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].dead && entries_[i].action.get() == action) {
            kill(i, true);
            break;
        }
    compact();
}

void ActionManager::removeAllFrom(Node* target) {
    if (!counts_.count(target)) return;
    // Only what ran before the call: an action started by a stop() here is left running.
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i)
        if (!entries_[i].dead && entries_[i].target == target) kill(i, true);
    compact();
}

void ActionManager::dropTarget(Node* target) {
    if (!counts_.count(target)) return;
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i)
        if (!entries_[i].dead && entries_[i].target == target) kill(i, false);
    compact();
}

void ActionManager::removeByTag(Node* target, int tag) {
    if (!counts_.count(target)) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].dead && entries_[i].target == target && entries_[i].action->getTag() == tag) {
            kill(i, true);
            break;
        }
    compact();
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    if (!counts_.count(target)) return nullptr;
    for (auto& e : entries_)
        if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

std::size_t ActionManager::countFor(const Node* target) const {
    auto it = counts_.find(target);
    return it == counts_.end() ? 0 : it->second;
}

void ActionManager::compact() {
    if (ticking_ || compacting_) return;
    compacting_ = true;
    while (dead_ > 0) {
        std::vector<Ptr<Action>> trash;
        for (auto& e : entries_)
            if (e.dead && e.action) trash.push_back(std::move(e.action));
        std::erase_if(entries_, [](const Entry& e) { return e.dead; });
        dead_ = 0;
        trash.clear(); // freeing actions may free nodes, which drop more: go round again
    }
    compacting_ = false;
}

void ActionManager::tick(float dt) {
    if (!frameOpen_) ++epoch_;
    frameOpen_ = false;
    ticking_ = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        {
            const Entry& e = entries_[i];
            if (e.dead || e.born >= epoch_ || !runnable(e.target)) continue;
        }
        // Both kept for the step: it may remove the node or stop the action.
        Ptr<Node> keepNode(entries_[i].target);
        Ptr<Action> action = entries_[i].action;
        if (!entries_[i].started) {
            entries_[i].started = true;
            action->startWithTarget(keepNode.get());
            if (entries_[i].dead) continue;
        }
        action->step(dt);
        if (!entries_[i].dead && action->isDone()) kill(i, true);
    }
    ticking_ = false;
    compact();
}

} // namespace kestrel
