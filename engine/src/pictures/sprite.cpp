#include "kestrel/sprite.h"

#include "kestrel/log.h"
#include "kestrel/renderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace kestrel {

Sprite::Sprite() { setPivot({0.5f, 0.5f}); }

Ptr<Sprite> Sprite::create() { return Ptr<Sprite>(new Sprite()); }

Ptr<Sprite> Sprite::create(const std::string& name) {
    if (SheetFrame* f = FrameSheets::shared().find(name)) return fromFrame(f);
    // The texture cache reports a missing or unreadable file.
    Texture* tex = PictureCache::shared().load(name);
    if (!tex) return nullptr;
    return fromFrame(SheetFrame::wholePicture(*tex));
}

Ptr<Sprite> Sprite::fromFrameName(const std::string& frameName) {
    SheetFrame* f = FrameSheets::shared().find(frameName);
    if (!f) {
        log::warnOnce("pictures", "missing sprite frame: " + frameName);
        return nullptr;
    }
    return fromFrame(f);
}

Ptr<Sprite> Sprite::fromFrame(SheetFrame* frame) {
    if (!frame) return nullptr;
    Ptr<Sprite> s(new Sprite());
    s->setFrame(frame);
    return s;
}

bool Sprite::setTexture(const std::string& file) {
    Texture* tex = PictureCache::shared().load(file);
    if (!tex) return false;
    setFrame(SheetFrame::wholePicture(*tex));
    return true;
}

bool Sprite::setFrame(const std::string& frameName) {
    SheetFrame* f = FrameSheets::shared().find(frameName);
    if (!f) {
        log::warnOnce("pictures", "missing sprite frame: " + frameName);
        return false;
    }
    setFrame(f);
    return true;
}

void Sprite::setFrame(SheetFrame* frame) {
    frame_ = frame;
    if (!frame) {
        // Back to empty (a frame animation restoring a sprite that started without a picture).
        picture_.clear();
        return;
    }
    picture_ = frame->name;
    setSize(frame->originalSize);
}

void Sprite::draw(Renderer& r, const Affine& world, float opacity) {
    if (!frame_) return;
    const SheetFrame& f = *frame_;
    const Size shown = f.trimmedSize();
    const Size& full = f.originalSize;
    // The trimmed picture sits in the untrimmed box with its centre moved by the trim offset.
    float x0 = (full.width - shown.width) / 2 + f.offset.x;
    float y0 = (full.height - shown.height) / 2 + f.offset.y;
    float x1 = x0 + shown.width, y1 = y0 + shown.height;
    // Mirrored sprites mirror the trim placement too, so the picture stays where it was drawn.
    if (flipX_) std::tie(x0, x1) = std::pair(full.width - x1, full.width - x0);
    if (flipY_) std::tie(y0, y1) = std::pair(full.height - y1, full.height - y0);
    // Corners are where the picture's own corners land; a flip exchanges them.
    float left = flipX_ ? x1 : x0, right = flipX_ ? x0 : x1;
    float bottom = flipY_ ? y1 : y0, top = flipY_ ? y0 : y1;

    // One quad reused: its names keep their storage, so most frames copy them without allocating.
    static thread_local DrawQuad q;
    q.texture = f.texture;
    q.source = f.rect;
    q.sourceRotated = f.rotated;
    q.corners[0] = world.apply({left, bottom});
    q.corners[1] = world.apply({right, bottom});
    q.corners[2] = world.apply({right, top});
    q.corners[3] = world.apply({left, top});
    const Color3& c = getColor();
    q.color = {c.r, c.g, c.b, static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255))};
    q.declaredSize = shown;
    q.label = picture_;
    q.additive = false;
    r.drawQuad(q);
}

} // namespace kestrel
