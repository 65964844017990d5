#pragma once
// Key interpolation and the bone-pose matrices shared by the armature and its player.
#include "kestrel/armature_data.h"

namespace kestrel::armature {

// The pose a track gives at frame t (linear between keys, held before the first and after the last).
// The index of the key in force at frame t: the last one at or before t, 0 before the first. from is
// where to start looking (the key in force last time; anything else starts at the first): keys are
// in frame order, so no key before one at or before t can be the one in force.
int keyAt(const BoneTrack& track, double t, int from);
// The pose a track gives at frame t; key as keyAt gives it, and receives it.
BonePose poseAt(const BoneTrack& track, double t, int& key);

// Bone space to parent-bone space, built as a node's transform is (clockwise degrees, y up).
Affine poseMatrix(const BonePose& p);

} // namespace kestrel::armature
