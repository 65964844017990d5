#pragma once
// A battle to put effects in: the root scene running, a bare battle scene (constructed, not set up)
// registered in the game context, its HUD layer, the effect rigs and sheet loaded, and hooks that
// record what the effects ask of the battle.
#include "app_fixture.h"

#include "battle/MainScene.h"
#include "kestrel/armature_library.h"
#include "kestrel/texture.h"
#include "player/effects/BattleHooks.h"
#include "player/vehicle/MainCar.h"
#include "player/vehicle/PlayerBattleLink.h"

#include <string>
#include <vector>

namespace effects_test {

using namespace kestrel;

// The battle scene without its set-up; addEnemy only records that it ran, and on which frame.
class TestBattle : public MainScene {
public:
    explicit TestBattle(std::vector<std::string>* log) : log_(log) {}
    void addEnemy(float) override {
        log_->push_back("addEnemy@" + std::to_string(Stage::shared().getTotalFrames()));
    }

private:
    std::vector<std::string>* log_;
};

class EffectsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ArmatureLibrary::shared().removeAll();
        SpriteFrameCache::shared().removeAll();
        for (auto [rig, sheets] : {std::pair{"VDRX_Player_GunEffect_Animation", 2},
                                   {"VDRX_Bomb_Animation", 3},
                                   {"VDRX_Effect_BulletEffect1_Animation", 1}}) {
            std::string base = rig;
            for (int n = 0; n < sheets; ++n) {
                std::string b = base + std::to_string(n);
                ASSERT_TRUE(
                    ArmatureLibrary::shared().addEntry(b + ".png", b + ".plist", base + ".ExportJson"));
            }
        }
        // The loading screen loads this sheet in the game.
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("effects/VDRX_effects.plist"));

        root = Scene::create();
        Stage::shared().runWithScene(root);
        battle = Ptr<TestBattle>(new TestBattle(&calls));
        root->addChild(battle);
        Global::instance()->mainScene = battle.get();
        ui = Layer::create();
        root->addChild(ui, 1, 123456);
        battle->uiLayer = ui.get();

        EffectHooks& h = EffectHooks::shared();
        h.clear();
        h.collisionWithBomb = [this](Rect r, int damage) {
            blasts.push_back({r, damage, Stage::shared().getTotalFrames()});
        };
        h.setTaskNum = [this](int kind) { record("setTaskNum " + std::to_string(kind)); };
        h.showKillCount = [this](int kind, int count) {
            record("showKillCount " + std::to_string(kind) + " " + std::to_string(count));
        };
        h.startWaveTimer = [this] { record("startWaveTimer"); };
        h.startSurvival = [this] { record("startSurvival"); };
        h.openWinLayer = [this] { record("openWinLayer"); };
    }
    void TearDown() override {
        EffectHooks::shared().clear();
        battle.reset();
        ui.reset();
        root.reset();
        AppFixture::TearDown();
        ArmatureLibrary::shared().removeAll();
        SpriteFrameCache::shared().removeAll();
    }

    static void ticks(int n) {
        for (int i = 0; i < n; ++i)
            Stage::shared().tick();
    }
    static std::uint64_t frame() { return Stage::shared().getTotalFrames(); }

    // The player's vehicle, parked in the battle with the given health.
    Ptr<MainCar> addVehicle(int nowBlood = 300, int maxBlood = 300) {
        settings().setInt("nowBlood", nowBlood);
        settings().setInt("blood", maxBlood);
        PlayerBattleLink link;
        link.scene = battle.get();
        Ptr<MainCar> car = MainCar::create(link);
        car->setPosition(500, 155);
        battle->mainCar = car.get();
        return car;
    }

    // Hook calls and battle calls in one list, in order, each tagged with its frame: "startWaveTimer@360".
    void record(const std::string& what) { calls.push_back(what + "@" + std::to_string(frame())); }

    struct Blast {
        Rect rect;
        int damage;
        std::uint64_t frame;
    };

    Ptr<Scene> root;
    Ptr<TestBattle> battle;
    Ptr<Layer> ui;
    std::vector<std::string> calls;
    std::vector<Blast> blasts;
};

} // namespace effects_test
