#pragma once
// Enemy_New21_Animation: the missile flyer. Between legs of its wander it either flies to the left of
// the field and fires volleys of weaving missiles at the vehicle, or sends a squad of three rushing
// motorbikes that charge the vehicle on their own.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_Boss.h"
#include "kestrel/ref.h"

#include <string>

class Enemy_New21_Animation : public Enemy_Boss {
public:
    static constexpr EnemyKind kKind = EnemyKind::New21;
    enum Phase { volley = 1, squad = 2 };
    static constexpr const char* kVolleyKey = "volley";
    static constexpr const char* kSquadKey = "squad";
    // The volley phase fires on every 60th count up to 300 and ends past 500; the squad's past 300.
    static constexpr int kVolleyEvery = 60, kLastVolley = 300, kVolleyFrames = 500, kSquadFrames = 300;

    static kestrel::Ptr<Enemy_New21_Animation> create(int startX, int stopLine, int y, bool flag);
    std::string className() const override { return "Enemy_New21_Animation"; }

    // One draw in four the squad, otherwise a flight to the left of the field and the volleys.
    void chooseAttack() override;
    void volleyPhase(float dt);
    void squadPhase(float dt);
    // Six weaving missiles from the fire point, three to each side, at points near the vehicle.
    void fireVolley();

protected:
    Enemy_New21_Animation(int startX, int stopLine, int y, bool flag);
};
