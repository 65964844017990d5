#pragma once
// A battle to put effects in: the root scene running, a bare battle scene (constructed, not set up)
// registered in the game context, its HUD layer, the effect rigs and sheet loaded; the battle records
// what the effects ask of it and carries out the rest itself.
#include "app_fixture.h"

#include "battle/MainScene.h"
#include "kestrel/armature_library.h"
#include "kestrel/texture.h"
#include "player/vehicle/MainCar.h"

#include <string>
#include <vector>

namespace effects_test {

using namespace kestrel;

// The battle scene without its set-up. It records, with the frame, the calls whose real work lies
// outside the effects (the next wave, the survival clock, the victory dialog, the area blast) and
// the HUD updates of a landed kill icon, which it also carries out.
class TestBattle : public MainScene {
public:
    struct Blast {
        Rect rect;
        int damage;
        std::uint64_t frame;
    };
    explicit TestBattle(std::vector<std::string>* log) : log_(log) {}
    void addEnemy(float) override { record("addEnemy"); }
    void collisionWithBomb(Rect r, int damage) override {
        blasts.push_back({r, damage, Stage::shared().tickCount()});
    }
    void killIconLanded(KillIconType kind, int task) override {
        MainScene::killIconLanded(kind, task);
        record("showKillCount " + std::to_string(kind) + " " +
               std::to_string(battleHud.killTypeCounts[kind]));
        if (task != 0) record("setTaskNum " + std::to_string(task));
    }
    void waveBannerDone(bool firstWave) override {
        if (firstWave) record("startWaveTimer");
        addEnemy(0);
    }
    void survivalBannerDone() override { record("startSurvival"); }
    void victoryBannerDone(Node* banner) override {
        record("openWinLayer");
        MainScene::victoryBannerDone(banner);
    }
    std::vector<Blast> blasts;

private:
    void record(const std::string& what) {
        log_->push_back(what + "@" + std::to_string(Stage::shared().tickCount()));
    }
    std::vector<std::string>* log_;
};

class EffectsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ArmatureLibrary::shared().removeAll();
        FrameSheets::shared().removeAll();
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
        ASSERT_TRUE(FrameSheets::shared().load("effects/VDRX_effects.plist"));

        root = Scene::create();
        Stage::shared().start(root);
        battle = Ptr<TestBattle>(new TestBattle(&calls));
        root->addChild(battle);
        Global::instance()->mainScene = battle.get();
        ui = Layer::create();
        root->addChild(ui, 1, 123456);
        battle->uiLayer = ui.get();
    }
    void TearDown() override {
        battle.reset();
        ui.reset();
        root.reset();
        AppFixture::TearDown();
        ArmatureLibrary::shared().removeAll();
        FrameSheets::shared().removeAll();
    }

    static void ticks(int n) {
        for (int i = 0; i < n; ++i)
            Stage::shared().tick();
    }
    static std::uint64_t frame() { return Stage::shared().tickCount(); }

    // The player's vehicle, parked in the battle with the given health.
    Ptr<MainCar> addVehicle(int nowBlood = 300, int maxBlood = 300) {
        settings().setInt("nowBlood", nowBlood);
        settings().setInt("blood", maxBlood);
        Ptr<MainCar> car = MainCar::create();
        car->setPosition(500, 155);
        battle->mainCar = car.get();
        return car;
    }

    Ptr<Scene> root;
    Ptr<TestBattle> battle;
    Ptr<Layer> ui;
    // The battle's calls in order, each tagged with its frame: "startWaveTimer@360".
    std::vector<std::string> calls;
};

} // namespace effects_test
