/*
 * Shows progress by cropping the picture and the widget's box by the same share, so the picture is
 * uncovered and not squeezed.
 */
#include "kestrel/ui_widgets.h"

#include <algorithm>
#include <cmath>

namespace kestrel::ui {

Ptr<ProgressBar> ProgressBar::create() { return Ptr<ProgressBar>(new ProgressBar()); }

Ptr<ProgressBar> ProgressBar::create(const std::string& picture, PictureSource source) {
    Ptr<ProgressBar> b(new ProgressBar());
    b->setPicture(picture, source);
    return b;
}

ProgressBar::ProgressBar() = default;

bool ProgressBar::setPicture(const std::string& picture, PictureSource source) {
    // On failure the bar keeps its old size, although picture_ has already dropped the former
    // picture.
    if (!picture_.set(picture, source)) return false;
    setSize(picture_.size());
    return true;
}

void ProgressBar::setPercent(float percent) {
    // NaN is caught first because std::clamp would let it through.
    percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

void ProgressBar::draw(Renderer& r, const Affine& world, float opacity) {
    if (percent_ <= 0) return;
    const bool fromLeft = direction_ == BarDirection::FromLeft;
    const Size& s = size();
    float shown = s.width * percent_ / 100;
    // A bar 200 wide at 25 percent covers x 0 to 50 from the left, or 150 to 200 from the right.
    // The same share is cut from the picture in its own units, which may differ from the bar's.
    Rect dest(fromLeft ? 0 : s.width - shown, 0, shown, s.height);
    Size p = picture_.size();
    float used = p.width * percent_ / 100;
    Rect part(fromLeft ? 0 : p.width - used, 0, used, p.height);
    picture_.drawPart(r, world, part, dest, tintOf(*this, opacity));
}

} // namespace kestrel::ui
