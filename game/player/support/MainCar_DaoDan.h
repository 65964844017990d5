#pragma once
// MainCar_DaoDan: the vehicle's arcing missile, launched by the battle's third W-part turret. It leaves
// the vehicle towards the enemies, bends down a little more every frame with a red trail behind it,
// and bursts (CarDaoDan_Explode) once it has dropped below the ground line.
#include "battle/BattleHandle.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/trail.h"

#include <string>

class MainCar_DaoDan : public kestrel::Sprite {
public:
    // It bursts on the first frame its y is below this.
    static constexpr float kGroundY = 175;

    // Joins the battle at position, turned by rotation degrees (180 flies towards the enemies). The
    // int is not used.
    static kestrel::Ptr<MainCar_DaoDan> create(const std::string& picture, kestrel::Vec2 position, int unused,
                                               float rotation);
    static kestrel::Ptr<MainCar_DaoDan> create(const std::string& picture, kestrel::Vec2 position, int unused,
                                               float rotation, const BattleHandle& battle);
    std::string className() const override { return "MainCar_DaoDan"; }

    // One frame of flight: turn, move, and burst below the ground line.
    void update(float dt) override;

    BattleHandle battle; // the battle it fights in
    float flySpeed = 16;
    float turnRate = 1.7f; // degrees per frame
    kestrel::Size bodySize;
    kestrel::Weak<kestrel::Trail> streak;

protected:
    MainCar_DaoDan() = default;
    void init(const std::string& picture, kestrel::Vec2 position, float rotation, const BattleHandle& link);

private:
    void burst();
};
