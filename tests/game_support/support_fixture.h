#pragma once
// A battle stand-in for the support weapons: a running root scene with a battle layer, the weapons'
// sprite sheet, a recording audio back end, stand-in enemies in a list of our own, and a
// SupportBattleLink whose hooks record what the weapons ask of the battle.
#include "app_fixture.h"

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
    std::vector<kestrel::Rect> getBoundingBox() override { return {}; }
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
        ASSERT_TRUE(kestrel::SpriteFrameCache::shared().addSpriteFramesWithFile(kSupportSheet));

        root = kestrel::Scene::create();
        kestrel::Stage::shared().runWithScene(root);
        battleLayer = kestrel::Layer::create();
        root->addChild(battleLayer);

        link.scene = battleLayer.get();
        link.enemies = [this] { return &enemies; };
        link.collisionWithBomb = [this](kestrel::Rect r, int damage) {
            bombs.push_back({r, damage, now()});
            if (onBomb) onBomb(r, damage);
        };
        link.enemyHurtOfZDJ = [this] {
            strikes.push_back(now());
            if (onStrike) onStrike();
        };
        link.isWudi = [this] { return wudi; };
        link.setWudi = [this](bool on) {
            wudi = on;
            wudiCalls.push_back(on);
        };
        link.victoryStarted = [this] { return victory; };
        link.setBombReady = [this] { bombReadyFrames.push_back(now()); };
    }
    void TearDown() override {
        enemies.clear();
        battleLayer.reset();
        root.reset();
        kestrel::SpriteFrameCache::shared().removeAll();
        AppFixture::TearDown();
    }

    static std::uint64_t now() { return kestrel::Stage::shared().getTotalFrames(); }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            kestrel::Stage::shared().tick();
    }
    // A stand-in enemy on the battle layer and in the battle's list.
    StandInEnemy* addEnemy(kestrel::Vec2 at, float height, int maxHealth) {
        kestrel::Ptr<StandInEnemy> e = StandInEnemy::create(at, height, maxHealth);
        battleLayer->addChild(e);
        enemies.append(e);
        return e.get();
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
        for (const std::string& name : audio->playedEffects())
            if (name.find(sound) != std::string::npos) ++n;
        return n;
    }

    struct Bomb {
        kestrel::Rect rect;
        int damage;
        std::uint64_t frame;
    };

    kestrel::RecordingAudio* audio = nullptr;
    kestrel::Ptr<kestrel::Scene> root;
    kestrel::Ptr<kestrel::Layer> battleLayer;
    kestrel::RefList<Enemy_Armature> enemies;
    SupportBattleLink link;

    std::vector<Bomb> bombs;
    std::function<void(kestrel::Rect, int)> onBomb;
    std::vector<std::uint64_t> strikes;
    std::function<void()> onStrike;
    bool wudi = false;
    std::vector<bool> wudiCalls;
    bool victory = false;
    std::vector<std::uint64_t> bombReadyFrames;
};
