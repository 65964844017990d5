#pragma once
// Flight maths of the enemy missiles: the homing turn toward a fixed point, a step along a heading,
// and the signed random numbers the launchers scatter targets with.
#include "kestrel/geometry.h"

namespace homing {

// Rotation (engine degrees, clockwise) after one frame of turning `step` degrees toward the target.
// The result stays within a step of [-180, 180].
float steer(float rotation, kestrel::Vec2 position, kestrel::Vec2 target, float step);

// Displacement of one frame flying `speed` points along an engine rotation in degrees.
kestrel::Vec2 stepAlong(float rotation, float speed);

} // namespace homing
