/*
 * Draws a fading ribbon behind a moving point. Each position set on the node, by the caller or by
 * following a target, is recorded as a point with an age; simulate ages the points and drops those
 * that have outlived the fade time. draw then joins the remaining points and the current position
 * into quads, one per visible segment. Points are kept oldest first and in the parent's
 * coordinates, and both dropping and drawing rely on that.
 */
#include "kestrel/trail.h"

#include "kestrel/renderer.h"
#include "kestrel/stage.h"
#include "particles/picture_lookup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestrel {
namespace {

// A zero vector stays zero instead of dividing by its length, which lets draw test for a missing
// direction.
Vec2 unit(Vec2 v) {
    float len = v.length();
    return len > 0 ? v * (1.0f / len) : Vec2();
}
Vec2 perp(Vec2 v) { return {-v.y, v.x}; }

} // namespace

Ptr<Trail> Trail::create(float fade, float minSegment, float stroke, Color3 color,
                         const std::string& texture) {
    Ptr<Trail> s(new Trail(fade, minSegment, stroke));
    s->setColor(color);
    s->setTexture(texture);
    return s;
}

// Infinite or NaN settings become 0, so an infinite fade does not make a lasting trail: its points
// go at the next step.
Trail::Trail(float fade, float minSegment, float stroke)
    : fade_(std::isfinite(fade) ? std::max(0.0f, fade) : 0.0f),
      minSegment_(std::isfinite(minSegment) ? std::max(0.0f, minSegment) : 0.0f),
      stroke_(std::isfinite(stroke) ? std::max(0.0f, stroke) : 0.0f) {}

void Trail::setTexture(const std::string& name) {
    texture_ = name;
    particles_detail::PictureRef ref = particles_detail::findPicture(name, "particles");
    drawTexture_ = ref.texture;
    sourceRotated_ = ref.rotated;
    source_ = ref.source;
    // One column down the middle of the picture: its profile runs across the ribbon, unchanged along it.
    if (ref.found && !ref.rotated && source_.size.width > 1)
        source_ = Rect(source_.midX() - 0.5f, source_.minY(), 1, source_.size.height);
}

void Trail::setPosition(Vec2 p) {
    Node::setPosition(p);
    addPoint(p);
}

void Trail::addPoint(Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (!points_.empty()) {
        float d = points_.back().pos.distance(p);
        // The test for 0 still matters when minSegment_ is 0, as repeated positions would add
        // segments without a direction.
        if (d == 0 || d < minSegment_) return;
    }
    points_.push_back({p, 0});
    while (points_.size() > kMaxPoints)
        points_.pop_front();
}

float Trail::getPointAlpha(std::size_t i) const {
    if (i >= points_.size() || !(fade_ > 0)) return 0;
    // With a fade of 2 seconds, a point aged 0.5 has alpha 0.75.
    return std::clamp(1.0f - static_cast<float>(points_[i].age / fade_), 0.0f, 1.0f);
}

// The caller must have checked that the target is set. The result is in the coordinates of the
// trail's parent, going through world space when the two parents differ.
Vec2 Trail::targetPosition() const {
    const Node* t = target_.get();
    if (t->getParent() == getParent()) return t->getPosition();
    Vec2 world = t->getParent() ? t->getParent()->toWorld(t->getPosition()) : t->getPosition();
    return getParent() ? getParent()->toLocal(world) : world;
}

void Trail::onEnter() {
    Node::onEnter();
    startUpdates();
}

void Trail::update(float) {
    float scale = Stage::shared().getTimeScale();
    simulate(scale > 0 ? static_cast<double>(Stage::kFrameSeconds) * scale : 0.0);
}

void Trail::simulate(double dt) {
    if (dt > 0 && std::isfinite(dt)) {
        for (Point& p : points_)
            p.age += dt;
        // Oldest first, so the faded ones are all at the front.
        while (!points_.empty() && points_.front().age + 1e-6 >= fade_)
            points_.pop_front();
    }
    // A target taken out of the tree has no place worth following, even before it is freed.
    if (target_ && target_->isRunning()) setPosition(targetPosition());
}

void Trail::draw(Renderer& r, const Affine&, float opacity) {
    if (points_.empty()) return;
    // The ribbon: every point, then the current position when it is not the last point.
    std::vector<Vec2> pos;
    std::vector<float> alpha;
    pos.reserve(points_.size() + 1);
    alpha.reserve(points_.size() + 1);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        pos.push_back(points_[i].pos);
        alpha.push_back(getPointAlpha(i));
    }
    // A move shorter than minSegment_ records no point, yet the ribbon still has to reach the
    // node.
    if (points_.back().pos != getPosition()) {
        pos.push_back(getPosition());
        alpha.push_back(1);
    }
    const std::size_t n = pos.size();
    if (n < 2 || !(stroke_ > 0)) return;

    // Each point's edge offset is shared by the two segments meeting there, so bends leave no gaps.
    std::vector<Vec2> side(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 in = i > 0 ? unit(pos[i] - pos[i - 1]) : Vec2();
        Vec2 out = i + 1 < n ? unit(pos[i + 1] - pos[i]) : Vec2();
        // At a corner from right to up this gives the diagonal (0.71, 0.71), so a stroke of 10 is
        // offset by about (-3.54, 3.54).
        Vec2 dir = unit(in + out);
        if (dir == Vec2()) dir = out == Vec2() ? in : out; // a hairpin turn
        side[i] = perp(dir) * (stroke_ / 2);
    }

    // The points are in the parent's space, so the node's own world transform, which would add its
    // position again, is not used.
    const Affine parentWorld = getParent() ? getParent()->toWorldTransform() : Affine::identity();
    const Color3& c = getColor();
    const float o = std::clamp(opacity, 0.0f, 1.0f);
    DrawQuad q;
    q.texture = drawTexture_;
    q.source = source_;
    q.sourceRotated = sourceRotated_;
    q.label = texture_;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // A segment has one flat alpha, the mean of its ends: 1 and 0.5 at opacity 0.8 give 0.6,
        // stored as 153.
        float a = (alpha[i] + alpha[i + 1]) / 2 * o;
        if (a <= 0) continue;
        q.corners[0] = parentWorld.apply(pos[i] - side[i]);
        q.corners[1] = parentWorld.apply(pos[i + 1] - side[i + 1]);
        q.corners[2] = parentWorld.apply(pos[i + 1] + side[i + 1]);
        q.corners[3] = parentWorld.apply(pos[i] + side[i]);
        q.declaredSize = Size(pos[i].distance(pos[i + 1]), stroke_);
        q.color = {c.r, c.g, c.b, static_cast<std::uint8_t>(std::lround(a * 255))};
        r.drawQuad(q);
    }
}

} // namespace kestrel
