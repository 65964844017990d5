#pragma once
// Enemy_New28_Animation: the falling bomber a boss drops. It sinks a little from where it was
// released, then glides at a random point of the vehicle and, on touching it, dives in and blows up
// for heavy damage. Shot down first, it only counts as a kill.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_Minion.h"
#include "kestrel/ref.h"

#include <string>

class Enemy_New28_Animation : public Enemy_Minion {
public:
    static constexpr EnemyKind kKind = EnemyKind::New28;
    static constexpr float kSinkPerFrame = 3;
    static constexpr float kSinkDepth = 100;
    static constexpr float kGlideSpeed = 50; // points per second

    // Released with its right edge at startX and its foot line at y.
    static kestrel::Ptr<Enemy_New28_Animation> create(int startX, int stopLine, int y);
    std::string className() const override { return "Enemy_New28_Animation"; }

    // Every frame: sinks to dropY, then sets off at a random point of the vehicle and stops moving.
    void move(float dt) override;
    // Every frame until it touches the vehicle: then the dive starts, and its end is the crash.
    void contactCheck(float dt);

    float dropY = 0;

protected:
    Enemy_New28_Animation(int startX, int stopLine, int y);
    void stopOwnChecks() override;
};
