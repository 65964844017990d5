#pragma once
// Enemy vehicles on two kinds of battlefield, both with the battle's animation files loaded as the
// loading screen loads them and a recording audio back end:
// - FakeFieldFixture: the fake battle of the player's tests, which records what the vehicles ask of
//   it (escapes, mission events, lane cooldowns, props, body-box rebuilds). Body-box list i holds
//   one box at x = i and health entry i is 100 + 10 i, so a kind's list and entry read off its boxes
//   and its health.
// - BattleFieldFixture: the battle scene of a chosen stage with its vehicle (100 of 100 health), for
//   what the vehicles change in the battle itself. Its HUD is left out, and with it the start banner.
#include "../game_infantry/infantry_fixture.h"
#include "app_fixture.h"
#include "player_fixture.h"

#include "app/GameApplication.h"
#include "app/SaveKeys.h"
#include "battle/BattleEntry.h"
#include "battle/MainScene.h"
#include "enemies/Car_Armature.h"
#include "enemies/EnemyKinds.h"
#include "kestrel/armature_library.h"
#include "kestrel/clock.h"
#include "kestrel/node.h"
#include "kestrel/stage.h"
#include "kestrel/ui_widgets.h"
#include "player/vehicle/MainCar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// A vehicle by class name, through its registry row (the way the simulator spawns it).
inline kestrel::Ptr<Car_Armature> spawnCar(const std::string& className, float x, float y, int lane) {
    const EnemyKindRow* row = findEnemyKind(kEnemyKinds, className);
    EXPECT_NE(row, nullptr) << className;
    if (!row || !row->spawn) return nullptr;
    SpawnDef where{static_cast<int>(x), 0, static_cast<int>(y)};
    where.lane = lane;
    kestrel::Ptr<Enemy_Armature> e = row->spawn(where);
    return kestrel::Ptr<Car_Armature>(dynamic_cast<Car_Armature*>(e.get()));
}

class FakeFieldFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        kestrel::ArmatureLibrary::shared().removeAll();
        loadBattleAnimations();
        battle->boxes.resize(kBodyBoxListCount);
        for (int i = 0; i < kBodyBoxListCount; ++i)
            battle->boxes[static_cast<std::size_t>(i)] = {kestrel::Rect(static_cast<float>(i), 0, 5, 5)};
        for (int i = 0; i < kHealthTableSize; ++i)
            battle->blood[static_cast<std::size_t>(i)] = 100.0f + 10.0f * static_cast<float>(i);
    }
    void TearDown() override {
        PlayerFixture::TearDown();
        kestrel::ArmatureLibrary::shared().removeAll();
    }
    bool listed(const Enemy_Armature* e) const {
        for (const auto& x : battle->enemies)
            if (x.get() == e) return true;
        return false;
    }
    // Sprites of a picture among the children of a node.
    static int picturesIn(const kestrel::Node& n, const std::string& picture) {
        int k = 0;
        for (const auto& c : n.getChildren())
            if (auto* s = dynamic_cast<kestrel::Sprite*>(c.get()))
                if (s->getPictureName() == picture) ++k;
        return k;
    }
};

// The infantry tests' battle (a chosen stage, its vehicle at 100 of 100, no HUD), seen for its vehicles.
class BattleFieldFixture : public InfantryFixture {
protected:
    // The vehicles in the battle's enemy list, in list order.
    std::vector<Car_Armature*> cars() const {
        std::vector<Car_Armature*> out;
        for (const auto& e : scene_->enemies)
            if (auto* c = dynamic_cast<Car_Armature*>(e.get())) out.push_back(c);
        return out;
    }
};
