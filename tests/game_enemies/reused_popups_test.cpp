// Damage numbers and kill coins are handed out again once finished: a reused one looks, moves, pays
// and leaves exactly as a newly built one.
#include "enemy_fixture.h"
#include "node_look.h"

#include "enemies/FlyingCoin.h"
#include "kestrel/ui_widgets.h"
#include "player/effects/BattleEffects.h"

#include <cstdlib>
#include <vector>

using namespace kestrel;

namespace {
constexpr Vec2 kAt{100, 150};

// Looks at direct children and returns plain pointers; a caller that keeps one across ticks needs
// its own Ptr or Weak.
std::vector<ui::DigitLabel*> numbersOn(const Node& n) {
    std::vector<ui::DigitLabel*> found;
    for (const auto& c : n.getChildren())
        if (auto* l = dynamic_cast<ui::DigitLabel*>(c.get())) found.push_back(l);
    return found;
}
} // namespace

using ReusedPopUps = EnemyFixture;

// The first number's whole life is recorded frame by frame, then the reused one is held against
// that record, age by age.
TEST_F(ReusedPopUps, AReusedDamageNumberShowsItsOwnDamageAndRisesAsANewOne) {
    for (int stage : {1, 4}) { // 4 is drawn mirrored: the number is turned back
        SCOPED_TRACE(stage);
        battle(stage);
        // Far more health than the hits take, so no death effect mixes with the numbers.
        Ptr<TestEnemy> e = TestEnemy::create(kAt, 100000);
        e->collisionWithCarBullet(1234);
        ASSERT_EQ(numbersOn(*e).size(), 1u);
        // The strong reference keeps the label valid once it has left its enemy, and lets the
        // later hit be checked for handing out the same object.
        Ptr<ui::DigitLabel> first(numbersOn(*e)[0]);
        std::vector<NodeLook> life;
        while (first->getParent()) {
            // Recorded before the tick, so entry 0 is the look straight after the hit. The
            // comparison below also looks first and ticks second, which keeps the two runs in
            // step.
            life.push_back(NodeLook::of(*first));
            ticks(1);
        }
        ticks(1);
        spoil(*first);
        // A text that no hit here produces: the check for 5678 passes only if reuse writes the
        // digits again.
        first->setString("99999999");
        // Another enemy's number: the parent is the enemy hit, the digits its own damage.
        Ptr<TestEnemy> other = TestEnemy::create(kAt + Vec2(40, 0), 100000);
        other->collisionWithCarBullet(5678);
        ASSERT_EQ(numbersOn(*other).size(), 1u);
        ui::DigitLabel* again = numbersOn(*other)[0];
        ASSERT_EQ(again, first.get()) << "the finished number was not reused";
        EXPECT_EQ(again->getString(), "5678");
        EXPECT_EQ(again->getCharMap(), "gun/num1.png");
        for (std::size_t age = 0; age < life.size(); ++age) {
            SCOPED_TRACE(age);
            NodeLook expected = life[age];
            // The record was taken on the first enemy, so its parent is the one part that has to
            // differ.
            expected.parent = other.get();
            expectSameLook(NodeLook::of(*again), expected);
            ticks(1);
        }
        // After as many ticks as the first life lasted the label is gone again, so both lives are
        // equally long.
        EXPECT_EQ(again->getParent(), nullptr);
        e->removeSelf();
        other->removeSelf();
    }
}

TEST_F(ReusedPopUps, NumbersStillRisingOnAnEnemyThatLeavesAreParkedNotLeftRunning) {
    MainScene& scene = battle();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100000);
    e->collisionWithCarBullet(7);
    e->collisionWithCarBullet(8);
    ASSERT_EQ(numbersOn(*e).size(), 2u);
    // A weak reference does not keep the label alive. That it is still there after the enemy
    // leaves means the battle's pool owns it.
    Weak<ui::DigitLabel> number = numbersOn(*e)[0];
    ticks(10);
    e->removeSelf();
    // Checked without a tick in between: leaving takes the numbers off the enemy at once.
    EXPECT_TRUE(numbersOn(*e).empty());
    ASSERT_TRUE(number.get());
    EXPECT_EQ(number->getParent(), nullptr);
    // A rise still attached to a parked label would go on running during its next use.
    EXPECT_EQ(number->actionCount(), 0u);
    EXPECT_EQ(scene.effects()->hurtNumbers.size(), 2u);
    e.reset();
    ticks(1);
    // The next number starts from the beginning of its rise.
    Ptr<TestEnemy> other = TestEnemy::create(kAt, 100000);
    other->collisionWithCarBullet(9);
    ASSERT_EQ(numbersOn(*other).size(), 1u);
    ui::DigitLabel* again = numbersOn(*other)[0];
    // Two labels are parked, and this pins which one comes out: the enemy's first, not its second.
    EXPECT_EQ(again, number.get());
    EXPECT_EQ(again->getString(), "9");
    EXPECT_EQ(again->getPosition(), Vec2(0, 50));
    // Taking a label out removes it from the pool, so the two parked become one.
    EXPECT_EQ(scene.effects()->hurtNumbers.size(), 1u);
}

TEST_F(ReusedPopUps, AReusedCoinFliesAndPaysOnceAsANewOne) {
    MainScene& scene = battle();
    const int saved = savedMoney();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
    srand48(5); // the coin's scatter is drawn
    ASSERT_TRUE(e->collisionWithCarBullet(100));
    ASSERT_EQ(inScene<FlyingCoin>().size(), 1u);
    Ptr<FlyingCoin> first(inScene<FlyingCoin>()[0]);
    std::vector<NodeLook> life;
    // Kept beside the looks so that the frame of payment is compared too, not just the total.
    std::vector<bool> paid;
    while (first->getParent()) {
        // The coin is a child of the battle in both runs, so unlike the damage numbers its
        // recorded parent needs no replacing.
        life.push_back(NodeLook::of(*first));
        paid.push_back(first->hasPaid());
        ticks(1);
    }
    const int earned = savedMoney() - saved;
    EXPECT_GT(earned, 0);
    ticks(1);
    spoil(*first);
    Ptr<TestEnemy> next = TestEnemy::create(kAt, 100);
    // The same seed directly before the second kill gives this coin the first one's scatter; with
    // other draws the two flights could not match frame by frame.
    srand48(5);
    ASSERT_TRUE(next->collisionWithCarBullet(100));
    ASSERT_EQ(inScene<FlyingCoin>().size(), 1u);
    FlyingCoin* again = inScene<FlyingCoin>()[0];
    ASSERT_EQ(again, first.get()) << "the finished coin was not reused";
    for (std::size_t age = 0; age < life.size(); ++age) {
        SCOPED_TRACE(age);
        expectSameLook(NodeLook::of(*again), life[age]);
        EXPECT_EQ(again->hasPaid(), paid[age]);
        ticks(1);
    }
    EXPECT_EQ(again->getParent(), nullptr);
    // The first coin brings 4 and the second must bring 4 more. A coin that came back still marked
    // as paid would leave the total at 4, and one paying twice would exceed 8.
    EXPECT_EQ(savedMoney() - saved, 2 * earned);
    EXPECT_LE(scene.effects()->coins.size(), scene.effects()->coins.cap());
}

TEST_F(ReusedPopUps, ABattleThatEndsLetsGoOfItsParkedNumbersAndCoins) {
    MainScene& scene = battle();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
    ASSERT_TRUE(e->collisionWithCarBullet(100));
    Weak<FlyingCoin> coin = inScene<FlyingCoin>()[0];
    Ptr<TestEnemy> hurt = TestEnemy::create(kAt, 100000);
    hurt->collisionWithCarBullet(3);
    Weak<ui::DigitLabel> number = numbersOn(*hurt)[0];
    // Long enough for the coin and both numbers to finish, so that what is still alive below is
    // parked and not in play.
    ticks(300);
    ASSERT_TRUE(coin.get());
    ASSERT_TRUE(number.get());
    EXPECT_EQ(scene.effects()->coins.size(), 1u);
    EXPECT_EQ(scene.effects()->hurtNumbers.size(), 2u); // the killing hit's number and the other
    // The enemies and the fixture's hold on the battle are all released first; anything still
    // keeping the coin or the label alive after that would be a leak.
    hurt->removeSelf();
    hurt.reset();
    e.reset();
    scene_->removeFromParent();
    scene_.reset();
    ticks(1);
    EXPECT_FALSE(coin.get());
    EXPECT_FALSE(number.get());
}
