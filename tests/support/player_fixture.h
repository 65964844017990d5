#pragma once
// A battle stand-in for the player's objects: a running root scene with a fake battle (the battle
// layer, recording what the vehicle and the bars ask of the battle) in the game context, a HUD layer
// and a recording audio back end.
#include "app_fixture.h"
#include "fake_battle.h"

#include "app/Global.h"
#include "kestrel/audio.h"
#include "kestrel/node.h"
#include "kestrel/particles.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"
#include "kestrel/ui_widgets.h"
#include "player/vehicle/MainCar.h"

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
        kestrel::Stage::shared().start(root);
        battle = FakeBattle::create();
        battleLayer = battle;
        root->addChild(battleLayer);
        uiLayer = kestrel::Layer::create();
        root->addChild(uiLayer, 1);
        battle->hud = uiLayer.get();
        Global::instance()->mainScene = battle.get();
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
        return MainCar::create();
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
        for (const std::string& name : audio->playedSounds())
            if (name.size() >= sound.size() &&
                name.compare(name.size() - sound.size(), sound.size(), sound) == 0)
                ++n;
        return n;
    }

    kestrel::RecordingAudio* audio = nullptr;
    kestrel::Ptr<kestrel::Scene> root;
    kestrel::Ptr<FakeBattle> battle;
    kestrel::Ptr<kestrel::Layer> battleLayer, uiLayer;
};
