#pragma once
// The real battle of the infantry tests, with what the kinds' tests add: a parked vehicle of plenty
// of health, kinds made through their registry rows, and the health table's rule worked out afresh.
#include "../game_infantry/infantry_fixture.h"

#include "enemies/EnemyKinds.h"
#include "kestrel/files.h"
#include "player/vehicle/MainCar.h"

#include <string>

class KindsFixture : public InfantryFixture {
protected:
    // As the infantry's set-up, but with the rendered art first: the kinds' sizes, outlines and weak
    // spots are those of their drawn rigs.
    void SetUp() override {
        AppFixture::SetUp();
        kestrel::files::setSearchRoots({TRAVUN_GENERATED_ASSETS_DIR, TRAVUN_ASSETS_DIR});
        kestrel::Clock::fixTime(1767225600);
        kestrel::ArmatureLibrary::shared().removeAll();
        loadBattleAnimations();
        recordSounds();
        root_ = kestrel::Scene::create();
        kestrel::Stage::shared().start(root_);
        myScene = root_.get();
    }
    // The battle of the chapter and stage with its vehicle parked at its spot.
    MainScene& parkedBattle(int pass = 1, int stage = 3) {
        MainScene& scene = battle(pass, stage);
        for (int i = 0; i < 200 && vehicle().hasTimer("move"); ++i)
            ticks(1);
        EXPECT_FALSE(vehicle().hasTimer("move"));
        return scene;
    }
    // Gives the vehicle more health, so that long runs of shots never reach the low-health rules.
    void toughenVehicle(int health) {
        vehicle().maxBlood = health;
        vehicle().nowBlood = health;
    }
    // An enemy made by its kind's row, as the level script and the driver's spawn make it.
    template <class Kind> kestrel::Ptr<Kind> spawn(int startX, int stopLine, int y) {
        // Found by class name, as the driver's spawn finds it.
        const EnemyKindRow* row = findEnemyKind(kEnemyKinds, enemyKindRow(Kind::kKind).className);
        if (!row || !row->spawn) {
            ADD_FAILURE() << "no spawn for " << enemyKindRow(Kind::kKind).className;
            return nullptr;
        }
        kestrel::Ptr<Enemy_Armature> e = row->spawn(SpawnDef{startX, stopLine, y});
        return kestrel::Ptr<Kind>(dynamic_cast<Kind*>(e.get()));
    }
    // An entry of the enemy health table: base times the stage factor (its sum in double precision,
    // the rest in single), halved in chapter 1 stages 1 to 4 except for entry 14, truncated.
    static int tableHealth(float base, int entry, int pass, int stage) {
        const float f = static_cast<float>(1 + 0.4 * (pass - 1) + 0.1 * (stage - 1)) * 0.7f;
        float v = base * f;
        if (pass == 1 && stage <= 4 && entry != 14) v = v * 0.5f;
        return static_cast<int>(v);
    }
    int vehicleDamageEvents(int frames) {
        int events = 0, health = vehicle().nowBlood;
        for (int i = 0; i < frames; ++i) {
            ticks(1);
            if (vehicle().nowBlood != health) ++events;
            health = vehicle().nowBlood;
        }
        return events;
    }
};
