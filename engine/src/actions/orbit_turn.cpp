#include "kestrel/actions_orbit.h"

#include "kestrel/node.h"

#include <cmath>
#include <numbers>

namespace kestrel {

Ptr<OrbitTurn> OrbitTurn::create(float duration, float startDegrees, float deltaDegrees, float radius) {
    return Ptr<OrbitTurn>(new OrbitTurn(duration, startDegrees, deltaDegrees, radius));
}

double OrbitTurn::factorAt(float t) const {
    double deg = static_cast<double>(startDeg_) + static_cast<double>(deltaDeg_) * t;
    if (radius_ < 0) deg += 180; // seen from the other side
    double c = std::cos(deg * std::numbers::pi / 180.0);
    // Edge-on and face-on turns come out exact rather than as 6e-17 or 0.9999999.
    if (std::fabs(c) < 1e-9) c = 0;
    if (std::fabs(std::fabs(c) - 1) < 1e-9) c = c < 0 ? -1 : 1;
    return c;
}

void OrbitTurn::start(Node* target) {
    TimedAction::start(target);
    baseScaleX_ = target->getScaleX();
    turning_ = true;
}

void OrbitTurn::update(float t) {
    if (!target_ || !turning_) return;
    if (t == 1) {
        turning_ = false;
        target_->setScaleX(baseScaleX_);
        return;
    }
    target_->setScaleX(static_cast<float>(baseScaleX_ * factorAt(t)));
}

void OrbitTurn::stop() {
    // Stopped part-way (a new page turn, say): leave the node as it was, so the next turn starts from
    // its real scale. A node already being destroyed (no references left) is not touched.
    if (turning_ && target_ && target_->refCount() > 0) target_->setScaleX(baseScaleX_);
    turning_ = false;
    TimedAction::stop();
}

Ptr<Action> OrbitTurn::clone() const {
    return Ptr<Action>(new OrbitTurn(duration_, startDeg_, deltaDeg_, radius_));
}

} // namespace kestrel
