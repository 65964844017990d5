#pragma once
// A battle stand-in for the player's objects: a running root scene with a battle layer and a HUD
// layer, the HUD's health widgets, a recording audio back end and a PlayerBattleLink whose hooks
// record what the vehicle and the bars ask of the battle.
#include "app_fixture.h"

#include "kestrel/audio.h"
#include "kestrel/node.h"
#include "kestrel/particles.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"
#include "kestrel/ui_widgets.h"
#include "player/vehicle/MainCar.h"
#include "player/vehicle/PlayerBattleLink.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PlayerFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        audio = recordSounds();
        srand48(7);

        root = kestrel::Scene::create();
        kestrel::Stage::shared().runWithScene(root);
        battleLayer = kestrel::Layer::create();
        root->addChild(battleLayer);
        uiLayer = kestrel::Layer::create();
        root->addChild(uiLayer, 1);
        bloodBar = kestrel::ui::ProgressBar::create("mainScene/main_UI_2.png");
        bloodAtlas = kestrel::ui::DigitLabel::create("0", "mainScene/main_UI_num2.png", 14, 20);
        maxBloodAtlas = kestrel::ui::DigitLabel::create("0", "gun/gun_num1.png", 13, 16);
        uiLayer->addChild(bloodBar, 10003);
        uiLayer->addChild(bloodAtlas, 10002);
        uiLayer->addChild(maxBloodAtlas, 10002);

        link.scene = battleLayer.get();
        link.uiLayer = uiLayer.get();
        link.bloodBar = bloodBar;
        link.bloodAtlas = bloodAtlas;
        link.maxBloodAtlas = maxBloodAtlas;
        link.addHongSpr = [this](bool on) { hong.push_back(on); };
        link.scheduleTurret = [this](int turret, bool on) { turrets.emplace_back(turret, on); };
        link.setWFlash = [this](kestrel::Sprite* flash) { wFlash = flash; };
        link.createLaser = [this](kestrel::Vec2 at) { lasers.push_back(at); };
        link.spawnPendingWave = [this] { ++pendingWaves; };
        link.showRevive = [this] {
            ++revivesShown;
            reviveFrame = kestrel::Stage::shared().getTotalFrames();
        };
        link.explodeBoss = [this](kestrel::Node* parent, kestrel::Vec2 at) {
            blasts.push_back({parent, at, kestrel::Stage::shared().getTotalFrames()});
        };
    }
    void TearDown() override { AppFixture::TearDown(); }

    // A vehicle with the given saved health and part levels.
    kestrel::Ptr<MainCar> makeCar(int nowBlood, int maxBlood, int w = 1, int h = 1, int l = 1) {
        auto& st = settings();
        st.setInt("nowBlood", nowBlood);
        st.setInt("blood", maxBlood);
        st.setInt("W_level", w);
        st.setInt("H_level", h);
        st.setInt("L_level", l);
        return MainCar::create(link);
    }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            kestrel::Stage::shared().tick();
    }
    int smokeCount(const MainCar& car) const {
        int n = 0;
        for (const auto& s : car.smoke)
            n += s ? 1 : 0;
        return n;
    }
    // Plays of a sound effect, by its asset name.
    int played(const std::string& sound) const {
        int n = 0;
        for (const std::string& name : audio->playedEffects())
            if (name.size() >= sound.size() &&
                name.compare(name.size() - sound.size(), sound.size(), sound) == 0)
                ++n;
        return n;
    }

    struct Blast {
        kestrel::Node* parent;
        kestrel::Vec2 at;
        std::uint64_t frame;
    };

    kestrel::RecordingAudio* audio = nullptr;
    kestrel::Ptr<kestrel::Scene> root;
    kestrel::Ptr<kestrel::Layer> battleLayer, uiLayer;
    kestrel::Ptr<kestrel::ui::ProgressBar> bloodBar;
    kestrel::Ptr<kestrel::ui::DigitLabel> bloodAtlas, maxBloodAtlas;
    PlayerBattleLink link;

    std::vector<bool> hong;
    std::vector<std::pair<int, bool>> turrets;
    kestrel::Sprite* wFlash = nullptr;
    std::vector<kestrel::Vec2> lasers;
    int pendingWaves = 0;
    int revivesShown = 0;
    std::uint64_t reviveFrame = 0;
    std::vector<Blast> blasts;
};
