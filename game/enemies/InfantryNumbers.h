#pragma once
// InfantryNumbers: what sets one infantry kind apart from the next when the behaviour is the same: its
// damage, where its muzzle, tracer, warning and health bar sit, and its head. Offsets named "from the
// middle" are added to (bodyWidth / 2, bodyHeight / 2) of the enemy's position.
#include "kestrel/geometry.h"

struct InfantryNumbers {
    int attackPower = 1;
    kestrel::Vec2 muzzle;         // the fire point, from the middle
    bool muzzleFromMiddle = true; // false: the muzzle is in the animation's own space
    bool tracerPlaced = true;     // false: the tracer stays at the skeleton's origin
    kestrel::Vec2 tracer;         // in the animation's own space
    kestrel::Vec2 warnOffset;     // in the animation's own space
    float barAboveTop = 10;       // the health bar over the top of the content box
    kestrel::Vec2 head;           // the weak spot's lower-left corner, from the middle
    kestrel::Size headSize;       // zero for a kind without a weak spot
};
