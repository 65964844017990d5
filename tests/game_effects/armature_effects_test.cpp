// The skeletal-animation effects: where they appear and that each leaves on its movement's end.
#include "effects_fixture.h"

#include "player/effects/BulletEffect.h"
#include "player/effects/Explode.h"
#include "player/effects/ExplodeBoss.h"
#include "player/effects/GunEffect.h"

#include <functional>

namespace effects_test {
namespace {

// Stands in for an enemy: what the explosion reads of it and the one call it makes.
class FakeEnemy : public Node {
public:
    // Decides whether the explosion also sets off a chain blast in the battle.
    bool explodeOnDeath = true;
    int removed = 0;
    std::uint64_t removedOnFrame = 0;
    // Notes the frame before leaving the parent, so a test can check that the enemy went on the
    // same tick as the explosion, and counts the calls, since a second one would not show in the
    // tree.
    void removeSelf() {
        ++removed;
        removedOnFrame = Stage::shared().tickCount();
        removeFromParent();
    }
};

class ArmatureEffects : public EffectsTest {
protected:
    // The returned pointer keeps the enemy alive for the test after it has left the battle, so its
    // counters and opacity can still be read.
    Ptr<FakeEnemy> addEnemy(Vec2 at, Size size, int z) {
        Ptr<FakeEnemy> e(new FakeEnemy());
        e->setPosition(at);
        e->setSize(size);
        battle->addChild(e, z);
        return e;
    }
    // Ticks until the effect has left its parent; every frame it is there exactly while its movement
    // has not completed. Returns the frames it took (0 when it never left).
    static int framesUntilRemoved(Armature* effect, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            ticks(1);
            // The effect is read after it has left its parent, so the caller must hold its own Ptr
            // to it during this call.
            bool gone = effect->getParent() == nullptr;
            // Compares both ways: an effect that leaves early fails here, and so does one that
            // lingers after its movement has ended.
            EXPECT_EQ(gone, effect->movements()->isComplete()) << "frame " << i;
            if (gone) return i;
        }
        return 0;
    }
};

TEST_F(ArmatureEffects, EveryEffectLeavesExactlyWhenItsMovementCompletes) {
    Ptr<MainCar> car = addVehicle();
    Ptr<FakeEnemy> enemy = addEnemy({300, 150}, {60, 90}, 40);
    struct Case {
        const char* name;
        // Makes the effect only when its turn comes; if all were made up front, the ticks spent on
        // one case would play the others too.
        std::function<Ptr<Armature>()> make;
        int movement;
    };
    const Case cases[] = {
        {"gun hit",
         [&] {
             // GunEffect does not attach itself, so the case adds it to the battle; the boss blast
             // and the flashes find their own parent.
             Ptr<GunEffect> g = GunEffect::create(0);
             battle->addChild(g);
             return Ptr<Armature>(g);
         },
         0},
        {"gun miss",
         [&] {
             Ptr<GunEffect> g = GunEffect::create(1);
             battle->addChild(g);
             return Ptr<Armature>(g);
         },
         1},
        {"boss blast",
         [&] {
             return Ptr<Armature>(ExplodeBoss::create(battle, {10, 20}));
         },
         0},
        {"enemy flash 0", [&] { return Ptr<Armature>(BulletEffect::create(enemy, 5, 6, 0)); }, 0},
        {"enemy flash 1", [&] { return Ptr<Armature>(BulletEffect::create(enemy, 5, 6, 1)); }, 1},
        {"enemy flash 2", [&] { return Ptr<Armature>(BulletEffect::create(enemy, 5, 6, 2)); }, 2},
        {"turret flash 0", [&] { return Ptr<Armature>(BulletEffect::create(car, -29, 64, 0, 0)); }, 0},
        {"turret flash 1", [&] { return Ptr<Armature>(BulletEffect::create(car, -29, 64, 1, 0)); }, 1},
        {"turret flash 2", [&] { return Ptr<Armature>(BulletEffect::create(car, -105, 35, 2, 0)); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<Armature> effect = c.make();
        ASSERT_TRUE(effect);
        ASSERT_NE(effect->getParent(), nullptr);
        EXPECT_EQ(effect->movements()->getCurrentMovementIndex(), c.movement);
        // More than one frame shows that a movement really played. An effect without its animation
        // leaves on the first tick, and 0 means it never left.
        EXPECT_GT(framesUntilRemoved(effect), 1);
    }
}

TEST_F(ArmatureEffects, GunEffectIsScaledByKindAndLeftToTheCaller) {
    Ptr<GunEffect> hit = GunEffect::create(0);
    Ptr<GunEffect> miss = GunEffect::create(1);
    EXPECT_FLOAT_EQ(hit->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(miss->getScale(), 0.4f);
    EXPECT_EQ(hit->zOrder(), 99999);
    EXPECT_EQ(hit->getParent(), nullptr);
}

TEST_F(ArmatureEffects, ExplosionSitsOnTheEnemyFadesItAndRemovesItAtTheEnd) {
    Ptr<FakeEnemy> enemy = addEnemy({100, 200}, {60, 90}, 77);
    // Keeps the chain blast out of this test, so the battle's list must still be empty at the end.
    enemy->explodeOnDeath = false;
    Ptr<Explode> boom = Explode::create(enemy.get());
    ASSERT_TRUE(boom);
    EXPECT_EQ(boom->getParent(), battle.get());
    // The middle of the enemy: 100 + 60 / 2 = 130 and 200 + 90 / 2 = 245.
    EXPECT_EQ(boom->getPosition(), Vec2(130, 245));
    EXPECT_EQ(boom->zOrder(), 77);

    int took = framesUntilRemoved(boom);
    ASSERT_GT(took, 0);
    EXPECT_EQ(enemy->removed, 1);
    EXPECT_EQ(enemy->removedOnFrame, frame()); // on the very frame the explosion ends
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_LT(enemy->getOpacity(), 255); // fading while the explosion played
    EXPECT_TRUE(battle->blasts.empty());
}

TEST_F(ArmatureEffects, ChainBlastGoesOffAfterATenthOfASecondOnlyForEnemiesThatExplode) {
    for (bool explodes : {true, false}) {
        SCOPED_TRACE(explodes);
        // Both rounds share one battle, so the blast of the first must not be taken for one of the
        // second.
        battle->blasts.clear();
        Ptr<FakeEnemy> enemy = addEnemy({300, 150}, {40, 50}, 10);
        enemy->explodeOnDeath = explodes;
        Ptr<Explode> boom = Explode::create(enemy.get());
        std::uint64_t created = frame();
        ticks(5);
        EXPECT_TRUE(battle->blasts.empty());
        // 35 ticks in all, well past the sixth, so a blast that should not happen would have shown
        // by now.
        ticks(30);
        if (!explodes) {
            EXPECT_TRUE(battle->blasts.empty());
            continue;
        }
        ASSERT_EQ(battle->blasts.size(), 1u);
        // A tenth of a second is 6 frames at 60 a second; the five ticks above stop just short of
        // it.
        EXPECT_EQ(battle->blasts[0].frame, created + 6);
        // The enemy's middle is (300 + 20, 150 + 25) = (320, 175), and the blast area starts 100
        // below that on each axis, at (220, 75).
        EXPECT_EQ(battle->blasts[0].rect, Rect(320 - 100, 175 - 100, 235, 197));
        EXPECT_EQ(battle->blasts[0].damage, 11);
    }
}

TEST_F(ArmatureEffects, EnemyFlashFollowsItsOwner) {
    Ptr<FakeEnemy> enemy = addEnemy({300, 150}, {40, 50}, 42);
    Ptr<BulletEffect> flash = BulletEffect::create(enemy, 12, 30, 1);
    EXPECT_EQ(flash->getParent(), battle.get());
    EXPECT_EQ(flash->zOrder(), 42);
    // The owner's position plus the offset given to create: 300 + 12 and 150 + 30.
    EXPECT_EQ(flash->getPosition(), Vec2(312, 180));
    EXPECT_FLOAT_EQ(flash->getScaleX(), 0.3f);
    EXPECT_FLOAT_EQ(flash->getScaleY(), 0.5f);
    EXPECT_EQ(flash->pivot(), Vec2(0, 0.5f));
    enemy->setPosition(280, 160);
    ticks(1);
    // The flash hangs on the battle, not on the enemy, so it has to copy the move itself within
    // one tick: 280 + 12 and 160 + 30.
    EXPECT_EQ(flash->getPosition(), Vec2(292, 190));
    // An owner that has gone leaves the flash where it was, to finish on its own.
    enemy->removeFromParent();
    // Drops the test's own reference as well, so the flash cannot rely on the enemy still being
    // there when it next updates.
    enemy.reset();
    ticks(1);
    EXPECT_EQ(flash->getPosition(), Vec2(292, 190));
    EXPECT_GT(framesUntilRemoved(flash), 0);
}

TEST_F(ArmatureEffects, TurretFlashRidesOnTheVehicle) {
    Ptr<MainCar> car = addVehicle();
    struct Case {
        int kind;
        float sx, sy;
        Vec2 anchor;
    };
    // Taken from the animation itself: kinds 0 and 2 keep its pivot, and only kind 1 moves it to
    // the middle of the left edge.
    const Vec2 origin = Armature::create("VDRX_Effect_BulletEffect1_Animation")->pivot();
    for (const Case& c : {Case{0, 1, 1, origin}, Case{1, 1, 0.6f, {0, 0.5f}}, Case{2, 0.8f, 1, origin}}) {
        SCOPED_TRACE(c.kind);
        Ptr<BulletEffect> flash = BulletEffect::create(car, -29, 64, c.kind, 0);
        EXPECT_EQ(flash->getParent(), car.get());
        EXPECT_EQ(flash->zOrder(), 999);
        // As a child of the vehicle the flash keeps the bare offset as its position and moves
        // along without any following.
        EXPECT_EQ(flash->getPosition(), Vec2(-29, 64));
        EXPECT_FLOAT_EQ(flash->getRotation(), 180);
        EXPECT_FLOAT_EQ(flash->getScaleX(), c.sx);
        EXPECT_FLOAT_EQ(flash->getScaleY(), c.sy);
        EXPECT_EQ(flash->pivot(), c.anchor);
    }
}

TEST_F(ArmatureEffects, WithoutTheirAnimationEffectsStillGo) {
    // From here on the effects find no animation, so no movement end can ever come to remove them.
    ArmatureLibrary::shared().removeAll();
    Ptr<GunEffect> hit = GunEffect::create(0);
    battle->addChild(hit);
    Ptr<FakeEnemy> enemy = addEnemy({300, 150}, {40, 50}, 10);
    Ptr<Explode> boom = Explode::create(enemy.get());
    // A movement the file lacks is no better than no file.
    ArmatureLibrary::shared().addEntry("VDRX_Player_GunEffect_Animation0.png",
                                       "VDRX_Player_GunEffect_Animation0.plist",
                                       "VDRX_Player_GunEffect_Animation.ExportJson");
    // Created only after the entry is back, so the file is known and only movement 7 is missing,
    // unlike the two effects above, which had no file at all.
    Ptr<GunEffect> odd = GunEffect::create(7);
    battle->addChild(odd);
    ticks(1);
    EXPECT_EQ(hit->getParent(), nullptr);
    EXPECT_EQ(boom->getParent(), nullptr);
    EXPECT_EQ(odd->getParent(), nullptr);
    // The explosion is what takes the enemy out of the battle, so it must do so even with nothing
    // to play; otherwise the dead enemy would stay.
    EXPECT_EQ(enemy->removed, 1);
}

// Without a parent or owner, create returns null instead of an effect that hangs nowhere, so
// callers have to expect an empty pointer.
TEST_F(ArmatureEffects, NothingToHangOnGivesNoEffect) {
    EXPECT_FALSE(ExplodeBoss::create(nullptr, {0, 0}));
    EXPECT_FALSE(BulletEffect::create(nullptr, 0, 0, 0));
    EXPECT_FALSE(BulletEffect::create(nullptr, 0, 0, 0, 0));
    EXPECT_FALSE(Explode::create(static_cast<Node*>(nullptr), true, {}));
}

} // namespace
} // namespace effects_test
