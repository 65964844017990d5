// A catalogue kind's numbers, body boxes and head.
#include "enemies/Enemy_CatalogueInfantry.h"

#include "player/bars/BloodBar.h"

using namespace kestrel;

Enemy_CatalogueInfantry::Enemy_CatalogueInfantry(const EnemyKindRow& row, const InfantryNumbers& numbers,
                                                 int startX, int stopLine, int y)
    : Enemy_HumanArmature(row.animation, startX, stopLine, y), row_(row), numbers_(numbers) {
    maxBlood = static_cast<int>(mainScene.link().enemyBlood(row.healthEntry));
    hurtBlood = 0;
    attackPower = numbers.attackPower;
    // The muzzle counts from the middle of the body or from its corner: with a body 80 wide, a
    // muzzle x of 57 gives 97 or 57.
    firePointX = numbers.muzzleFromMiddle ? bodyWidth / 2 + numbers.muzzle.x : numbers.muzzle.x;
    firePointY = numbers.muzzleFromMiddle ? bodyHeight / 2 + numbers.muzzle.y : numbers.muzzle.y;
    fireEffectType = 0;
    warnOffset = numbers.warnOffset;
    bloodBar = BloodBar::create(this, bodyWidth / 2, bodyHeight + numbers.barAboveTop);
    // The base constructor created the tracer, hidden; a kind with tracerPlaced false leaves it
    // where it was put then.
    if (Sprite* line = bulletLine.get(); line && numbers.tracerPlaced) line->setPosition(numbers.tracer);
}

const std::vector<Rect>& Enemy_CatalogueInfantry::getBoundingBox() { return bodyBoxList(row_.bodyBoxList); }

Rect Enemy_CatalogueInfantry::getDeadlyBoundingBox() const {
    // One side of zero or less is enough to mean that the kind has no head.
    if (numbers_.headSize.width <= 0 || numbers_.headSize.height <= 0) return {};
    const Vec2& p = getPosition();
    return {p.x + bodyWidth / 2 + numbers_.head.x, p.y + bodyHeight / 2 + numbers_.head.y,
            numbers_.headSize.width, numbers_.headSize.height};
}

Vec2 Enemy_CatalogueInfantry::getDeadlyPosition() const {
    // The same size test is repeated here because the middle of the zero rectangle would be the
    // point (0, 0), far from the soldier, rather than a place on him.
    const Rect r = numbers_.headSize.width > 0 && numbers_.headSize.height > 0 ? getDeadlyBoundingBox()
                                                                               : getBoundingRect();
    return {r.midX(), r.midY()};
}
