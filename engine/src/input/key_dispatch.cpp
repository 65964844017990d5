#include "input/order.h"

namespace kestrel {
namespace {
void deliver(const std::function<void(Key)>& member, InputListener& l, Key k) {
    if (!member) return;
    Ptr<Node> keepOwner(l.getOwner()); // the callback may remove or release it
    auto fn = member;                  // or reassign its own member
    fn(k);
}
} // namespace

void InputDispatcher::keyDownNow(Key k) {
    dropDeadOwners();
    for (auto& pick : ordered(keyListeners_))
        if (stillHears(pick)) deliver(pick.listener->onKeyPressed, *pick.listener, k);
}

void InputDispatcher::keyUpNow(Key k) {
    dropDeadOwners();
    for (auto& pick : ordered(keyListeners_))
        if (stillHears(pick)) deliver(pick.listener->onKeyReleased, *pick.listener, k);
}

} // namespace kestrel
