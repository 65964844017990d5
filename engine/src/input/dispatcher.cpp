/*
 * Holds the registered touch and key listeners and queues incoming input for the stage's tick. The
 * touch and key entry points only post; the stage later runs the queued calls in posting order,
 * and those do the delivery. Registering and unregistering both change a listener's serial, which
 * is how a dispatch under way notices that a listener it picked was removed or added again. A
 * node-owned listener drops out once its node is gone, a fixed-priority one stays until removed or
 * reset.
 */
#include "kestrel/input.h"
#include "kestrel/log.h"
#include "kestrel/stage.h"

#include <algorithm>

namespace kestrel {
namespace {
bool isBelow(const Node* n, const Node* ancestor) {
    for (const Node* p = n ? n->getParent() : nullptr; p; p = p->getParent())
        if (p == ancestor) return true;
    return false;
}
} // namespace

InputDispatcher& InputDispatcher::shared() {
    // Never destroyed, like the stage: listeners released during static destruction still find it.
    static InputDispatcher* d = new InputDispatcher();
    return *d;
}

// True means the caller must put the listener on its list; false leaves the listener untouched.
bool InputDispatcher::attach(InputListener* l, Node* owner, int fixedPriority, bool ownedByNode) {
    if (!l) return false;
    if (ownedByNode && !owner) {
        log::warnOnce("input", "listener added without an owner node; ignored");
        return false;
    }
    if (l->registered_) {
        log::warnOnce("input", "listener added twice; the second add is ignored");
        return false;
    }
    l->owner_ = owner;
    l->ownedByNode_ = ownedByNode;
    l->fixedPriority_ = ownedByNode ? 0 : fixedPriority;
    // Also breaks ties in before(): at equal priority or draw order, serial 7 hears before serial
    // 5, so the newest goes first.
    l->serial_ = ++nextSerial_;
    l->registered_ = true;
    return true;
}

void InputDispatcher::addTouchListener(TouchListener* l, Node* owner) {
    if (attach(l, owner, 0, true)) touchListeners_.emplace_back(l);
}
void InputDispatcher::addTouchListener(TouchListener* l, int fixedPriority) {
    if (attach(l, nullptr, fixedPriority, false)) touchListeners_.emplace_back(l);
}
void InputDispatcher::addKeyListener(KeyListener* l, Node* owner) {
    if (attach(l, owner, 0, true)) keyListeners_.emplace_back(l);
}
void InputDispatcher::addKeyListener(KeyListener* l, int fixedPriority) {
    if (attach(l, nullptr, fixedPriority, false)) keyListeners_.emplace_back(l);
}

// Needs a registered listener. Its claims on fingers go too, so a touch it had begun brings it no
// further calls.
void InputDispatcher::unregister(InputListener* l) {
    Ptr<InputListener> keep(l); // the lists below may hold its last references
    l->registered_ = false;
    ++l->serial_; // a dispatch in progress must not call it again
    auto drop = [l](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [l](const auto& p) { return p.get() == l; }),
                   list.end());
    };
    for (auto& [id, finger] : touches_)
        drop(finger.claimers);
    drop(touchListeners_);
    drop(keyListeners_);
}

void InputDispatcher::removeListener(InputListener* l) {
    if (l && l->registered_) unregister(l);
}

void InputDispatcher::removeListenersFor(Node* owner, bool withDescendants) {
    if (!owner) return;
    // Gathered first, because unregister() erases from the very lists being walked.
    std::vector<Ptr<InputListener>> doomed;
    auto collect = [&](const auto& list) {
        for (const auto& l : list) {
            Node* o = l->owner_.get();
            // isBelow() does not count a node as below itself, hence the separate test for the
            // owner.
            if (l->ownedByNode_ && o && (o == owner || (withDescendants && isBelow(o, owner))))
                doomed.emplace_back(l.get());
        }
    };
    collect(touchListeners_);
    collect(keyListeners_);
    for (auto& l : doomed)
        unregister(l);
}

void InputDispatcher::dropDeadOwners() {
    std::vector<Ptr<InputListener>> dead;
    auto collect = [&](const auto& list) {
        for (const auto& l : list)
            if (l->ownedByNode_ && !l->owner_.get()) dead.emplace_back(l.get());
    };
    collect(touchListeners_);
    collect(keyListeners_);
    for (auto& l : dead)
        unregister(l);
}

namespace {
// A listener whose node is gone is not counted, though it stays listed until dropDeadOwners() next
// runs.
template <class List> std::size_t countLive(const List& list) {
    return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const auto& l) {
        return !l->hasFixedPriority() ? l->getOwner() != nullptr : true;
    }));
}
} // namespace

std::size_t InputDispatcher::touchListenerCount() const { return countLive(touchListeners_); }
std::size_t InputDispatcher::keyListenerCount() const { return countLive(keyListeners_); }

void InputDispatcher::post(std::function<void()> fn) {
    // The stage takes its queue out before running it, so a reset() from a callback cannot empty
    // the rest of that batch. The number does it instead: calls posted under generation 3 do
    // nothing once it is 4.
    std::uint64_t gen = generation_;
    Stage::shared().postInput([this, gen, fn = std::move(fn)] {
        if (gen == generation_) fn();
    });
}

void InputDispatcher::touchDown(int id, Vec2 p) {
    post([this, id, p] { touchDownNow(id, p); });
}
void InputDispatcher::touchMove(int id, Vec2 p) {
    post([this, id, p] { touchMoveNow(id, p); });
}
void InputDispatcher::touchUp(int id, Vec2 p) {
    post([this, id, p] { touchUpNow(id, p); });
}
void InputDispatcher::touchCancel(int id, Vec2 p) {
    post([this, id, p] { touchCancelNow(id, p); });
}
void InputDispatcher::keyDown(Key k) {
    post([this, k] { keyDownNow(k); });
}
void InputDispatcher::keyUp(Key k) {
    post([this, k] { keyUpNow(k); });
}

void InputDispatcher::reset() {
    ++generation_;
    // Moved out first: releasing a listener may release nodes, and nothing may see half-cleared lists.
    auto touchLs = std::move(touchListeners_);
    auto keyLs = std::move(keyListeners_);
    auto fingers = std::move(touches_);
    touchListeners_.clear();
    keyListeners_.clear();
    touches_.clear();
    for (auto& l : touchLs) {
        // Others may still hold the listener: the cleared flag lets it be added again, and the new
        // serial keeps a running dispatch from calling it.
        l->registered_ = false;
        ++l->serial_;
    }
    for (auto& l : keyLs) {
        l->registered_ = false;
        ++l->serial_;
    }
}

} // namespace kestrel
