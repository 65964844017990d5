#pragma once
// Bone: one part of an Armature. It holds a list of displays (sprite frames or any nodes) and shows
// at most one. The playing movement places the bone; the bone's own node transform (position,
// rotation, scale, as actions change it) applies on top, in the bone's space, and passes on to its
// child bones: spinning a wheel bone with an action turns it about its origin while it moves.
#include "kestrel/armature_data.h"
#include "kestrel/node.h"

#include <string>
#include <vector>

namespace kestrel {

class Armature;

class Bone : public Node {
public:
    std::string className() const override { return "Bone"; }
    // The name is the node name (getName()).
    // Null once the armature is gone (a bone can outlive it when held elsewhere).
    Armature* getArmature() const { return armature_; }
    Bone* getParentBone() const { return parentBone_; }

    // ---- displays ----
    // Puts a display at index: replaces the one there, or appends when index is negative or past the
    // end. A frame display sits where the display it replaces sat (appended: where the last frame
    // display before it sits). A frame missing from the sprite-frame cache shows nothing (logged once).
    void addDisplay(const std::string& frameName, int index);
    void addDisplay(Node* display, int index);
    // Shows display index (-1 hides the bone). With force, keyframes stop switching the display until
    // the next call without force.
    void switchDisplay(int index, bool force);
    void removeDisplay(int index);
    int getDisplayIndex() const { return shown_; }
    int getDisplayCount() const { return static_cast<int>(displays_.size()); }
    // The display node at index (null when out of range) and the one shown (null when hidden).
    Node* getDisplay(int index) const;
    Node* getDisplayNode() const { return getDisplay(shown_); }
    // Frame name of a display ("" for node displays).
    std::string getDisplayName(int index) const;
    bool isDisplayForced() const { return forced_; }

    // ---- placement ----
    // Bone space to the armature's skeleton space: the current pose, then the bone's own transform.
    Affine getTransformInArmature() const;
    // The bone's origin in skeleton space.
    Vec2 getPositionInArmature() const { return getTransformInArmature().apply({0, 0}); }

protected:
    Bone();

private:
    friend class Armature;
    friend class MovementPlayer;
    struct Display {
        Ptr<Node> node;
        std::string frame;   // "" for a node display
        DisplayData place;   // where a frame display sits on the bone
        bool sprite = false; // made by the bone from a frame name (else the caller's node)
    };
    static Ptr<Bone> create(Armature* owner, const BoneData& data);
    static Display frameDisplay(const std::string& frame, const DisplayData& place);
    void put(Display d, int index);
    void showDisplay(int index);
    // A key asks for a display; ignored while a forced choice holds.
    void keyDisplay(int index);
    // Places the joint node the bone hangs from (skeleton space, without the bone's own transform).
    void setJoint(const Affine& m);
    void applyColor(Color3 c);

    // Cleared by the armature when it goes (plain pointers: the bones die inside its destructor).
    Armature* armature_ = nullptr;
    Bone* parentBone_ = nullptr;
    std::vector<Display> displays_;
    int shown_ = -1;
    bool forced_ = false;
    Affine joint_;
    Weak<Node> placedJoint_; // the joint node that was last given joint_
};

} // namespace kestrel
