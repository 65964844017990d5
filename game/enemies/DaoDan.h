#pragma once
// DaoDan: an enemy missile the player can shoot down. Only what the battle scene's list needs so
// far; the projectile family builds its flight and hits on top of it.
#include "kestrel/sprite.h"

#include <string>

class DaoDan : public kestrel::Sprite {
public:
    std::string className() const override { return "DaoDan"; }

protected:
    DaoDan() = default;
};
