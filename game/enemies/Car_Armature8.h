#pragma once
// Car_Armature8: the motorbike with a rocket gunner. It rides in from the right, turns back short of
// the vehicle and readies its launcher while it speeds off. Its weak spot is the gunner, who leans out
// when the launcher comes up; at that moment the body boxes of every motorbike change with him.
#include "enemies/Car_Normal_Armature.h"
#include "enemies/EnemyKindRow.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <string>
#include <vector>

class Car_Armature8 : public Car_Normal_Armature {
public:
    static constexpr EnemyKind kKind = EnemyKind::Car8;

    static kestrel::Ptr<Car_Armature8> create(kestrel::Vec2 position, int lane);
    std::string className() const override { return "Car_Armature8"; }

    // The normal vehicle's, and a destroyed motorbike counts for its own mission.
    void setState(enemy_state s) override;
    const std::vector<kestrel::Rect>& getBoundingBox() override;
    // The gunner: 14 points square, offset from the middle of the body by deadlyOffset.
    kestrel::Rect getDeadlyBoundingBox() const override;
    kestrel::Vec2 getDeadlyPosition() const override;
    // Left until x < 200, then right, accelerating, the launcher readied and fired.
    void move2(float dt) override;

    int deadlyOffsetX = -16, deadlyOffsetY = 0;

protected:
    Car_Armature8(kestrel::Vec2 position, int lane);

private:
    void onFrameEvent(const std::string& event);
};
