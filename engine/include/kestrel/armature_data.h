#pragma once
// Parsed skeletal-animation descriptions: armatures with their bones, display lists and movements,
// and the hit contours of display textures. Read-only once loaded; shared by every Armature built
// from them (see assets/FORMATS.md, "Skeletal animations").
#include "kestrel/geometry.h"

#include <string>
#include <vector>

namespace kestrel {

// One outline in the skeleton's own space.
using Contour = std::vector<Vec2>;

// One picture a bone can show, placed relative to the bone's origin.
struct DisplayData {
    std::string frame;   // sprite-frame name ("npc1_0.png")
    std::string texture; // texture name its contours are filed under ("npc1_0")
    Vec2 offset;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
};

// Pose values of a bone relative to its parent bone.
struct BonePose {
    float x = 0, y = 0;
    float rotation = 0; // degrees, clockwise
    float scaleX = 1, scaleY = 1;
    float opacity = 255;
};

struct BoneData {
    std::string name;
    std::string parent; // "" for a root bone
    int parentIndex = -1;
    int z = 0;
    BonePose setup;
    int display = 0; // shown at creation; -1 = nothing
    std::vector<DisplayData> displays;
};

struct BoneKey {
    int frame = 0;
    BonePose pose;
    int display = -2;  // display index switched to when the key is reached; -2 = no change
    bool tween = true; // interpolate towards the next key (false = hold until it)
    std::string event; // frame event fired when the key is reached; "" = none
};

struct BoneTrack {
    int bone = -1;             // index into ArmatureData::bones
    std::vector<BoneKey> keys; // ordered by frame
};

struct MovementData {
    std::string name;
    int duration = 0; // index of the last frame
    bool loop = false;
    float speed = 1; // frames of the file per displayed frame
    std::vector<BoneTrack> tracks;
    std::vector<int> trackOfBone;  // per bone: index into tracks, -1 when the bone has none
    std::vector<int> displayBones; // the bones whose track switches displays, in bone order
    // Track of a bone, or null when the movement leaves that bone at its setup pose.
    const BoneTrack* trackOf(int bone) const;
};

struct ArmatureData {
    std::string name;
    std::string file;             // the description it was read from, as named to the library
    std::string path;             // where that file was found; "" for a description given as text
    Rect box;                     // content box in skeleton space
    std::vector<BoneData> bones;  // file order
    std::vector<int> updateOrder; // bone indexes, parents before children
    std::vector<MovementData> movements;
    int boneIndex(const std::string& bone) const;     // -1 when absent
    int movementIndex(const std::string& name) const; // -1 when absent
};

} // namespace kestrel
