#pragma once
// A real battle to send infantry into: a fresh process state, the battle's animation files loaded as
// the loading screen loads them, a recording audio back end, the battle scene of the chosen stage and
// its vehicle (100 of 100 health), running in the root scene. The HUD is left out, and with it the
// start banner that would start the level script, so no wave joins the enemies a test places itself;
// a digit label stands in for the HUD's count of enemies left.
#include "app_fixture.h"

#include "app/GameApplication.h"
#include "app/SaveKeys.h"
#include "battle/BattleEntry.h"
#include "battle/MainScene.h"
#include "enemies/EnemyKinds.h"
#include "enemies/Enemy_HumanArmature.h"
#include "enemies/Enemy_New1_Animation.h"
#include "kestrel/armature_library.h"
#include "kestrel/audio.h"
#include "kestrel/clock.h"
#include "kestrel/node.h"
#include "kestrel/stage.h"
#include "kestrel/ui_widgets.h"
#include "player/vehicle/MainCar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// An infantry kind that keeps the plain infantry death (the node is held still), on the rifleman's rig.
class PlainInfantry : public Enemy_HumanArmature {
public:
    static kestrel::Ptr<PlainInfantry> create(int startX, int stopLine, int y) {
        kestrel::Ptr<PlainInfantry> e(new PlainInfantry(startX, stopLine, y));
        return e;
    }
    const std::vector<kestrel::Rect>& getBoundingBox() override { return bodyBoxList(0); }
    kestrel::Rect getDeadlyBoundingBox() const override { return {}; }
    kestrel::Vec2 getDeadlyPosition() const override { return {}; }

protected:
    PlainInfantry(int startX, int stopLine, int y)
        : Enemy_HumanArmature(enemyKindRow(EnemyKind::New1).animation, startX, stopLine, y) {
        maxBlood = 50;
        attackPower = 1;
        bloodBar = BloodBar::create(this, bodyWidth / 2, bodyHeight + 10);
    }
};

class InfantryFixture : public AppFixture {
protected:
    static constexpr int kVehicleHealth = 100;

    void SetUp() override {
        AppFixture::SetUp();
        kestrel::Clock::fixTime(1767225600); // the battle seeds its random numbers with the time
        kestrel::ArmatureLibrary::shared().removeAll();
        loadBattleAnimations();
        recordSounds();
        root_ = kestrel::Scene::create();
        kestrel::Stage::shared().start(root_);
        myScene = root_.get();
    }
    void TearDown() override {
        scene_.reset();
        enemiesLeftLabel_.reset();
        myScene = nullptr;
        root_.reset();
        AppFixture::TearDown(); // drops the stage's scene, and with it the battle
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::Clock::unfix();
    }

    // The battle of the chapter and stage, as the loading screen opens it.
    MainScene& battle(int pass = 1, int stage = 3) {
        settings().setInt(save::kLastPassIndex, pass);
        settings().setInt(save::kLittlePassIndex, stage);
        settings().setInt(save::kPassIndex, pass);
        settings().setInt(save::kNowBlood, kVehicleHealth);
        settings().setInt(save::kBlood, kVehicleHealth);
        scene_ = MainScene::create();
        EXPECT_TRUE(scene_);
        root_->addChild(scene_);
        // The HUD's start banner would start the level script; the vehicle comes as the HUD makes it.
        if (!scene_->mainCar) {
            kestrel::Ptr<MainCar> car = MainCar::create();
            EXPECT_TRUE(car);
            if (car && !car->getParent()) scene_->addChild(car, 160);
            scene_->mainCar = car;
        }
        enemiesLeftLabel_ = kestrel::ui::DigitLabel::create("0", "mainScene/main_UI_num2.png", 14, 20);
        scene_->battleHud.enemiesLeftAtlas = enemiesLeftLabel_;
        return *scene_;
    }
    MainCar& vehicle() {
        MainCar* car = scene_->mainCar.get();
        EXPECT_NE(car, nullptr);
        return *car;
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            kestrel::Stage::shared().tick();
    }
    // A kill as the battle scores it: the hit that empties the health, then the scene lets go of the
    // enemy. The vehicle's turret hit is used because it never rolls a critical hit.
    void kill(Enemy_Armature& e) {
        EXPECT_TRUE(e.collisionWithCarBullet(e.maxBlood - e.hurtBlood));
        scene_->enemies.erase(&e);
    }
    template <class T> int countInScene() const {
        int n = 0;
        for (const auto& c : scene_->getChildren())
            if (dynamic_cast<T*>(c.get())) ++n;
        return n;
    }

    kestrel::Ptr<kestrel::Scene> root_;
    kestrel::Ptr<MainScene> scene_;
    kestrel::Ptr<kestrel::ui::DigitLabel> enemiesLeftLabel_;
};
