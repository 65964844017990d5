#pragma once
// A kind that ships nowhere, written the way a new kind is: its class, which reads its numbers from
// its row, and the row it brings. The registry tests put the row after the shipped ones (withRow) to
// show that the battle takes such a kind with nothing else changed.
#include "battle/MainScene.h"
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_HumanArmature.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "player/bars/BloodBar.h"

#include <string>
#include <vector>

class TrialWalker : public Enemy_HumanArmature {
public:
    // The first place after the shipped kinds.
    static constexpr EnemyKind kKind = static_cast<EnemyKind>(kEnemyKindCount);

    static kestrel::Ptr<TrialWalker> create(int startX, int stopLine, int y);
    std::string className() const override { return "Enemy_TrialWalker"; }
    const std::vector<kestrel::Rect>& getBoundingBox() override;
    kestrel::Rect getDeadlyBoundingBox() const override { return {}; }
    kestrel::Vec2 getDeadlyPosition() const override { return {}; }

protected:
    TrialWalker(int startX, int stopLine, int y);
};

// Body-box list 19 and health entry 2 are ones no shipped kind uses.
inline constexpr EnemyKindRow kTrialWalkerRow = {TrialWalker::kKind,
                                                 99,
                                                 "Enemy_TrialWalker",
                                                 EnemyRole::infantry,
                                                 "VDRX_Enemy_Trial_Animation",
                                                 1,
                                                 nullptr,
                                                 19,
                                                 "trial_0",
                                                 2,
                                                 spawnWalker<TrialWalker>};

inline kestrel::Ptr<TrialWalker> TrialWalker::create(int startX, int stopLine, int y) {
    return kestrel::Ptr<TrialWalker>(new TrialWalker(startX, stopLine, y));
}

inline TrialWalker::TrialWalker(int startX, int stopLine, int y)
    : Enemy_HumanArmature(kTrialWalkerRow.animation, startX, stopLine, y) {
    MainScene* scene = mainScene.get();
    maxBlood = scene ? static_cast<int>(scene->enemyBloodTable[kTrialWalkerRow.healthEntry]) : 0;
    attackPower = 1;
    bloodBar = BloodBar::create(this, bodyWidth / 2, bodyHeight + 10);
}

inline const std::vector<kestrel::Rect>& TrialWalker::getBoundingBox() {
    return bodyBoxList(kTrialWalkerRow.bodyBoxList);
}
