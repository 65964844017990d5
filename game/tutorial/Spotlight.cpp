/*
 * Darkens the 800 x 480 screen around one window and adds a pointer picture with a caption.
 * build() asks darkPieces for the rectangles, makes a translucent layer of each, then adds the
 * window node and the pictures. The overlay comes back hidden and without a parent, so the caller
 * must add it and show it.
 */
#include "tutorial/Spotlight.h"

#include "app/Pictures.h"

#include <algorithm>

using namespace kestrel;

namespace spotlight {
namespace {
constexpr float kWidth = 800, kHeight = 480;
} // namespace

// For a window at x 485, y 157, 315 wide and 118 high, this gives 485 x 480 on the left, 315 x 157
// under it and 315 x 205 over it; the right piece has no width and is left out.
std::vector<Rect> darkPieces(Rect window) {
    const float x0 = std::clamp(window.minX(), 0.0f, kWidth), x1 = std::clamp(window.maxX(), x0, kWidth);
    const float y0 = std::clamp(window.minY(), 0.0f, kHeight), y1 = std::clamp(window.maxY(), y0, kHeight);
    std::vector<Rect> pieces;
    auto add = [&pieces](float x, float y, float w, float h) {
        if (w > 0 && h > 0) pieces.emplace_back(x, y, w, h);
    };
    add(0, 0, x0, kHeight);             // left of the window, full height
    add(x1, 0, kWidth - x1, kHeight);   // right of it
    add(x0, 0, x1 - x0, y0);            // under it
    add(x0, y1, x1 - x0, kHeight - y1); // over it
    return pieces;
}

Ptr<Node> build(const Layout& layout) {
    Ptr<Node> overlay = Node::create();
    overlay->setName(layout.name);
    overlay->setVisible(false);
    for (const Rect& r : darkPieces(layout.window)) {
        Ptr<ColorLayer> dark = ColorLayer::create(Color4{0, 0, 0, kDarkAlpha}, r.size.width, r.size.height);
        dark->setPosition(r.origin);
        overlay->addChild(dark);
    }
    Ptr<Node> lit = Node::create();
    lit->setName(kWindowName);
    lit->setPosition(layout.window.origin);
    lit->setSize(layout.window.size);
    overlay->addChild(lit);
    if (!layout.pointer.name.empty()) {
        Ptr<Sprite> pointer = pictures::sprite(layout.pointer.name);
        pointer->setPosition(layout.pointer.at);
        if (layout.flipped) pointer->setRotationSkewX(180);
        if (layout.mirrored) pointer->setScaleX(-1);
        overlay->addChild(pointer, kPointerZ);
        if (!layout.caption.name.empty()) {
            Ptr<Sprite> caption = pictures::sprite(layout.caption.name);
            caption->setPosition(layout.caption.at);
            if (layout.flipped) caption->setRotationSkewX(180);
            // The caption is the pointer's child, so a second mirroring undoes the one it inherits
            // and the text reads forwards.
            if (layout.mirrored) caption->setScaleX(-1);
            pointer->addChild(caption);
        }
    }
    return overlay;
}

} // namespace spotlight
