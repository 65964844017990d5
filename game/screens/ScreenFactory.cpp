/*
 * Stores one maker per screen in an array indexed by the screen's id.
 */
#include "screens/ScreenFactory.h"

namespace {
// A negative id becomes a huge unsigned value, so the one comparison rejects it too.
bool inRange(ScreenId id) { return static_cast<std::size_t>(id) < kScreenCount; }
} // namespace

void ScreenFactory::add(ScreenId id, ScreenMaker maker) {
    if (inRange(id)) makers_[static_cast<std::size_t>(id)] = std::move(maker);
}

const ScreenMaker* ScreenFactory::find(ScreenId id) const {
    if (!inRange(id)) return nullptr;
    const ScreenMaker& m = makers_[static_cast<std::size_t>(id)];
    return m.build ? &m : nullptr;
}
