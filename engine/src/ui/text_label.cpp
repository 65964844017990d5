/*
 * Draws a string and estimates its box without measuring the font: the width is a sum of
 * per-character shares times the font size, the height is the font size. Changes to text or font
 * size pass through resize, so draw can take its corners from size().
 */
#include "kestrel/renderer.h"
#include "kestrel/ui_widgets.h"

namespace kestrel::ui {
namespace {

// Share of the font size one character takes across; wide (CJK) characters are square.
constexpr float kNarrowWidth = 0.6f;
// Everything from here up counts as wide, so a curly quote (U+2019) takes a full square too.
constexpr std::uint32_t kFirstWide = 0x1100;

// Estimated width in font sizes; continuation bytes are skipped, so malformed UTF-8 never overruns.
float widthInEms(const std::string& s) {
    float w = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) == 0x80) continue;
        std::uint32_t cp = b;
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // Strips the length bits from the lead byte. For E4 B8 AD, extra is 2 and the mask 0x0F
        // leaves 4; the loop then builds 0x4E2D, a wide character.
        if (extra) cp = b & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (s[i + k] & 0x3F);
        w += cp >= kFirstWide ? 1.0f : kNarrowWidth;
    }
    return w;
}

} // namespace

Ptr<TextLabel> TextLabel::create(const std::string& text, const std::string& font, float fontSize) {
    Ptr<TextLabel> l(new TextLabel());
    l->text_ = text;
    l->font_ = font;
    // Negative sizes and NaN both become 0.
    l->fontSize_ = fontSize > 0 ? fontSize : 0;
    l->resize();
    return l;
}

TextLabel::TextLabel() = default;

void TextLabel::setString(const std::string& text) {
    text_ = text;
    resize();
}

void TextLabel::setFontSize(float size) {
    fontSize_ = size > 0 ? size : 0;
    resize();
}

// "Hi" at size 20 becomes 1.2 * 20 = 24 wide and 20 high.
void TextLabel::resize() { setSize({widthInEms(text_) * fontSize_, fontSize_}); }

void TextLabel::draw(Renderer& r, const Affine& world, float opacity) {
    if (text_.empty()) return;
    const Size& s = this->size();
    DrawText t;
    t.text = text_;
    t.font = font_;
    t.fontSize = fontSize_;
    t.corners[0] = world.apply({0, 0});
    t.corners[1] = world.apply({s.width, 0});
    t.corners[2] = world.apply({s.width, s.height});
    t.corners[3] = world.apply({0, s.height});
    t.color = tintOf(*this, opacity);
    r.drawText(t);
}

} // namespace kestrel::ui
