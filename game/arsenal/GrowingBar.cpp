/*
 * Moves the bar toward a target held within 0 to 100: setTarget only lowers it, step only raises
 * it.
 */
#include "arsenal/GrowingBar.h"

#include <algorithm>

void GrowingBar::setTarget(float percent) {
    target_ = std::clamp(percent, 0.0f, 100.0f);
    if (auto* b = bar_.get(); b && b->getPercent() > target_) b->setPercent(target_);
}

void GrowingBar::step() {
    auto* b = bar_.get();
    if (!b || b->getPercent() >= target_) return;
    b->setPercent(std::min(target_, b->getPercent() + 0.1f));
}
