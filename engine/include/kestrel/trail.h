#pragma once
// Trail: a fading ribbon left behind a moving node (missile trails). Every place the streak is
// moved to becomes a point of the ribbon that fades out over the fade time.
#include "kestrel/geometry.h"
#include "kestrel/node.h"

#include <cstddef>
#include <deque>
#include <string>

namespace kestrel {

class Trail : public Node {
public:
    // Ceiling on the points kept, whatever the fade time: ten seconds of one point a frame.
    static constexpr std::size_t kMaxPoints = 600;

    // fade: seconds a point takes to fade out; minSegment: a move shorter than this from the last
    // point adds none; stroke: ribbon width in points; color: the node's colour. The texture is a
    // loaded sheet frame or a picture file (as named, then under "particles/"); a missing one is
    // drawn as placeholders (logged once), "" draws plain colour.
    static Ptr<Trail> create(float fade, float minSegment, float stroke, Color3 color,
                             const std::string& texture);
    std::string className() const override { return "Trail"; }

    // Moving the streak is what lays the ribbon: the new position becomes a point unless it is
    // within minSegment of the last one. The ribbon lives in the parent's space (the streak's own
    // scale and rotation do not bend it) and always reaches the current position.
    using Node::setPosition;
    void setPosition(Vec2 p) override;
    // Follows a node: every frame the streak moves to where the target's position lies in the
    // streak's parent's space, while the target is in the running tree. Null, or the target's end,
    // stops following.
    void setTarget(Node* target) { target_ = target; }
    Node* getTarget() const { return target_.get(); }
    // Forgets every point (the next move starts a new ribbon).
    void reset() { points_.clear(); }

    float getFadeTime() const { return fade_; }
    float getMinSegment() const { return minSegment_; }
    float getStroke() const { return stroke_; }
    void setStroke(float w) { stroke_ = w; }
    const std::string& getTexture() const { return texture_; }
    void setTexture(const std::string& name);

    std::size_t getPointCount() const { return points_.size(); }
    // Opacity factor of point i (0 is the oldest): 1 when laid, 0 when faded out.
    float getPointAlpha(std::size_t i) const;
    Vec2 getPointPosition(std::size_t i) const { return i < points_.size() ? points_[i].pos : Vec2(); }

    void onEnter() override;
    // Ages the points by the frame time times the stage's time scale, drops the faded ones, then
    // follows the target.
    void update(float dt) override;
    void simulate(double seconds);
    // One quad per segment, from the oldest point to the current position.
    void draw(Renderer& r, const Affine& world, float opacity) override;

protected:
    Trail(float fade, float minSegment, float stroke);

private:
    struct Point {
        Vec2 pos;
        double age = 0;
    };
    void addPoint(Vec2 p);
    Vec2 targetPosition() const;

    float fade_, minSegment_, stroke_;
    std::deque<Point> points_;
    Weak<Node> target_;
    std::string texture_;
    // Drawing data of the texture, found once when it changes.
    std::string drawTexture_;
    Rect source_;
    bool sourceRotated_ = false;
};

} // namespace kestrel
