#pragma once
// Enemy_CatalogueInfantry: an infantry kind of the catalogue built from its registry row and its
// numbers: health from the row's entry of the battle's health table, damage, muzzle, tracer, warning,
// health bar, body boxes and head. The kinds that behave differently override single operations.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_HumanArmature.h"
#include "enemies/InfantryNumbers.h"
#include "kestrel/geometry.h"

#include <string>
#include <vector>

class Enemy_CatalogueInfantry : public Enemy_HumanArmature {
public:
    std::string className() const override { return "Enemy_CatalogueInfantry"; }

    const std::vector<kestrel::Rect>& getBoundingBox() override;
    // The head in scene coordinates; the zero rectangle for a kind without one.
    kestrel::Rect getDeadlyBoundingBox() const override;
    // The middle of the head, or of the content box for a kind without one.
    kestrel::Vec2 getDeadlyPosition() const override;

    const EnemyKindRow& row() const { return row_; }
    const InfantryNumbers& numbers() const { return numbers_; }

protected:
    Enemy_CatalogueInfantry(const EnemyKindRow& row, const InfantryNumbers& numbers, int startX, int stopLine,
                            int y);

private:
    const EnemyKindRow& row_;
    InfantryNumbers numbers_;
};
