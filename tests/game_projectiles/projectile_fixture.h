#pragma once
// A live battle for the projectile tests: the real battle scene (without its HUD, so no waves start)
// running in the root scene, the projectile sheet loaded, and the real vehicle parked at (500, 155)
// with its bob stopped, so its rectangles stay put.
#include "app_fixture.h"

#include "app/SaveKeys.h"
#include "battle/MainScene.h"
#include "kestrel/armature_library.h"
#include "kestrel/clock.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"
#include "kestrel/trail.h"
#include "player/projectiles/DaoDan.h"
#include "player/vehicle/MainCar.h"

#include <cstdlib>
#include <string>

inline constexpr const char* kProjectileSheet = "projectiles/VDRX_projectiles.plist";

class ProjectileFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::Clock::fixTime(1767225600);
        ASSERT_TRUE(kestrel::FrameSheets::shared().load(kProjectileSheet));
        settings().setInt(save::kLastPassIndex, 1);
        settings().setInt(save::kLittlePassIndex, 1);
        settings().setInt(save::kBlood, 1000);
        settings().setInt(save::kNowBlood, 1000);
        settings().setInt(save::kWLevel, 1);
        root = kestrel::Scene::create();
        kestrel::Stage::shared().start(root);
        battle = MainScene::create();
        ASSERT_TRUE(battle);
        root->addChild(battle);
        car = MainCar::create();
        ASSERT_TRUE(car);
        battle->mainCar = car;
        car->removeTimer("move");
        car->haltActions();
        car->setPosition(500, 155);
        srand48(11);
    }
    void TearDown() override {
        car.reset();
        battle.reset();
        root.reset();
        kestrel::FrameSheets::shared().unload(kProjectileSheet);
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::Clock::unfix();
        AppFixture::TearDown();
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            kestrel::Stage::shared().tick();
    }
    // Frames until the missile has left the battle (limit + 1 when it never does).
    int framesUntilGone(DaoDan* m, int limit) {
        kestrel::Ptr<DaoDan> keep(m);
        for (int f = 1; f <= limit; ++f) {
            tick();
            if (!m->getParent()) return f;
        }
        return limit + 1;
    }
    // Battle children of a class, by its className().
    int childrenOf(const std::string& cls) const {
        int n = 0;
        for (const auto& c : battle->getChildren())
            n += c->className() == cls ? 1 : 0;
        return n;
    }
    // Plain sprites showing a frame of the puff / explosion animation.
    int puffs() const {
        int n = 0;
        for (const auto& c : battle->getChildren()) {
            auto* s = dynamic_cast<kestrel::Sprite*>(c.get());
            n += s && s->className() == "Sprite" && s->getPictureName().rfind("effect1_", 0) == 0 ? 1 : 0;
        }
        return n;
    }
    int lost() const { return 1000 - car->nowBlood; }
    // What the vehicle loses for one hit of nominal damage from full health (the armour keeps 40 %).
    static int afterArmour(int damage) {
        return 1000 - static_cast<int>(1000.0f - static_cast<float>(damage) * 0.6f);
    }
    kestrel::Vec2 carCentre() const {
        kestrel::Rect r = car->getBoundingRect();
        return {r.midX(), r.midY()};
    }

    kestrel::Ptr<kestrel::Scene> root;
    kestrel::Ptr<MainScene> battle;
    kestrel::Ptr<MainCar> car;
};
