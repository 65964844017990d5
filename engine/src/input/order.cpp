#include "input/order.h"

namespace kestrel {
namespace {
// Negative fixed priorities come before the scene, the rest after it.
int band(const InputListener& l) {
    if (!l.hasFixedPriority()) return 1;
    return l.getFixedPriority() < 0 ? 0 : 2;
}
} // namespace

bool InputDispatcher::before(const InputListener& a, const InputListener& b) {
    int ba = band(a), bb = band(b);
    if (ba != bb) return ba < bb;
    if (ba == 1) {
        // Owners are alive here: ordered() filters out the dead ones before sorting.
        unsigned da = a.owner_.get()->getDrawOrder(), db = b.owner_.get()->getDrawOrder();
        if (da != db) return da > db;
    } else if (a.fixedPriority_ != b.fixedPriority_) {
        return a.fixedPriority_ < b.fixedPriority_;
    }
    return a.serial_ > b.serial_;
}

bool InputDispatcher::canHear(const InputListener& l) {
    if (!l.registered_ || !l.enabled_) return false;
    if (!l.ownedByNode_) return true;
    Node* owner = l.owner_.get();
    return owner && owner->isRunning() && !owner->isPaused() && owner->isVisibleInTree();
}

} // namespace kestrel
