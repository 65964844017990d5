/*
 * Resolves a picture name to a sheet frame or a whole texture and draws all or part of it as one
 * quad. Callers give the part in untrimmed picture coordinates with y down and the destination
 * with y up; drawPart converts between them and allows for trimmed and rotated frames. A name that
 * could not be resolved is kept and drawn as a plain box.
 */
#include "kestrel/ui_picture.h"

#include "kestrel/log.h"
#include "kestrel/node.h"
#include "kestrel/renderer.h"

#include <algorithm>
#include <cmath>

namespace kestrel::ui {

bool Picture::set(const std::string& name, PictureSource source) {
    // Clearing first means a failed lookup never leaves the former picture showing, and an empty
    // name simply removes it.
    clear();
    if (name.empty()) return false;
    name_ = name;
    // File skips the sheets, Frame accepts nothing else, and any other source tries the sheets
    // before loading a file.
    if (source != PictureSource::File) {
        if (SheetFrame* f = FrameSheets::shared().find(name)) {
            frame_ = f;
            return true;
        }
        if (source == PictureSource::Frame) {
            log::warnOnce("ui", "missing sprite frame: " + name);
            return false;
        }
    }
    // The texture cache reports a missing or unreadable file itself.
    if (Texture* t = PictureCache::shared().load(name)) frame_ = SheetFrame::wholePicture(*t);
    return found();
}

void Picture::clear() {
    name_.clear();
    frame_.reset();
}

Size Picture::size() const { return frame_ ? frame_->originalSize : Size(); }

void Picture::draw(Renderer& r, const Affine& world, Rect dest, Color4 color) const {
    Size s = size();
    drawPart(r, world, Rect(0, 0, s.width, s.height), dest, color);
}

void Picture::drawPart(Renderer& r, const Affine& world, Rect part, Rect dest, Color4 color,
                       const std::string& label) const {
    if (name_.empty() || dest.size.width <= 0 || dest.size.height <= 0) return;
    if (!frame_) {
        drawBox(r, world, dest, color, name_, label.empty() ? name_ : label);
        return;
    }
    if (part.size.width <= 0 || part.size.height <= 0) return;
    const SheetFrame& f = *frame_;
    const Size shown = f.trimmedSize();
    const Size& full = f.originalSize;
    // Where the trimmed pixels sit inside the untrimmed picture, y down (the offset is y up).
    float tx0 = (full.width - shown.width) / 2 + f.offset.x;
    // A 100x80 picture trimmed to 60x40 with offset (10, 5) gives tx0 = 20 + 10 = 30 and ty0 = 80
    // - 25 - 40 = 15.
    float ty0 = full.height - ((full.height - shown.height) / 2 + f.offset.y) - shown.height;
    // Only the overlap of the wanted part and the stored pixels is drawn. The quad shrinks with it
    // below, so the pixels keep their place and scale instead of stretching over dest.
    float ix0 = std::max(part.minX(), tx0), ix1 = std::min(part.maxX(), tx0 + shown.width);
    float iy0 = std::max(part.minY(), ty0), iy1 = std::min(part.maxY(), ty0 + shown.height);
    if (ix1 <= ix0 || iy1 <= iy0) return; // only trimmed-away transparency there

    float lx = ix0 - tx0, ly = iy0 - ty0, lw = ix1 - ix0, lh = iy1 - iy0;
    DrawQuad q;
    q.texture = f.texture;
    // Width and height swap in the texture: a whole 60x40 frame is read from a 40x60 rectangle.
    q.sourceRotated = f.rotated;
    // A rotated frame is stored turned a quarter clockwise: shown x runs down the texture, shown y
    // runs right to left.
    q.source = f.rotated ? Rect(f.rect.origin.x + shown.height - ly - lh, f.rect.origin.y + lx, lh, lw)
                         : Rect(f.rect.origin.x + lx, f.rect.origin.y + ly, lw, lh);
    // Drawing the whole 100x80 example into a 200x160 box at the origin gives a scale of 2, x from
    // 60 to 180 and y from 50 to 130. The early return on an empty part keeps these divisions from
    // dividing by zero.
    float sx = dest.size.width / part.size.width, sy = dest.size.height / part.size.height;
    float x0 = dest.minX() + (ix0 - part.minX()) * sx, x1 = x0 + lw * sx;
    float y1 = dest.maxY() - (iy0 - part.minY()) * sy, y0 = y1 - lh * sy;
    q.corners[0] = world.apply({x0, y0});
    q.corners[1] = world.apply({x1, y0});
    q.corners[2] = world.apply({x1, y1});
    q.corners[3] = world.apply({x0, y1});
    q.color = color;
    // Size in the node's own units, before the world transform.
    q.declaredSize = Size(x1 - x0, y1 - y0);
    q.label = label.empty() ? name_ : label;
    r.drawQuad(q);
}

void drawBox(Renderer& r, const Affine& world, Rect dest, Color4 color, const std::string& texture,
             const std::string& label) {
    DrawQuad q;
    q.texture = texture;
    q.corners[0] = world.apply({dest.minX(), dest.minY()});
    q.corners[1] = world.apply({dest.maxX(), dest.minY()});
    q.corners[2] = world.apply({dest.maxX(), dest.maxY()});
    q.corners[3] = world.apply({dest.minX(), dest.maxY()});
    q.color = color;
    q.declaredSize = dest.size;
    q.label = label;
    r.drawQuad(q);
}

Color4 tintOf(const Node& n, float opacity) {
    const Color3& c = n.getColor();
    // The alpha comes from the opacity alone: 0.5 gives 127.5, rounded to 128. The clamp keeps it
    // within a byte.
    return {c.r, c.g, c.b, static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255))};
}

} // namespace kestrel::ui
