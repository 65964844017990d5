#pragma once
// Car_Armature9: a bike of the convoy. Ten ride in from the right in two rows, each flying a flag with
// its number; the outer rows drive straight through, the others turn back. Its weak spot is the rider.
#include "enemies/Car_Normal_Armature.h"
#include "enemies/EnemyKindRow.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <string>
#include <vector>

class Car_Armature9 : public Car_Normal_Armature {
public:
    static constexpr EnemyKind kKind = EnemyKind::Car9;

    // skin 1..9 dresses the bike in picture "motuo<skin>_0.png"; 0 keeps the rig's own. Convoy bikes
    // always wait in lane 0.
    static kestrel::Ptr<Car_Armature9> create(kestrel::Vec2 position, int skin);
    std::string className() const override { return "Car_Armature9"; }
    // The flag's number for a place of the convoy: 5..9 in the low row, 0..4 in the high one.
    static int convoyNumber(kestrel::Vec2 position);

    // The normal vehicle's, and a destroyed convoy bike counts for its own mission.
    void setState(enemy_state s) override;
    const std::vector<kestrel::Rect>& getBoundingBox() override;
    // The rider: 17 x 16 points just above the middle of the body.
    kestrel::Rect getDeadlyBoundingBox() const override;
    kestrel::Vec2 getDeadlyPosition() const override;
    // Left until x < turnX, then right, accelerating.
    void move2(float dt) override;

    int turnX = 0;

protected:
    Car_Armature9(kestrel::Vec2 position, int skin);

private:
    void addFlag(int number);
    void startBobbing();
};
