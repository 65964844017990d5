// The small enemy health bar: placement, following its owner, the fill and mirrored stages.
#include "player_fixture.h"

#include "player/bars/BloodBar.h"

#include <cmath>

using namespace kestrel;

using BloodBarTest = PlayerFixture;

TEST_F(BloodBarTest, JoinsTheBattleHiddenAndFollowsItsOwner) {
    Ptr<Node> enemy = Node::create();
    enemy->setPosition(300, 200);
    battleLayer->addChild(enemy);
    // The two numbers are an offset from the owner: (300, 200) plus (30, 100) gives (330, 300).
    // The bar joins the owner's parent, not the owner, so both positions are in the same
    // coordinates.
    Ptr<BloodBar> bar = BloodBar::create(enemy, 30, 100);
    EXPECT_EQ(bar->getParent(), battleLayer.get());
    EXPECT_EQ(bar->zOrder(), 9999);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->getPictureName(), "enemyBloodDown2.png");
    EXPECT_EQ(bar->getPosition(), Vec2(330, 300));

    ASSERT_TRUE(bar->fill);
    EXPECT_EQ(bar->fill->getParent(), bar.get());
    EXPECT_EQ(bar->fill->getPosition(), Vec2(37, 4));
    EXPECT_EQ(bar->fill->zOrder(), 1);
    EXPECT_EQ(bar->fill->getDirection(), ui::BarDirection::FromLeft);
    // The fill lies inside the backdrop.
    EXPECT_LE(bar->fill->size().width, bar->size().width);

    enemy->setPosition(250, 180);
    // The bar follows only when time runs, so a frame must pass before it reaches 250 + 30 and 180
    // + 100.
    tick();
    EXPECT_EQ(bar->getPosition(), Vec2(280, 280));
    bar->setIsVisible(true);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(BloodBarTest, FillIsTheShareNotYetLost) {
    Ptr<BloodBar> bar = BloodBar::create(battleLayer, 0, 0);
    struct Case {
        int lost, max;
        float percent;
    };
    // With 75 of 300 lost, 225 remain, which is 75 percent. Losses beyond the maximum stop at 0,
    // and a maximum of zero or less gives an empty bar instead of a division.
    const Case cases[] = {
        {75, 300, 75},      {0, 300, 100}, {300, 300, 0}, {450, 300, 0},
        {1, 3, 200.0f / 3}, {0, 0, 0},     {10, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lost << "/" << c.max);
        bar->setPercentage(c.lost, c.max);
        EXPECT_FLOAT_EQ(bar->fill->getPercent(), c.percent);
        EXPECT_FALSE(std::isnan(bar->fill->getPercent()));
    }
}

TEST_F(BloodBarTest, MirroredBattleFillsFromTheRight) {
    // The flag is set before create(), because the direction is checked right after it with no
    // update in between.
    battle->mirror = true;
    Ptr<BloodBar> bar = BloodBar::create(battleLayer, 0, 0);
    EXPECT_EQ(bar->fill->getDirection(), ui::BarDirection::FromRight);
}

TEST_F(BloodBarTest, RemovedBarStopsAndOutlivesItsOwner) {
    Ptr<Node> enemy = Node::create();
    battleLayer->addChild(enemy);
    Ptr<BloodBar> bar = BloodBar::create(enemy, 0, 10);
    Weak<BloodBar> watch(bar);
    enemy->removeFromParent();
    // With this the last reference held here is gone, so the bar must not keep reaching for an
    // owner that no longer exists.
    enemy = nullptr;
    tick(3); // the owner gone: the bar stays where it was
    EXPECT_EQ(bar->getPosition(), Vec2(0, 10));
    bar->removeSelf();
    EXPECT_EQ(bar->getParent(), nullptr);
    EXPECT_FALSE(bar->hasTimer("move"));
    // A second removal of a bar already out of the tree must do no harm.
    bar->removeSelf();
    bar = nullptr;
    tick(); // removed nodes live to the end of the frame
    // The weak reference being empty proves that neither the timer nor the layer still holds the
    // bar.
    EXPECT_FALSE(watch);
}
