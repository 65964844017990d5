#pragma once
// Armature: a node showing one skeletal animation of the ArmatureLibrary. Its own (child) space is
// the skeleton's space. Each bone hangs from a joint node, a direct child at the bone's z from the
// file, so bones draw in the file's order across the skeleton and children added by the game
// interleave with them by z. The content box comes from the file, so the size is known at once.
//
// Anchor: as for any node, the anchor names a point of the content box, but the box need not start
// at the skeleton's origin. Armature::setPivot/pivot therefore override Node's (they
// work through a Node pointer too); by default the anchor is where the skeleton's origin lies, so the
// position places the origin. Anchor (0, 0) puts the box's bottom-left corner at the position.
//
// Playback advances in the armature's own per-frame update (scheduled on entering the running tree):
// paused with the node, and scaled by the Stage's time scale (see MovementPlayer). A subclass that
// overrides update() must call Armature::update().
#include "kestrel/armature_bone.h"
#include "kestrel/armature_data.h"
#include "kestrel/armature_library.h"
#include "kestrel/movement_player.h"
#include "kestrel/node.h"

#include <memory>
#include <string>
#include <vector>

namespace kestrel {

class Armature : public Node {
public:
    // Null when no loaded file has an armature of that name.
    static Ptr<Armature> create(const std::string& name);
    std::string className() const override { return "Armature"; }
    const std::string& getArmatureName() const;
    // False for a subclass built from a name no loaded file has.
    bool hasData() const { return !data_->name.empty(); }

    MovementPlayer* movements() { return &animation_; }
    const MovementPlayer* movements() const { return &animation_; }

    // Null when the armature has no bone of that name.
    Bone* getBone(const std::string& name) const;
    // In file order.
    const std::vector<Ptr<Bone>>& getBones() const { return bones_; }
    // A bone's origin in the armature's parent space, after the armature's own transform (mirroring,
    // scale, rotation); (0, 0) for an unknown bone.
    Vec2 getBonePositionInParent(const std::string& bone) const;
    Vec2 getBonePositionInWorld(const std::string& bone) const;

    // ---- box and anchor (see the header note) ----
    void setPivot(Vec2 a) override;
    const Vec2& pivot() const override { return anchor_; }
    // The content box in skeleton space.
    const Rect& getContentRect() const { return box_; }
    void setSize(Size s) override;
    Rect getBoundingBox() const override;

    // Colour reaches every display of every bone, also displays added later.
    void setColor(Color3 c) override;

    void onEnter() override;
    void update(float dt) override;

protected:
    // For subclasses (enemies, the player's vehicle): an unknown name gives an empty armature with no
    // bones, movements or size (logged once); hasData() tells.
    explicit Armature(const std::string& name);
    explicit Armature(std::shared_ptr<const ArmatureData> data);
    ~Armature() override;

private:
    friend class MovementPlayer;
    friend class Bone;
    void applyAnchor();
    // Takes the bones' local poses; composing them into skeleton space and placing the joints waits
    // until something reads or changes a bone or joint (headless, most frames nobody does).
    void placeBones(std::vector<BonePose> poses);
    // The same for the poses of a movement at a frame (its bones without a track: their setup pose).
    void placeFrom(const MovementData* movement, double frame);
    void placementChanged();
    void placeNow();
    static void placeDue(const Node* asking);

    std::shared_ptr<const ArmatureData> data_;
    std::vector<Ptr<Bone>> bones_;
    std::vector<Ptr<Node>> joints_;
    std::vector<BonePose> poses_; // last placed
    // Per bone: the pose whose matrix and opacity were last worked out (most bones hold still or
    // repeat a key for many frames), and the bone's skeleton-space transform in this placement.
    struct Placed {
        BonePose pose;
        Affine local;
        std::uint8_t opacity = 0;
        bool known = false;
        int key = -1; // where the last pose's key was (any key of any track is a fine start)
    };
    const MovementData* poseMovement_ = nullptr; // poses_ to be worked out from it, at poseFrame_
    double poseFrame_ = 0;
    std::vector<Placed> placed_;
    std::vector<Affine> inArmature_;
    bool placementDue_ = false;
    bool listedDue_ = false;
    unsigned placements_ = 0;
    MovementPlayer animation_{this};
    Rect box_;
    Vec2 anchor_;
};

} // namespace kestrel
