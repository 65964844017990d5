#include "kestrel/armature.h"

#include "kestrel/log.h"
#include "kestrel/sprite.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <typeinfo>

namespace kestrel {

Bone::Bone() = default;

Ptr<Bone> Bone::create(Armature* owner, const BoneData& data) {
    Ptr<Bone> b(new Bone());
    b->armature_ = owner;
    b->setName(data.name);
    for (const DisplayData& d : data.displays)
        b->put(frameDisplay(d.frame, d), -1);
    b->showDisplay(data.display);
    return b;
}

Bone::Display Bone::frameDisplay(const std::string& frame, const DisplayData& place) {
    Display d;
    d.frame = frame;
    d.place = place;
    d.sprite = true;
    Ptr<Sprite> s = frame.empty() ? nullptr : Sprite::create(frame);
    if (!s) {
        if (!frame.empty()) log::warnOnce("armature", "missing sprite frame: " + frame);
        // Kept as an empty sprite so a sheet loaded later still fills it when it is shown.
        s = Sprite::create();
    }
    s->setPivot({0.5f, 0.5f});
    s->setPosition(place.offset);
    s->setRotation(place.rotation);
    s->setScale(place.scaleX, place.scaleY);
    d.node = s;
    return d;
}

void Bone::put(Display d, int index) {
    if (!d.node) return;
    if (Armature* a = armature_) d.node->setColor(a->getColor());
    d.node->setVisible(false);
    addChild(d.node);
    if (index < 0 || index >= getDisplayCount()) {
        displays_.push_back(std::move(d));
        return;
    }
    Node* old = displays_[index].node.get();
    displays_[index] = std::move(d);
    removeChild(old);
    if (index == shown_) showDisplay(index);
}

void Bone::addDisplay(const std::string& frameName, int index) {
    // Placement follows the display replaced, else the nearest frame display before the new place.
    DisplayData place;
    int count = getDisplayCount();
    for (int i = (index >= 0 && index < count) ? index : count - 1; i >= 0; --i)
        if (displays_[i].sprite) {
            place = displays_[i].place;
            break;
        }
    place.frame = frameName;
    put(frameDisplay(frameName, place), index);
}

void Bone::addDisplay(Node* display, int index) {
    if (!display || display->getParent()) return;
    Display d;
    d.node = display;
    put(std::move(d), index);
}

void Bone::removeDisplay(int index) {
    if (index < 0 || index >= getDisplayCount()) return;
    Ptr<Node> old = displays_[index].node;
    displays_.erase(displays_.begin() + index);
    removeChild(old.get());
    if (index == shown_)
        shown_ = -1;
    else if (index < shown_)
        --shown_;
}

Node* Bone::getDisplay(int index) const {
    return index >= 0 && index < getDisplayCount() ? displays_[index].node.get() : nullptr;
}

std::string Bone::getDisplayName(int index) const {
    return index >= 0 && index < getDisplayCount() ? displays_[index].frame : std::string();
}

void Bone::switchDisplay(int index, bool force) {
    forced_ = force;
    if (index < -1 || index >= getDisplayCount()) {
        log::warnOnce("armature", "bone \"" + getName() + "\" has no display " + std::to_string(index));
        return;
    }
    showDisplay(index);
}

void Bone::keyDisplay(int index) {
    if (!forced_ && index >= -1 && index < getDisplayCount()) showDisplay(index);
}

void Bone::showDisplay(int index) {
    if (index < -1 || index >= getDisplayCount()) index = -1;
    shown_ = index;
    for (int i = 0; i < getDisplayCount(); ++i)
        displays_[i].node->setVisible(i == index);
    if (index < 0) return;
    Display& d = displays_[index];
    if (!d.sprite || d.frame.empty()) return;
    auto* s = static_cast<Sprite*>(d.node.get());
    if (s->getPictureName().empty()) s->setFrame(d.frame);
}

Affine Bone::getTransformInArmature() const {
    settlePlacement();
    return joint_ * toParentTransform();
}

void Bone::setJoint(const Affine& m) {
    // Joints are siblings under the armature (so the file's z order holds across the whole skeleton);
    // a composed pose is therefore written back as the joint's own scale, skews and position.
    // Bones often hold still for many frames; the joint then already holds what this would write.
    // (Bit for bit, so that a zero's sign still reaches the joint.)
    auto same = [](float x, float y) {
        return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
    };
    Node* joint = getParent();
    if (joint && joint == placedJoint_.get() && same(m.a, joint_.a) && same(m.b, joint_.b) &&
        same(m.c, joint_.c) && same(m.d, joint_.d) && same(m.tx, joint_.tx) && same(m.ty, joint_.ty))
        return;
    joint_ = m;
    if (placedJoint_.get() != joint) placedJoint_ = joint;
    if (!joint) return;
    // A plain joint (the armature's own) splits the matrix only when something reads it.
    if (typeid(*joint) == typeid(Node)) {
        joint->setMatrix(m);
        return;
    }
    constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;
    joint->setPosition(m.tx, m.ty);
    joint->setScale(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    joint->setRotationSkewY(std::atan2(-m.b, m.a) * kDeg);
    joint->setRotationSkewX(std::atan2(m.c, m.d) * kDeg);
}

void Bone::applyColor(Color3 c) {
    for (auto& d : displays_)
        d.node->setColor(c);
}

} // namespace kestrel
