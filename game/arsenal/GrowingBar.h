#pragma once
// GrowingBar: an arsenal value bar that creeps up toward its target a tenth of a percent a frame, so
// a bought upgrade shows as growth; a lower target is shown at once.
#include "kestrel/ref.h"
#include "kestrel/ui_widgets.h"

class GrowingBar {
public:
    GrowingBar() = default;
    explicit GrowingBar(kestrel::ui::ProgressBar* bar) : bar_(bar) {}

    void setTarget(float percent);
    float target() const { return target_; }
    // One frame's growth.
    void step();
    kestrel::ui::ProgressBar* bar() const { return bar_.get(); }

private:
    kestrel::Weak<kestrel::ui::ProgressBar> bar_;
    float target_ = 0;
};
