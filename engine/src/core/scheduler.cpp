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
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// Dead entries are swept when a tick ends; between ticks only when they outnumber the living.
bool worthSweeping(std::size_t dead, std::size_t size) { return dead > 256 && dead * 2 > size; }
} // namespace

// ---- Scheduler ----
//
// Killing an entry marks it dead and moves its callback to trash_, which freeTrash() empties once the
// killing call no longer needs the tables: a callback's captures may own nodes whose destructors
// unschedule in turn. Dead shells stay in place (so indices held by a running tick stay valid) until
// compact() sweeps them.

Scheduler::NodeIndex* Scheduler::indexOf(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &it->second;
}

std::size_t Scheduler::slotOf(std::uint64_t id) const {
    auto it = std::lower_bound(timers_.begin(), timers_.end(), id,
                               [](const Timer& t, std::uint64_t v) { return t.id < v; });
    return static_cast<std::size_t>(it - timers_.begin());
}

std::size_t Scheduler::findTimer(const Node* target, const std::string* key) const {
    auto it = index_.find(target);
    if (it == index_.end() || it->second.timers == 0) return kNone;
    unsigned left = it->second.timers;
    for (std::size_t i = slotOf(it->second.firstTimer); i < timers_.size(); ++i) {
        const Timer& t = timers_[i];
        if (t.dead || t.target != target) continue;
        if (!key || t.key == *key) return i;
        if (--left == 0) break;
    }
    return kNone;
}

void Scheduler::kill(std::size_t i) {
    Timer& t = timers_[i];
    if (t.dead) return;
    t.dead = true;
    ++deadTimers_;
    if (t.fn) trash_.push_back(std::move(t.fn));
    auto it = index_.find(t.target);
    if (it == index_.end()) return;
    NodeIndex& ni = it->second;
    if (ni.firstTimer == t.id) ni.firstTimer = t.id + 1; // its other timers come later
    if (--ni.timers == 0 && ni.updates == 0) index_.erase(it);
}

void Scheduler::killUpdate(std::size_t i) {
    Update& u = updates_[i];
    if (u.dead) return;
    u.dead = true;
    ++deadUpdates_;
    auto it = index_.find(u.target);
    if (it != index_.end() && --it->second.updates == 0 && it->second.timers == 0) index_.erase(it);
}

void Scheduler::freeTrash() {
    if (releasing_) return;
    releasing_ = true;
    while (!trash_.empty()) {
        auto gone = std::move(trash_);
        trash_.clear();
    }
    releasing_ = false;
    if (!ticking_ && worthSweeping(deadTimers_ + deadUpdates_, timers_.size() + updates_.size())) compact();
}

void Scheduler::compact() {
    if (ticking_) return;
    if (deadTimers_ > 0) std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    if (deadUpdates_ > 0) std::erase_if(updates_, [](const Update& u) { return u.dead; });
    deadTimers_ = deadUpdates_ = 0;
}

void Scheduler::beginFrame() {
    ++epoch_;
    frameOpen_ = true;
}

std::size_t Scheduler::findUpdate(const Node* target, const NodeIndex& ni) const {
    if (ni.updates == 0) return kNone;
    auto before = [](const Update& u, std::pair<int, unsigned> key) {
        return u.priority != key.first ? u.priority < key.first : u.seq < key.second;
    };
    // Sorted (dead entries included) unless a priority changed since the last sort.
    if (!unsorted_) {
        auto it = std::lower_bound(updates_.begin(), updates_.end(),
                                   std::pair(ni.updatePriority, ni.updateSeq), before);
        if (it != updates_.end() && !it->dead && it->target == target && it->seq == ni.updateSeq)
            return static_cast<std::size_t>(it - updates_.begin());
    }
    for (std::size_t i = 0; i < updates_.size(); ++i)
        if (!updates_[i].dead && updates_[i].target == target) return i;
    return kNone;
}

void Scheduler::startUpdates(Node* target, int priority) {
    if (!target) return;
    if (NodeIndex* ni = indexOf(target); ni && ni->updates > 0) {
        if (std::size_t i = findUpdate(target, *ni); i != kNone) {
            Update& u = updates_[i];
            if (u.priority != priority) unsorted_ = true;
            u.priority = priority;
            ni->updatePriority = priority;
        }
    } else {
        // Appended in sequence order, so the list only needs sorting when the priority goes down.
        if (!updates_.empty() && updates_.back().priority > priority) unsorted_ = true;
        updates_.push_back({target, priority, ++seq_, epoch_});
        NodeIndex& index = index_[target];
        ++index.updates;
        index.updatePriority = priority;
        index.updateSeq = seq_;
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

void Scheduler::stopUpdates(Node* target) {
    NodeIndex* ni = indexOf(target);
    if (!ni || ni->updates == 0) return;
    if (std::size_t i = findUpdate(target, *ni); i != kNone) killUpdate(i);
    freeTrash();
}

void Scheduler::addTimer(Node* target, Node::TimerFn fn, const std::string& key, float interval,
                         unsigned repeat, float delay) {
    if (!target || !fn) return;
    auto shared = std::make_shared<const Node::TimerFn>(std::move(fn));
    double delayFrames = toFrames(delay);
    if (std::size_t i = findTimer(target, &key); i != kNone) {
        // Replaced in place: one key never runs twice per period, and it keeps its turn.
        Timer& t = timers_[i];
        trash_.push_back(std::move(t.fn));
        t.fn = std::move(shared);
        t.interval = toFrames(interval);
        t.delay = delayFrames;
        t.repeat = repeat;
        t.born = epoch_;
        t.elapsed = 0;
        t.waitingDelay = delayFrames > 0;
    } else {
        std::uint64_t id = nextId_++;
        timers_.push_back(
            {target, key, std::move(shared), toFrames(interval), delayFrames, repeat, epoch_, id});
        timers_.back().waitingDelay = delayFrames > 0;
        NodeIndex& ni = index_[target];
        if (ni.timers++ == 0) ni.firstTimer = id;
    }
    freeTrash();
}

void Scheduler::removeTimer(Node* target, const std::string& key) {
    if (std::size_t i = findTimer(target, &key); i != kNone) kill(i);
    freeTrash();
}

void Scheduler::removeAllTimers(Node* target) {
    NodeIndex* ni = indexOf(target);
    if (!ni) return;
    // Copied: the node's index entry goes with its last kill.
    unsigned timers = ni->timers, updates = ni->updates;
    for (std::size_t i = slotOf(ni->firstTimer); i < timers_.size() && timers > 0; ++i)
        if (!timers_[i].dead && timers_[i].target == target) {
            kill(i);
            --timers;
        }
    if (NodeIndex* left = updates > 0 ? indexOf(target) : nullptr)
        if (std::size_t i = findUpdate(target, *left); i != kNone) killUpdate(i);
    freeTrash();
}

bool Scheduler::hasTimer(const Node* target, const std::string& key) const {
    return findTimer(target, &key) != kNone;
}

std::size_t Scheduler::timerCount() const { return timers_.size() - deadTimers_; }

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
        if (!last && t.repeat != Node::kEndless) --t.repeat;
        SharedFn fn = t.fn; // holds the callback through the call, whatever the call does
        if (last) kill(i);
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
    for (std::size_t i = 0; i < timers_.size(); ++i)
        runTimer(i, scaledFrames);
    ticking_ = false;
    freeTrash();
    compact();
    sortUpdates();
}

// ---- ActionRunner ----
//
// The same scheme as the scheduler: a killed entry's action goes to trash_ after its stop(), and the
// shell is swept later.

template <class Fn> void ActionRunner::forEachOf(const Node* target, Fn fn) const {
    auto it = index_.find(target);
    if (it == index_.end()) return;
    unsigned left = it->second.count;
    auto from = std::lower_bound(entries_.begin(), entries_.end(), it->second.first,
                                 [](const Entry& e, std::uint64_t v) { return e.id < v; });
    for (std::size_t i = static_cast<std::size_t>(from - entries_.begin()), n = entries_.size();
         i < n && left > 0; ++i) {
        const Entry& e = entries_[i];
        if (e.dead || e.target != target) continue;
        --left;
        if (fn(i)) return;
    }
}

void ActionRunner::beginFrame() {
    ++epoch_;
    frameOpen_ = true;
}

void ActionRunner::add(Action* action, Node* target) {
    if (!action || !target || live_.count(action)) return;
    action->setGivenTarget(target);
    std::uint64_t id = nextId_++;
    entries_.push_back({Ptr<Action>(action), target, epoch_, id});
    live_.emplace(action, target);
    NodeIndex& ni = index_[target];
    if (ni.count++ == 0) ni.first = id;
}

void ActionRunner::kill(std::size_t i, bool callStop) {
    Entry& e = entries_[i];
    if (e.dead) return;
    e.dead = true;
    ++dead_;
    bool started = e.started;
    Ptr<Action> action = std::move(e.action);
    live_.erase(action.get());
    if (auto it = index_.find(e.target); it != index_.end()) {
        if (it->second.first == e.id) it->second.first = e.id + 1;
        if (--it->second.count == 0) index_.erase(it);
    }
    // stop() may run or stop other actions, growing the table: e is not used past this point.
    if (started) {
        if (callStop)
            action->stop();
        else
            action->Action::stop();
    }
    trash_.push_back(std::move(action));
}

void ActionRunner::freeTrash() {
    if (releasing_) return;
    releasing_ = true;
    while (!trash_.empty()) {
        auto gone = std::move(trash_);
        trash_.clear();
    }
    releasing_ = false;
    if (!ticking_ && worthSweeping(dead_, entries_.size())) compact();
}

void ActionRunner::compact() {
    if (ticking_ || dead_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    dead_ = 0;
}

void ActionRunner::remove(Action* action) {
    auto it = live_.find(action);
    if (it == live_.end()) return;
    forEachOf(it->second, [&](std::size_t i) {
        if (entries_[i].action.get() != action) return false;
        kill(i, true);
        return true;
    });
    freeTrash();
}

void ActionRunner::removeAllFrom(Node* target) {
    // Only what ran before the call: an action started by a stop() here is left running.
    forEachOf(target, [&](std::size_t i) {
        kill(i, true);
        return false;
    });
    freeTrash();
}

void ActionRunner::dropTarget(Node* target) {
    forEachOf(target, [&](std::size_t i) {
        kill(i, false);
        return false;
    });
    freeTrash();
}

void ActionRunner::removeByTag(Node* target, int tag) {
    forEachOf(target, [&](std::size_t i) {
        if (entries_[i].action->getTag() != tag) return false;
        kill(i, true);
        return true;
    });
    freeTrash();
}

Action* ActionRunner::getByTag(const Node* target, int tag) const {
    Action* found = nullptr;
    forEachOf(target, [&](std::size_t i) {
        if (entries_[i].action->getTag() == tag) found = entries_[i].action.get();
        return found != nullptr;
    });
    return found;
}

std::size_t ActionRunner::countFor(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? 0 : it->second.count;
}

void ActionRunner::tick(float dt) {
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
            action->start(keepNode.get());
            if (entries_[i].dead) continue;
        }
        action->step(dt);
        if (!entries_[i].dead && action->isDone()) kill(i, true);
    }
    ticking_ = false;
    freeTrash();
    compact();
}

} // namespace kestrel
