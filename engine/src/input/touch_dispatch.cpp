#include "input/order.h"
#include "kestrel/log.h"

namespace kestrel {
namespace {
void deliver(const std::function<void(Touch*)>& member, InputListener& l, Touch* t) {
    if (!member) return;
    Ptr<Node> keepOwner(l.getOwner()); // the callback may remove or release it
    auto fn = member;                  // or reassign its own member
    fn(t);
}
} // namespace

void InputDispatcher::touchDownNow(int id, Vec2 p) {
    if (auto it = touches_.find(id); it != touches_.end()) {
        log::warnOnce("input", "touch down on an id that is already down; the old touch is cancelled");
        finish(id, it->second.touch->getLocation(), true);
    }
    dropDeadOwners();
    Ptr<Touch> touch(new Touch(id, p));
    touches_[id] = Finger{touch, {}};

    std::vector<Pick<TouchListener>> claimed;
    for (auto& pick : ordered(touchListeners_)) {
        TouchListener& l = *pick.listener;
        if (!stillHears(pick) || !l.onTouchBegan) continue;
        Ptr<Node> keepOwner(l.getOwner());
        auto began = l.onTouchBegan; // copied: see deliver()
        if (!began(touch.get())) continue;
        claimed.push_back(pick);
        // A claim swallows even when the listener removed itself: the touch was still taken.
        if (l.isSwallowTouches()) break;
    }

    // The callbacks may have lifted this finger, reset everything or put a new finger on the id.
    auto it = touches_.find(id);
    if (it == touches_.end() || it->second.touch != touch) return;
    for (auto& pick : claimed)
        if (pick.listener->registered_ && pick.listener->serial_ == pick.serial)
            it->second.claimers.push_back(pick.listener);
}

void InputDispatcher::touchMoveNow(int id, Vec2 p) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Ptr<Touch> touch = it->second.touch;
    touch->moveTo(p);
    for (auto& pick : ordered(it->second.claimers)) {
        if (stillHears(pick)) deliver(pick.listener->onTouchMoved, *pick.listener, touch.get());
    }
}

void InputDispatcher::touchUpNow(int id, Vec2 p) { finish(id, p, false); }
void InputDispatcher::touchCancelNow(int id, Vec2 p) { finish(id, p, true); }

void InputDispatcher::finish(int id, Vec2 p, bool cancelled) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // Off the books before any callback, so a callback may put a new finger down on the same id.
    Finger f = std::move(it->second);
    touches_.erase(it);
    f.touch->moveTo(p);
    for (auto& pick : ordered(f.claimers)) {
        TouchListener& l = *pick.listener;
        if (!stillHears(pick)) continue;
        deliver(cancelled ? l.onTouchCancelled : l.onTouchEnded, l, f.touch.get());
    }
}

void InputDispatcher::cancelAllTouchesNow() {
    std::vector<std::pair<int, Vec2>> down;
    for (auto& [id, f] : touches_)
        down.emplace_back(id, f.touch->getLocation());
    for (auto& [id, at] : down)
        finish(id, at, true);
}

} // namespace kestrel
