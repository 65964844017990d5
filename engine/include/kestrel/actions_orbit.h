#pragma once
// OrbitTurn: a card turning about its vertical axis, as the level select's stage buttons flip.
//
// Approximation: there is no camera or perspective in this 2D engine, so the turn is drawn as a flat
// squash: x scale = base x scale x cos(angle), the base being the x scale at the start. Past 90 degrees
// the cosine is negative, so the back face shows mirrored; nothing else (y scale, position, depth) moves.
// A negative radius looks from the opposite side (the angle plus 180 degrees), as an orbiting camera
// with a negative radius does; the radius' size plays no part. At the end, and when stopped part-way,
// the x scale goes back to exactly the base, so turns chain and restart without drifting.
//
// The two-step flip (edge-on in the middle, face-up again at the end):
//   actions::series({actions::orbitTurn(0.5f, 0, 105), actions::call(swapContent),
//                     actions::orbitTurn(0.35f, 105, 75, -1)})
// The second turn runs from 105 to 180 seen from behind, i.e. from -75 to 0 on the front.
#include "kestrel/action.h"

namespace kestrel {

class OrbitTurn : public TimedAction {
public:
    static Ptr<OrbitTurn> create(float duration, float startDegrees, float deltaDegrees, float radius = 1);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ptr<Action> clone() const override;

protected:
    // The x-scale factor (cos of the angle seen) at progress t.
    double factorAt(float t) const;
    OrbitTurn(float d, float start, float delta, float radius)
        : TimedAction(d), startDeg_(start), deltaDeg_(delta), radius_(radius) {}
    float startDeg_, deltaDeg_, radius_;
    float baseScaleX_ = 1;
    bool turning_ = false;
};

namespace actions {

// Factories: the actions of this header by what they do.
inline Ptr<OrbitTurn> orbitTurn(float duration, float startDegrees, float deltaDegrees, float radius = 1) {
    return OrbitTurn::create(duration, startDegrees, deltaDegrees, radius);
}

} // namespace actions

} // namespace kestrel
