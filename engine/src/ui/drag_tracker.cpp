/*
 * Tells a tap from a drag: once the tracked touch strays more than kTapSlop from its start, it
 * stays a drag until the next begin, even if it returns.
 */
#include "kestrel/ui_scroll.h"

namespace kestrel::ui {

void DragTracker::begin(Touch* t) {
    touch = t;
    start = t->getLocation();
    dragging = false;
}

bool DragTracker::move(Touch* t) {
    if (!tracks(t)) return false;
    if (!dragging && t->getLocation().distance(start) > kTapSlop) dragging = true;
    return dragging;
}

} // namespace kestrel::ui
