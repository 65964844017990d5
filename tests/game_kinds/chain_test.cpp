// The chain truck: it stops without firing, its chain slows the battle once it holds, and its death
// speeds the battle up again only when its chain held: a truck killed before that leaves the pace alone.
#include "kinds_fixture.h"

#include "enemies/Enemy_New4_Animation.h"
#include "kestrel/texture.h"

#include <array>

using namespace kestrel;

namespace {

class ChainTruck : public KindsFixture {
protected:
    // The chapter's wave-timer limits as the battle holds them now.
    std::vector<int> limits() const {
        std::vector<int> v;
        const int pass = scene_->passIndex;
        for (int i = 0; i < 19; ++i)
            v.push_back(scene_->addEnemyAllFrame[static_cast<std::size_t>((pass - 1) * 19 + i)]);
        return v;
    }
    static std::vector<int> times(std::vector<int> v, int mul, int div) {
        for (int& x : v)
            x = x * mul / div;
        return v;
    }
    bool slowing() const { return scene_->hasTimer("updateSlow"); }
    bool speedingUp() const { return scene_->hasTimer("updateFast"); }
    // A truck that reaches its line (420, as the level script places it) on its first step.
    Ptr<Enemy_New4_Animation> truckAtItsLine() {
        Ptr<Enemy_New4_Animation> t = spawn<Enemy_New4_Animation>(430, 420, 175);
        EXPECT_TRUE(t);
        return t;
    }
    static constexpr int kChainFlight = 48; // four pictures of 0.2 s

    void killBeforeTheHold(bool chainFlying) {
        parkedBattle();
        const std::vector<int> before = limits();
        Ptr<Enemy_New4_Animation> t =
            chainFlying ? truckAtItsLine() : spawn<Enemy_New4_Animation>(-100, 420, 175);
        ticks(chainFlying ? 11 : 5);
        ASSERT_EQ(t->chain.get() != nullptr, chainFlying);
        kill(*t);
        EXPECT_FALSE(speedingUp());
        // The hold never comes, also after the truck has been cleared away.
        t.reset();
        ticks(kChainFlight + 200);
        EXPECT_FALSE(slowing());
        EXPECT_FALSE(speedingUp());
        EXPECT_EQ(limits(), before);
        EXPECT_FLOAT_EQ(scene_->bgSpeed, 1.0f);
    }
};

} // namespace

TEST_F(ChainTruck, ItStopsAtItsLineNeverFiresAndItsChainHoldsAfterFourPictures) {
    parkedBattle();
    const std::vector<int> before = limits();
    Ptr<Enemy_New4_Animation> t = truckAtItsLine();
    ticks(1);
    EXPECT_EQ(t->state, enemy_entering);
    EXPECT_FALSE(t->hasTimer(Enemy_HumanArmature::kMoveKey));
    EXPECT_FALSE(t->hasTimer(Enemy_HumanArmature::kAttackKey));
    Sprite* chain = t->chain.get();
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->getParent(), t.get());
    EXPECT_EQ(chain->getPosition(), Vec2(170, -16));
    EXPECT_EQ(chain->getScaleX(), 0.5f);
    EXPECT_EQ(chain->zOrder(), -1);
    EXPECT_FALSE(t->warnSprite);
    EXPECT_FALSE(slowing());

    ticks(kChainFlight - 2);
    EXPECT_FALSE(t->chainHeld);
    EXPECT_FALSE(slowing());
    ticks(3);
    EXPECT_TRUE(t->chainHeld);
    EXPECT_TRUE(slowing());
    EXPECT_EQ(limits(), times(before, 1, 2)); // the waves come at half the limits
    EXPECT_TRUE(t->warnSprite);
    ASSERT_TRUE(chain->frame());
    EXPECT_EQ(chain->frame()->name, "lianzi_4.png");
    // The field slows to 2.5 times its pace, and stays so.
    ticks(120);
    EXPECT_FLOAT_EQ(scene_->bgSpeed, 2.5f);
    // It never fires.
    const int health = vehicle().nowBlood;
    ticks(600);
    EXPECT_EQ(vehicle().nowBlood, health);
    EXPECT_EQ(t->state, enemy_entering);

    kill(*t);
    EXPECT_TRUE(speedingUp());
    EXPECT_FALSE(slowing());
    EXPECT_EQ(limits(), before);
    ticks(120);
    EXPECT_FLOAT_EQ(scene_->bgSpeed, 1.0f);
}

// Killed on the way in (no chain yet) or with the chain still flying: speeding up a battle that was
// never slowed would double the wave limits for the rest of the stage.
TEST_F(ChainTruck, KilledOnTheWayInItLeavesThePaceAlone) { killBeforeTheHold(false); }

TEST_F(ChainTruck, KilledWithItsChainStillFlyingTheChainNeverHolds) { killBeforeTheHold(true); }

TEST_F(ChainTruck, ADeadTrucksChainRaisesNoWarning) {
    parkedBattle();
    Ptr<Enemy_New4_Animation> t = truckAtItsLine();
    ticks(11);
    kill(*t);
    ticks(kChainFlight);
    EXPECT_FALSE(t->warnSprite);
}
