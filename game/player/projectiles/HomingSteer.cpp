#include "player/projectiles/HomingSteer.h"

#include <cmath>
#include <cstdlib>

namespace homing {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;
} // namespace

float steer(float rotation, kestrel::Vec2 position, kestrel::Vec2 target, float step) {
    // d is the heading that points straight away from the target; the target lies half a turn from it.
    float away = std::atan2(position.y - target.y, position.x - target.x) * kDegreesPerRadian;
    float d = -away;
    float r = rotation;
    if (r > 180)
        r -= 360;
    else if (r < -180)
        r += 360;
    if (d < 0) return (d < r && r < d + 180) ? r + step : r - step;
    return (d - 180 < r && r < d) ? r - step : r + step;
}

kestrel::Vec2 stepAlong(float rotation, float speed) {
    float t = rotation * kRadiansPerDegree;
    return {speed * std::cos(t), -speed * std::sin(t)};
}

} // namespace homing
