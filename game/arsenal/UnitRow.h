#pragma once
// UnitRow: one value row of the arsenal's lower panel: a bar that grows toward its value, a preview
// bar behind it that shows the next level, the value and the step it would add. The gun panel uses
// one a unit, the vehicle panel one for health and one for firepower.
#include "arsenal/GrowingBar.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/ui_widgets.h"

#include <string>

class UnitRow {
public:
    // The row at height y, its caption picture on the left; name prefixes the widgets' names.
    void build(kestrel::Node& parent, float y, const std::string& caption, const std::string& name);
    void show(float percent, int value, int step);
    // The preview bar at that percent (0 hides it).
    void preview(float percent, int value, int step);
    void setVisible(bool on);
    GrowingBar& bar() { return bar_; }
    kestrel::ui::ProgressBar* previewBar() const { return preview_.get(); }
    kestrel::ui::DigitLabel* valueLabel() const { return value_.get(); }
    kestrel::ui::DigitLabel* stepLabel() const { return step_.get(); }

private:
    kestrel::Weak<kestrel::Node> root_;
    GrowingBar bar_;
    kestrel::Weak<kestrel::ui::ProgressBar> preview_;
    kestrel::Weak<kestrel::ui::DigitLabel> value_, step_;
};
