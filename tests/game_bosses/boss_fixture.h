#pragma once
// A battle for bosses: the catalogue's battle with a HUD layer for the boss bar, the gun in hand
// chosen (it decides the bosses' health), and bosses spawned by class name with their flag.
#include "../game_catalogue/catalogue_fixture.h"

#include "enemies/Enemy_Boss.h"
#include "kestrel/node.h"
#include "player/bars/BossBloodBar.h"

class BossFixture : public CatalogueFixture {
protected:
    // The battle of that stage with the gun of that number in hand, and a HUD for the boss bar.
    MainScene& bossBattle(int pass = 2, int stage = 1, int gun = 10) {
        for (int i = 0; i <= 9; ++i)
            settings().setBool(save::key(save::kGunEquip, i), i == gun - 1);
        MainScene& s = battle(pass, stage);
        // The bosses alone: past the stage's script, so a cleared field brings no wave.
        s.waveIndex = 100;
        hud_ = kestrel::Layer::create();
        root_->addChild(hud_, 1);
        s.uiLayer = hud_;
        return s;
    }
    // A boss of that class, entering from the left to stopLine at height y.
    Enemy_Boss& boss(const char* className, int flag = 0, int stopLine = 300, int y = 150) {
        kestrel::Ptr<Enemy_Armature> e = spawn(className, SpawnDef{-100, stopLine, y, 0, flag});
        auto* b = dynamic_cast<Enemy_Boss*>(e.get());
        EXPECT_NE(b, nullptr) << className;
        held_.push_back(e);
        return *b;
    }
    // The boss over the field with no phase, flight or wander running: a test starts its own.
    Enemy_Boss& quietBoss(const char* className, int flag = 0) {
        Enemy_Boss& b = boss(className, flag);
        b.removeTimer(Enemy_HumanArmature::kMoveKey);
        b.removeTimer(Enemy_HumanArmature::kRunKey);
        b.setPosition(150, 150);
        return b;
    }
    BossBloodBar* bar() { return scene_->heldBossBar(); }
    void TearDown() override {
        held_.clear();
        hud_.reset();
        CatalogueFixture::TearDown();
    }

    kestrel::Ptr<kestrel::Layer> hud_;
    std::vector<kestrel::Ptr<Enemy_Armature>> held_;
};
