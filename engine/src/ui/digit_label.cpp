#include "kestrel/ui_widgets.h"

#include <algorithm>
#include <cmath>

namespace kestrel::ui {
namespace {

// Whole glyph cells along one side of the map. No character reaches past cell 255, so counting stops
// at 256, which keeps cols * rows small whatever size a picture or a sheet claims.
int cellsAcross(float extent, float glyph) {
    const double cells = std::floor(static_cast<double>(extent) / static_cast<double>(glyph));
    return cells >= 1 ? static_cast<int>(std::min(cells, 256.0)) : 0;
}

} // namespace

Ptr<DigitLabel> DigitLabel::create(const std::string& text, const std::string& charMap, float glyphWidth,
                                   float glyphHeight, char firstChar, PictureSource source) {
    Ptr<DigitLabel> d(new DigitLabel());
    d->map_.set(charMap, source);
    d->glyph_ = Size(std::max(0.0f, glyphWidth), std::max(0.0f, glyphHeight));
    d->first_ = firstChar;
    d->setString(text);
    return d;
}

DigitLabel::DigitLabel() = default;

void DigitLabel::setString(const std::string& text) {
    text_ = text;
    resize();
}

void DigitLabel::resize() { setSize({glyph_.width * static_cast<float>(text_.size()), glyph_.height}); }

void DigitLabel::draw(Renderer& r, const Affine& world, float opacity) {
    if (map_.empty() || text_.empty() || glyph_.width <= 0 || glyph_.height <= 0) return;
    Color4 c = tintOf(*this, opacity);
    const int first = static_cast<unsigned char>(first_);
    if (!map_.found()) {
        // The back end writes the label in a fallback font; characters before the map's first one
        // could not be in the map, so they are left out as they would be with the picture.
        std::string shown;
        for (char ch : text_)
            if (static_cast<unsigned char>(ch) >= first) shown += ch;
        const Size& s = size();
        map_.drawPart(r, world, Rect(), Rect(0, 0, s.width, s.height), c, "digits:" + shown);
        return;
    }
    Size mapSize = map_.size();
    const int cols = cellsAcross(mapSize.width, glyph_.width);
    const int rows = cellsAcross(mapSize.height, glyph_.height);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        int index = static_cast<unsigned char>(text_[i]) - first;
        if (index < 0 || index >= cols * rows) continue;
        Rect part((index % cols) * glyph_.width, (index / cols) * glyph_.height, glyph_.width, glyph_.height);
        Rect dest(static_cast<float>(i) * glyph_.width, 0, glyph_.width, glyph_.height);
        map_.drawPart(r, world, part, dest, c);
    }
}

} // namespace kestrel::ui
