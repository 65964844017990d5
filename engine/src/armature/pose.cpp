/*
 * Finds the key in force at a given time, blends it with the next one and turns a pose into a
 * matrix. A track must have at least one key, in frame order.
 */
#include "armature/pose.h"

#include "kestrel/action.h"

#include <cmath>
#include <numbers>

namespace kestrel::armature {

int keyAt(const BoneTrack& track, double t, int from) {
    const auto& keys = track.keys;
    const int count = static_cast<int>(keys.size());
    int key = from;
    // Time also jumps back, as when a movement loops: with keys at 0, 10 and 20, t 2 and from 2,
    // the walk restarts at key 0.
    if (key < 0 || key >= count || keys[key].frame > t + kFrameEpsilon) key = 0;
    // Keys are few per track and time moves forward: a linear walk from the last key is enough.
    while (key + 1 < count && keys[key + 1].frame <= t + kFrameEpsilon)
        ++key;
    return key;
}

BonePose poseAt(const BoneTrack& track, double t, int& key) {
    const auto& keys = track.keys;
    const int count = static_cast<int>(keys.size());
    key = keyAt(track, t, key);
    const BoneKey& k = keys[key];
    // Past this test the next key lies after t and t after this key, so the divisor below is
    // positive.
    if (!k.tween || key + 1 >= count || t <= k.frame) return k.pose;
    const BoneKey& n = keys[key + 1];
    float f = static_cast<float>((t - k.frame) / (n.frame - k.frame));
    auto mix = [f](float a, float b) { return a + (b - a) * f; };
    BonePose p;
    p.x = mix(k.pose.x, n.pose.x);
    p.y = mix(k.pose.y, n.pose.y);
    // Angles mix as plain numbers: halfway from 350 to 10 is 180.
    p.rotation = mix(k.pose.rotation, n.pose.rotation);
    p.scaleX = mix(k.pose.scaleX, n.pose.scaleX);
    p.scaleY = mix(k.pose.scaleY, n.pose.scaleY);
    p.opacity = mix(k.pose.opacity, n.pose.opacity);
    return p;
}

Affine poseMatrix(const BonePose& p) {
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(p.rotation * kRad), s = std::sin(p.rotation * kRad);
    Affine m;
    m.a = c * p.scaleX;
    m.b = -s * p.scaleX;
    m.c = s * p.scaleY;
    m.d = c * p.scaleY;
    m.tx = p.x;
    m.ty = p.y;
    return m;
}

} // namespace kestrel::armature
