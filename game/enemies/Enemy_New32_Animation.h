#pragma once
// Enemy_New32_Animation: the rushing motorbike a boss sends in threes. It rides in, waits a moment
// on the left of the field, then charges, ever faster, into the vehicle and blows up there.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_Minion.h"
#include "kestrel/ref.h"

#include <string>

class Enemy_New32_Animation : public Enemy_Minion {
public:
    static constexpr EnemyKind kKind = EnemyKind::New32;
    static constexpr const char* kWaitKey = "waitCheck";
    static constexpr float kWaitLine = 50;       // it waits once past this x
    static constexpr float kAcceleration = 0.1f; // points per frame, added every frame of the charge

    // Rides in with its right edge from startX and waits delay seconds before the charge.
    static kestrel::Ptr<Enemy_New32_Animation> create(int startX, int stopLine, int y, float delay);
    std::string className() const override { return "Enemy_New32_Animation"; }

    // Every frame it rides: faster by the acceleration, then on by the speed.
    void move(float dt) override;
    // Every frame until the charge: past the wait line it stops and counts; the count done, it charges.
    void waitCheck(float dt);
    // Every frame: touching the vehicle, it crashes.
    void contactCheck(float dt);

    float velocity = 4.0f;
    float acceleration = 0;
    int waitFrames = 0;
    int waitCount = 0;

protected:
    Enemy_New32_Animation(int startX, int stopLine, int y, float delay);
    void stopOwnChecks() override;
};
