// Finished hit marks and muzzle flashes are handed out again: a reused one must look and behave as a
// newly built one on every frame of its life, and the battle must let go of them when it leaves.
#include "effects_fixture.h"
#include "node_look.h"

#include "player/effects/BattleEffects.h"
#include "player/effects/BulletEffect.h"
#include "player/effects/MainCarHurtEffect.h"

#include <cstdlib>
#include <vector>

namespace effects_test {
namespace {

using EffectReuse = EffectsTest;

// Most tests here run an effect to its end with ticks, create another and compare pointers to tell
// a reused node from a newly built one. The two replay tests record one look per frame of a first
// life, alter the parked node, then check the second life against the recording at the same age.
// FlashLook is that recording for a muzzle flash, adding bone and animation state to the node's
// own look. A parked node can be taken only after a further tick, so the order of ticks and
// creates matters throughout.
struct FlashLook {
    NodeLook node;
    std::vector<int> displays;
    std::vector<Vec2> bones;
    int frame = 0;
    bool complete = false;
};

// Bones are stored in getBones() order, so two snapshots compare index by index, and a differing
// bone count also makes them unequal.
FlashLook lookOf(BulletEffect& f) {
    FlashLook l{NodeLook::of(f), {}, {}, f.movements()->getCurrentFrame(), f.movements()->isComplete()};
    for (const Ptr<Bone>& b : f.getBones()) {
        l.displays.push_back(b->getDisplayIndex());
        l.bones.push_back(b->getPositionInArmature());
    }
    return l;
}

TEST_F(EffectReuse, AReusedHitMarkLivesTheLifeOfANewOne) {
    Ptr<MainCar> car = addVehicle();
    // Where a mark lands is random, so the same seed is set again before the create whose life is
    // compared with this one.
    srand48(11);
    Ptr<MainCarHurtEffect> first = MainCarHurtEffect::create();
    ASSERT_TRUE(first);
    std::vector<NodeLook> life;
    // The look is taken before the tick, so life[0] is the state straight after create. Twenty
    // entries mean the mark leaves its parent on the 20th tick.
    while (first->getParent()) {
        life.push_back(NodeLook::of(*first));
        ticks(1);
    }
    EXPECT_EQ(life.size(), 20u);
    // Parked on its last frame, it is handed out from the next one on.
    srand48(11);
    Ptr<MainCarHurtEffect> sameFrame = MainCarHurtEffect::create();
    EXPECT_NE(sameFrame.get(), first.get());
    ticks(1);
    spoil(*first);
    car->setPosition(500, 155); // the mark lands relative to the vehicle, which may have moved
    srand48(11);
    // sameFrame is still in the battle, one tick old, so first is the mark waiting to be taken.
    Ptr<MainCarHurtEffect> again = MainCarHurtEffect::create();
    ASSERT_EQ(again.get(), first.get()) << "the finished mark was not reused";
    EXPECT_EQ(again->getFrames(), 0);
    for (std::size_t age = 0; age < life.size(); ++age) {
        SCOPED_TRACE(age);
        expectSameLook(NodeLook::of(*again), life[age]);
        ticks(1);
    }
    EXPECT_EQ(again->getParent(), nullptr);
}

TEST_F(EffectReuse, AReusedMarkTakesItsPlaceAmongSiblingsAsANewOneWould) {
    Ptr<MainCar> car = addVehicle();
    Ptr<MainCarHurtEffect> old = MainCarHurtEffect::create();
    // Twenty ticks finish the mark and one more makes it available for reuse.
    ticks(21);
    ASSERT_EQ(old->getParent(), nullptr);
    // Same depth: the one added later draws later, whether it was reused or built.
    Ptr<MainCarHurtEffect> reused = MainCarHurtEffect::create();
    Ptr<MainCarHurtEffect> built = MainCarHurtEffect::create();
    ASSERT_EQ(reused.get(), old.get());
    ASSERT_NE(built.get(), old.get());
    ticks(1);
    EXPECT_LT(reused->getDrawOrder(), built->getDrawOrder());
    const auto& kids = battle->getChildren();
    // A node that is not a child gives kids.size(), so a missing reused mark fails the comparison
    // below.
    auto at = [&](Node* n) {
        for (std::size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == n) return i;
        return kids.size();
    };
    EXPECT_LT(at(reused.get()), at(built.get()));
}

TEST_F(EffectReuse, AReusedMuzzleFlashPlaysAsANewOneFromItsFirstFrame) {
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        Ptr<Node> owner = Node::create();
        owner->setPosition(200, 150);
        battle->addChild(owner, 330);
        Ptr<BulletEffect> first = BulletEffect::create(owner, 34, 20, kind);
        ASSERT_TRUE(first);
        std::vector<FlashLook> life;
        // The limit of 600 keeps a flash that never finishes from hanging the test; the assertion
        // after the loop then reports it.
        for (int i = 0; first->getParent() && i < 600; ++i) {
            life.push_back(lookOf(*first));
            owner->setPositionX(owner->getPositionX() + 3); // it keeps to a walking owner
            ticks(1);
        }
        ASSERT_EQ(first->getParent(), nullptr);
        ticks(1);
        spoil(*first);
        // Displays are recorded per bone, so each one is switched away here to show that reuse
        // restores it.
        for (const Ptr<Bone>& b : first->getBones())
            b->switchDisplay(-1, true);
        // The owner moved 3 points per recorded frame. It must start from 200 again, and move in
        // step below, or the replayed positions would not match.
        owner->setPosition(200, 150);
        Ptr<BulletEffect> again = BulletEffect::create(owner, 34, 20, kind);
        ASSERT_EQ(again.get(), first.get()) << "the finished flash was not reused";
        for (std::size_t age = 0; age < life.size(); ++age) {
            SCOPED_TRACE(age);
            const FlashLook now = lookOf(*again);
            expectSameLook(now.node, life[age].node);
            EXPECT_EQ(now.displays, life[age].displays);
            EXPECT_EQ(now.bones, life[age].bones);
            EXPECT_EQ(now.frame, life[age].frame);
            EXPECT_EQ(now.complete, life[age].complete);
            owner->setPositionX(owner->getPositionX() + 3);
            ticks(1);
        }
        EXPECT_EQ(again->getParent(), nullptr);
        owner->removeFromParent();
    }
}

TEST_F(EffectReuse, AFlashOfOneKindIsNeverReusedForAnother) {
    Ptr<Node> owner = Node::create();
    battle->addChild(owner, 330);
    Ptr<BulletEffect> first = BulletEffect::create(owner, 0, 0, 1);
    ticks(600);
    ASSERT_EQ(first->getParent(), nullptr);
    // Kinds 0 and 2 are asked for while the kind 1 flash is still parked; taking that one first
    // would make these two checks pass for nothing. Holding first also keeps a new node from
    // getting its address.
    EXPECT_NE(BulletEffect::create(owner, 0, 0, 0).get(), first.get());
    EXPECT_NE(BulletEffect::create(owner, 0, 0, 2).get(), first.get());
    EXPECT_EQ(BulletEffect::create(owner, 0, 0, 1).get(), first.get());
}

TEST_F(EffectReuse, APoolHoldsNoMoreThanItsCapAndOnlyNodesOffTheTree) {
    NodePool<Node> pool(2);
    Ptr<Node> inTree = Node::create();
    battle->addChild(inTree);
    // Neither a node that still has a parent nor a null pointer is kept, so the size stays 0.
    pool.park(inTree);
    pool.park(nullptr);
    EXPECT_EQ(pool.size(), 0u);
    std::vector<Ptr<Node>> nodes;
    for (int i = 0; i < 5; ++i) {
        nodes.push_back(Node::create());
        pool.park(nodes.back());
    }
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_FALSE(pool.take()) << "handed out in the frame it was parked";
    ticks(1);
    // With a cap of 2 and five nodes parked, the first two are kept and come out in the order they
    // went in. The last three were turned away and did not replace them.
    EXPECT_EQ(pool.take().get(), nodes[0].get());
    EXPECT_EQ(pool.take().get(), nodes[1].get());
    EXPECT_FALSE(pool.take());
}

TEST_F(EffectReuse, ALongFightParksNoMoreThanTheCap) {
    Ptr<MainCar> car = addVehicle();
    // Far more marks at once than the pool keeps, all finishing together.
    std::vector<Ptr<MainCarHurtEffect>> marks;
    for (int i = 0; i < 400; ++i)
        marks.push_back(MainCarHurtEffect::create());
    marks.clear();
    ticks(21);
    BattleEffects* kept = battle->effects();
    ASSERT_NE(kept, nullptr);
    // Without this check the cap test would also pass if nothing had been parked at all.
    EXPECT_GT(kept->hitMarks.size(), 0u);
    EXPECT_LE(kept->hitMarks.size(), kept->hitMarks.cap());
}

TEST_F(EffectReuse, LeavingTheBattleLetsGoOfEveryParkedEffect) {
    Ptr<MainCar> car = addVehicle();
    Ptr<Node> owner = Node::create();
    battle->addChild(owner, 330);
    // Only weak references are kept, so the test itself does not hold the effects alive and the
    // last two checks can see them destroyed.
    Weak<MainCarHurtEffect> mark = MainCarHurtEffect::create().get();
    Weak<BulletEffect> flash = BulletEffect::create(owner, 0, 0, 0).get();
    ticks(600);
    BattleEffects* kept = battle->effects();
    // Both effects must be parked first, otherwise the zero sizes after the battle leaves would
    // prove nothing.
    EXPECT_EQ(kept->hitMarks.size(), 1u);
    EXPECT_EQ(kept->muzzleFlashes[0].size(), 1u);
    battle->removeFromParent();
    ticks(1);
    EXPECT_EQ(kept->hitMarks.size(), 0u);
    EXPECT_EQ(kept->muzzleFlashes[0].size(), 0u);
    EXPECT_FALSE(mark.get());
    EXPECT_FALSE(flash.get());
}

} // namespace
} // namespace effects_test
