#include "kestrel/armature.h"

#include "armature/pose.h"
#include "kestrel/action.h"
#include "kestrel/log.h"
#include "kestrel/stage.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace kestrel {

Ptr<Armature> Armature::create(const std::string& name) {
    auto data = ArmatureLibrary::shared().findArmature(name);
    if (!data) {
        log::warnOnce("armature", "unknown armature: " + name);
        return nullptr;
    }
    return Ptr<Armature>(new Armature(std::move(data)));
}

namespace {
// Skeletons whose placement is put off, and the guard that keeps a placement from starting others.
std::vector<Armature*>& duePlacements() {
    static std::vector<Armature*> list;
    return list;
}
bool placing = false;

std::shared_ptr<const ArmatureData> lookUp(const std::string& name) {
    if (auto data = ArmatureLibrary::shared().findArmature(name)) return data;
    log::warnOnce("armature", "unknown armature: " + name);
    static const auto empty = std::make_shared<const ArmatureData>();
    return empty;
}
} // namespace

Armature::Armature(const std::string& name) : Armature(lookUp(name)) {}

Armature::Armature(std::shared_ptr<const ArmatureData> data) : data_(std::move(data)), box_(data_->box) {
    Node::setSize(box_.size);
    // By default the skeleton's origin is what the position places.
    anchor_ = Vec2(box_.size.width > 0 ? -box_.origin.x / box_.size.width : 0,
                   box_.size.height > 0 ? -box_.origin.y / box_.size.height : 0);
    applyAnchor();
    for (const BoneData& b : data_->bones) {
        bones_.push_back(Bone::create(this, b));
        bones_.back()->placedBy_ = PlacedBy::LeafBone;
        joints_.push_back(Node::create());
        joints_.back()->placedBy_ = PlacedBy::Joint;
        joints_.back()->addChild(bones_.back());
        addChild(joints_.back(), b.z);
    }
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        int parent = data_->bones[i].parentIndex;
        if (parent >= 0) {
            bones_[i]->parentBone_ = bones_[parent].get();
            bones_[parent]->placedBy_ = PlacedBy::ParentBone;
        }
    }
    std::vector<BonePose> setup;
    for (const BoneData& b : data_->bones)
        setup.push_back(b.setup);
    placeBones(setup);
}

Armature::~Armature() {
    if (listedDue_) std::erase(duePlacements(), this);
    // Bones held elsewhere outlive the skeleton; they then belong to nothing.
    for (auto& b : bones_) {
        b->armature_ = nullptr;
        b->parentBone_ = nullptr;
    }
}

const std::string& Armature::getArmatureName() const { return data_->name; }

Bone* Armature::getBone(const std::string& name) const {
    int i = data_->boneIndex(name);
    return i >= 0 ? bones_[i].get() : nullptr;
}

Vec2 Armature::getBonePositionInParent(const std::string& bone) const {
    Bone* b = getBone(bone);
    return b ? toParentTransform().apply(b->getPositionInArmature()) : Vec2();
}

Vec2 Armature::getBonePositionInWorld(const std::string& bone) const {
    Bone* b = getBone(bone);
    return b ? toWorldTransform().apply(b->getPositionInArmature()) : Vec2();
}

void Armature::setPivot(Vec2 a) {
    anchor_ = a;
    applyAnchor();
}

void Armature::applyAnchor() {
    // Node pivots on anchor x size in its own space, which here starts at the skeleton's origin rather
    // than at the box's corner: shift by the box's origin.
    const Size& s = box_.size;
    Vec2 inner = anchor_;
    if (s.width > 0) inner.x += box_.origin.x / s.width;
    if (s.height > 0) inner.y += box_.origin.y / s.height;
    Node::setPivot(inner);
}

void Armature::setSize(Size s) {
    box_.size = s;
    Node::setSize(s);
    applyAnchor();
}

Rect Armature::getBoundingBox() const { return toParentTransform().applyRect(box_); }

void Armature::setColor(Color3 c) {
    Node::setColor(c);
    for (auto& b : bones_)
        b->applyColor(c);
}

void Armature::onEnter() {
    Node::onEnter();
    startUpdates();
}

void Armature::update(float dt) {
    float scale = Stage::shared().getTimeScale();
    if (!(scale > 0)) return;
    double frames = static_cast<double>(dt) * kFramesPerSecond;
    // The Stage's dt is a float 1/60: call that exactly one frame so long runs do not drift.
    if (std::fabs(frames - 1.0) < 1e-4) frames = 1.0;
    unsigned before = placements_;
    animation_.advance(frames * scale);
    // Bones turned by actions pass that on to their child bones even while nothing plays.
    if (placements_ == before) placementChanged();
}

void Armature::placeBones(std::vector<BonePose> poses) {
    poses_ = std::move(poses);
    poseMovement_ = nullptr;
    placementChanged();
}

void Armature::placeFrom(const MovementData* movement, double frame) {
    poseMovement_ = movement;
    poseFrame_ = frame;
    placementChanged();
}

void Armature::placementChanged() {
    ++placements_;
    // A placement still due is simply replaced: every joint it would write, this one writes again,
    // from bones that have not changed since (a change to one places it first).
    placementDue_ = true;
    Node::placementsDue_ = true;
    Node::placeDue_ = &Armature::placeDue;
    if (!listedDue_) {
        listedDue_ = true;
        duePlacements().push_back(this);
    }
}

void Armature::placeDue(const Node* asking) {
    if (placing) return;
    if (asking && asking->isBone()) {
        // A bone reads or changes only its own skeleton's placement.
        if (Armature* a = static_cast<const Bone*>(asking)->armature_; a && a->placementDue_) a->placeNow();
        return;
    }
    Node::placementsDue_ = false;
    auto list = std::move(duePlacements());
    duePlacements().clear();
    for (Armature* a : list) {
        a->listedDue_ = false;
        if (a->placementDue_) a->placeNow();
    }
}

void Armature::placeNow() {
    placementDue_ = false;
    placing = true;
    placed_.resize(bones_.size());
    if (const MovementData* m = poseMovement_) {
        poses_.resize(bones_.size());
        for (std::size_t i = 0; i < bones_.size(); ++i) {
            const BoneTrack* track = m->trackOf(static_cast<int>(i));
            if (!track) {
                poses_[i] = data_->bones[i].setup;
                continue;
            }
            poses_[i] = armature::poseAt(*track, poseFrame_, placed_[i].key);
        }
        poseMovement_ = nullptr;
    }
    inArmature_.resize(bones_.size());
    auto same = [](const BonePose& a, const BonePose& b) {
        auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
        return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.rotation) == bits(b.rotation) &&
               bits(a.scaleX) == bits(b.scaleX) && bits(a.scaleY) == bits(b.scaleY) &&
               bits(a.opacity) == bits(b.opacity);
    };
    // Parents come first in the update order, so each bone's parent is placed by the time it is.
    for (int i : data_->updateOrder) {
        Placed& p = placed_[i];
        if (!p.known || !same(p.pose, poses_[i])) {
            p.pose = poses_[i];
            p.local = armature::poseMatrix(p.pose);
            p.opacity = static_cast<std::uint8_t>(std::lround(p.pose.opacity));
            p.known = true;
        }
        int parent = data_->bones[i].parentIndex;
        Bone& bone = *bones_[i];
        bone.setJoint(parent >= 0 ? inArmature_[parent] * p.local : p.local);
        inArmature_[i] = bone.getTransformInArmature();
        joints_[i]->setOpacity(p.opacity);
    }
    placing = false;
}

} // namespace kestrel
