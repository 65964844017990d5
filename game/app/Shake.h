#pragma once
// Screen-shake action: jitters its target around where it stood, growing with progress, and ends
// back there or exactly at the origin.
#include "kestrel/action.h"
#include "kestrel/geometry.h"

class Shake : public kestrel::TimedAction {
public:
    static kestrel::Ptr<Shake> create(float duration, float strength, bool toOrigin);
    static kestrel::Ptr<Shake> createWithStrength(float duration, float strengthX, float strengthY,
                                                  bool toOrigin);

    void start(kestrel::Node* target) override;
    void update(float t) override;
    void stop() override;
    kestrel::Ptr<kestrel::Action> clone() const override;

private:
    Shake(float duration, float sx, float sy, bool toOrigin);
    float strengthX_, strengthY_;
    bool toOrigin_;
    kestrel::Vec2 start_;
};
