#pragma once
// A battle stand-in for the support weapons: a running root scene with a battle layer, the weapons'
// sprite sheet, a recording audio back end, stand-in enemies in its list, and a fake battle behind the
// battle link, in the game context, that records what the weapons ask of the battle.
#include "app_fixture.h"
#include "fake_battle.h"

#include "enemies/Enemy_Armature.h"
#include "kestrel/audio.h"
#include "kestrel/node.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"
#include "player/support/CarLaser.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// An enemy with the real base and no behaviour of its own: it records its deaths and may run a
// callback when it dies.
class StandInEnemy : public Enemy_Armature {
public:
    static kestrel::Ptr<StandInEnemy> create(kestrel::Vec2 at, float height, int maxHealth) {
        kestrel::Ptr<StandInEnemy> e(new StandInEnemy());
        e->setPosition(at);
        e->bodyWidth = 40;
        e->bodyHeight = height;
        e->maxBlood = maxHealth;
        return e;
    }
    void move(float) override {}
    void setState(enemy_state s) override {
        state = s;
        if (s != enemy_dead) return;
        ++deaths;
        if (onDeath) onDeath();
    }
    const std::vector<kestrel::Rect>& getBoundingBox() override {
        static const std::vector<kestrel::Rect> none;
        return none;
    }
    kestrel::Rect getDeadlyBoundingBox() const override { return {}; }
    kestrel::Vec2 getDeadlyPosition() const override { return {}; }

    int deaths = 0;
    std::function<void()> onDeath;

private:
    StandInEnemy() : Enemy_Armature("support-test-enemy") {}
};

class SupportFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        audio = recordSounds();
        srand48(11);
        ASSERT_TRUE(kestrel::FrameSheets::shared().load(kSupportSheet));

        root = kestrel::Scene::create();
        kestrel::Stage::shared().start(root);
        battle = FakeBattle::create();
        battleLayer = battle;
        root->addChild(battleLayer);
        link = battle->handle();
        Global::instance()->mainScene = battle.get();
    }
    void TearDown() override {
        battle->enemies.clear();
        battleLayer.reset();
        root.reset();
        kestrel::FrameSheets::shared().removeAll();
        AppFixture::TearDown();
    }

    static std::uint64_t now() { return kestrel::Stage::shared().tickCount(); }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            kestrel::Stage::shared().tick();
    }
    // A stand-in enemy; it joins the battle layer and the battle's list by itself.
    StandInEnemy* addEnemy(kestrel::Vec2 at, float height, int maxHealth) {
        return StandInEnemy::create(at, height, maxHealth).get();
    }
    // The battle layer's children of a class, in the order they were added.
    std::vector<kestrel::Node*> childrenOf(const std::string& cls) const {
        std::vector<kestrel::Node*> out;
        for (const auto& c : battleLayer->getChildren())
            if (c->className() == cls) out.push_back(c.get());
        return out;
    }
    kestrel::Node* childOf(const std::string& cls) const {
        auto all = childrenOf(cls);
        return all.empty() ? nullptr : all.front();
    }
    int played(const std::string& sound) const {
        int n = 0;
        for (const std::string& name : audio->playedSounds())
            if (name.find(sound) != std::string::npos) ++n;
        return n;
    }

    kestrel::RecordingAudio* audio = nullptr;
    kestrel::Ptr<kestrel::Scene> root;
    kestrel::Ptr<FakeBattle> battle;
    kestrel::Ptr<kestrel::Layer> battleLayer;
    BattleHandle link;
};
