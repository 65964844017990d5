// The chain that drains the vehicle, the laser trooper's beam and the chain-truck boss's flame.
#include "kestrel/files.h"
#include "projectile_fixture.h"

#include "player/projectiles/BossFireEffect.h"
#include "player/projectiles/Laser.h"
#include "player/projectiles/LianZi.h"

using namespace kestrel;

class Chain : public ProjectileFixture {
protected:
    // Frames until the chain has taken hold (limit + 1 if it never does).
    int framesUntilHold(LianZi* chain, int limit) {
        for (int f = 1; f <= limit; ++f) {
            tick();
            if (chain->holding) return f;
        }
        return limit + 1;
    }
};

TEST_F(Chain, TakesHoldAfterItsFramesAndStartsTheDrain) {
    int calls = 0;
    Ptr<LianZi> chain = LianZi::create({420, 250});
    ASSERT_TRUE(chain);
    chain->onTookHold = [&calls] { ++calls; };
    EXPECT_EQ(chain->getParent(), battle.get());
    EXPECT_EQ(chain->zOrder(), 231);
    EXPECT_EQ(chain->getPosition(), Vec2(420, 250));
    EXPECT_FLOAT_EQ(chain->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(chain->getScaleY(), 1);
    EXPECT_TRUE(battle->bossMissiles.contains(chain.get()));

    // Four frames of 0.2 s: 48 frames.
    int f = framesUntilHold(chain.get(), 100);
    EXPECT_GE(f, 48);
    EXPECT_LE(f, 49);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(chain->getPictureName(), "lianzi_4.png");
    EXPECT_TRUE(battle->hasTimer("updateSlow"));
    EXPECT_TRUE(battle->hasTimer("mainCarHurt"));
    EXPECT_EQ(lost(), 0);

    // 2 damage every 1/30 s: thirty calls a second, each taking 2 health from the vehicle's 1000.
    tick(60);
    EXPECT_EQ(lost(), 60);
    EXPECT_GT(battle->bgSpeed, 1.0f);
    EXPECT_EQ(calls, 1);
    tick(120);
    EXPECT_EQ(chain->getPictureName(), "lianzi_4.png");
}

TEST_F(Chain, AnInvincibleVehicleLosesNothingWhileHeld) {
    car->isWudi = true;
    Ptr<LianZi> chain = LianZi::create({420, 250});
    ASSERT_TRUE(chain);
    ASSERT_LE(framesUntilHold(chain.get(), 100), 100);
    tick(120);
    EXPECT_EQ(lost(), 0);
}

TEST_F(Chain, ShotDownBeforeItHoldsItStartsNothing) {
    int calls = 0;
    Ptr<LianZi> chain = LianZi::create({420, 250});
    ASSERT_TRUE(chain);
    chain->onTookHold = [&calls] { ++calls; };
    tick(20);
    EXPECT_TRUE(chain->collisionWithBullet(150));
    tick(120);
    EXPECT_FALSE(chain->holding);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(battle->hasTimer("updateSlow"));
    EXPECT_FALSE(battle->hasTimer("mainCarHurt"));
    EXPECT_EQ(lost(), 0);
}

class Beam : public ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        owner = Node::create();
        owner->setPosition(150, 200);
        battle->addChild(owner, 300);
    }
    Ptr<Node> owner;
};

TEST_F(Beam, WaitsHiddenAtRestOnItsOwner) {
    Ptr<Laser> laser = Laser::create({56, 31});
    ASSERT_TRUE(laser);
    EXPECT_EQ(laser->getParent(), nullptr);
    EXPECT_FALSE(laser->isVisible());
    EXPECT_EQ(laser->getPosition(), Vec2(56, 31));
    EXPECT_EQ(laser->getPictureName(), "npc18_5.png");
    EXPECT_EQ(laser->vehicle.get(), car.get());
    EXPECT_TRUE(battle->bossMissiles.empty());
}

TEST_F(Beam, ChargesThenHitsAndShakesTheVehicleThenRests) {
    Ptr<Laser> laser = Laser::create({56, 31});
    ASSERT_TRUE(laser);
    owner->addChild(laser, 999);
    laser->_start();
    EXPECT_TRUE(laser->isVisible());
    tick(30);
    // Halfway through the one-second charge.
    EXPECT_NEAR(laser->getScale(), 1.5f, 0.02f);
    EXPECT_EQ(lost(), 0);
    int f = 30;
    while (lost() == 0 && f < 100) {
        tick();
        ++f;
    }
    EXPECT_GE(f, 60);
    EXPECT_LE(f, 61);
    EXPECT_EQ(lost(), afterArmour(40));
    EXPECT_EQ(laser->getPosition(), Vec2(36, 33));
    EXPECT_EQ(laser->pivot(), Vec2(0, 0.5f));
    EXPECT_FLOAT_EQ(laser->getScale(), 1);
    EXPECT_TRUE(laser->isVisible());
    // The vehicle shakes for 0.2 s and ends where it stood.
    bool moved = false;
    for (int i = 0; i < 12; ++i) {
        tick();
        moved = moved || car->getPosition() != Vec2(500, 155);
    }
    EXPECT_TRUE(moved);
    tick(2);
    EXPECT_EQ(car->getPosition(), Vec2(500, 155));
    // The beam's three frames (0.6 s), then back to rest, hidden, showing its resting picture.
    tick(30);
    EXPECT_FALSE(laser->isVisible());
    EXPECT_EQ(laser->getPosition(), Vec2(56, 31));
    EXPECT_EQ(laser->pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(laser->getPictureName(), "npc18_5.png");
    EXPECT_EQ(lost(), afterArmour(40));
    // And again.
    laser->_start();
    tick(100);
    EXPECT_EQ(car->nowBlood, 1000 - 2 * afterArmour(40));
}

TEST(BossFlame, LoopsStretchedAndHurtsNobody) {
    // Needs no battle: the boss owns it. Run alone (ctest runs each test by itself), nothing else
    // has pointed the files at the assets yet.
    kestrel::files::setSearchRoots({TRAVUN_GENERATED_ASSETS_DIR, TRAVUN_ASSETS_DIR});
    ASSERT_TRUE(FrameSheets::shared().load(kProjectileSheet));
    Ptr<BossFireEffect> fire = BossFireEffect::create({250, 12});
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->getPosition(), Vec2(250, 12));
    EXPECT_FLOAT_EQ(fire->getScaleX(), 2);
    EXPECT_FLOAT_EQ(fire->getScaleY(), 0.8f);
    EXPECT_EQ(fire->getPictureName(), "boss24_fireEffect_1.png");
    EXPECT_EQ(fire->actionCount(), 1u);
    FrameSheets::shared().unload(kProjectileSheet);
}

class Flame : public ProjectileFixture {};

TEST_F(Flame, KeepsLoopingOnItsOwner) {
    Ptr<BossFireEffect> fire = BossFireEffect::create({250, 12});
    ASSERT_TRUE(fire);
    Ptr<Node> boss = Node::create();
    battle->addChild(boss);
    boss->addChild(fire);
    std::string seen;
    int changes = 0;
    for (int i = 0; i < 120; ++i) {
        tick();
        if (fire->getPictureName() != seen) ++changes;
        seen = fire->getPictureName();
    }
    // Eight frames at 0.1 s, looping: twenty changes in two seconds.
    EXPECT_GE(changes, 19);
    EXPECT_EQ(lost(), 0);
    EXPECT_TRUE(battle->bossMissiles.empty());
}
