// The boss health bar: its layers, their arithmetic and edge cases, removal, and the twin form.
#include "player_fixture.h"

#include "battle/MainScene.h"
#include "enemies/Enemy_Armature.h"
#include "kestrel/log.h"
#include "player/bars/BossBloodBar.h"

#include <cmath>

using namespace kestrel;

namespace {
// Just the damage count the shared bar reads.
class TestTwin : public Enemy_Armature {
public:
    TestTwin() : Enemy_Armature("no such rig") {}
    void move(float) override {}
    void setState(enemy_state s) override { state = s; }
    const std::vector<Rect>& getBoundingBox() override { return none_; }
    Rect getDeadlyBoundingBox() const override { return {}; }
    Vec2 getDeadlyPosition() const override { return {}; }

private:
    // getBoundingBox() returns a reference, so the empty list has to be a member that outlives the
    // call.
    std::vector<Rect> none_;
};

class BossBloodBarTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Notes whether the bar still had a parent when the battle was told to drop it, which
        // fixes the order: the slot is cleared first and the node is detached afterwards.
        battle->onClearBossBar = [this](BossBloodBar* bar) {
            clearedWhileShown = bar->getParent() != nullptr;
        };
        // The lookup reads twin22 and twin23 at each call, so a test kills a twin just by setting
        // its pointer to null. Other numbers find nothing.
        battle->twins = [this](int number) -> Enemy_Armature* {
            return number == 22 ? twin22.get() : number == 23 ? twin23.get() : nullptr;
        };
        // Only lines that begin with the bar's own prefix are kept, so other log output cannot
        // upset the comparisons. The old sink is saved for TearDown().
        previousSink = log::setSink([this](log::Level, const std::string&, const std::string& text) {
            if (text.rfind("mainScene->", 0) == 0) lines.push_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be taken out before the fixture is
        // destroyed. Otherwise a later log line would call into a dead object.
        log::setSink(previousSink);
        PlayerFixture::TearDown();
    }
    std::string under(const BossBloodBar& bar) const { return bar.underLayer->getPictureName(); }

    bool clearedWhileShown = false;
    Ptr<TestTwin> twin22 = Ptr<TestTwin>(new TestTwin());
    Ptr<TestTwin> twin23 = Ptr<TestTwin>(new TestTwin());
    std::vector<std::string> lines;
    log::Sink previousSink;
};
} // namespace

TEST_F(BossBloodBarTest, SingleBossBarLayout) {
    // The pictures follow the layer count: the number and the fill use the current layer, 3, and
    // the layer beneath uses the next one down, 2.
    Ptr<BossBloodBar> bar = BossBloodBar::create(3, 24);
    EXPECT_EQ(bar->getParent(), uiLayer.get());
    EXPECT_EQ(bar->getPosition(), Vec2(225, 381));
    EXPECT_EQ(bar->getPictureName(), "xuetiao/xuetiaoBg.png");
    EXPECT_EQ(battle->bossBar, bar.get());
    EXPECT_EQ(bar->layersTotal, 3);
    EXPECT_EQ(bar->layersLeft, 3);
    EXPECT_FLOAT_EQ(bar->percent, 100);
    EXPECT_EQ(bar->layerNumber->getPictureName(), "xuetiao/xuetiaoNum3.png");
    EXPECT_EQ(bar->layerNumber->getPosition(), Vec2(429, 18.5f));
    EXPECT_EQ(bar->layerNumber->zOrder(), 3);
    EXPECT_EQ(under(*bar), "xuetiao/xuetiao2.png");
    EXPECT_EQ(bar->underLayer->zOrder(), 1);
    EXPECT_EQ(bar->fill->getPictureName(), "xuetiao/xuetiao3.png");
    EXPECT_EQ(bar->fill->getPosition(), Vec2(241, 16.5f));
    EXPECT_EQ(bar->fill->zOrder(), 2);
    EXPECT_FLOAT_EQ(bar->fill->getPercent(), 100);
    // The bar has no member for the portrait, so it is searched for among the children by picture
    // and place.
    bool portrait = false;
    for (const auto& child : bar->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(child.get()))
            portrait |= s->getPictureName() == "xuetiao/boss24.png" && s->getPosition() == Vec2(17, 16.5f);
    EXPECT_TRUE(portrait);
    // The bar sits across the top of the screen, its fill and count inside the backdrop.
    const Rect box = bar->getBoundingBox();
    EXPECT_GE(box.minX(), 0);
    EXPECT_LE(box.maxX(), 800);
    EXPECT_LE(box.maxY(), 480);
    // The fill is placed by its centre at x = 241, so half its width is added to find the right
    // edge.
    EXPECT_LE(241 + bar->fill->size().width / 2, bar->size().width);
}

// Nothing lies beneath the last layer, so the picture name there is empty rather than that of a
// layer 0.
TEST_F(BossBloodBarTest, OneLayerBarHasAnEmptyUnderLayer) {
    Ptr<BossBloodBar> bar = BossBloodBar::create(1, 21);
    EXPECT_EQ(under(*bar), "");
    EXPECT_EQ(bar->fill->getPictureName(), "xuetiao/xuetiao1.png");
}

TEST_F(BossBloodBarTest, LayerArithmetic) {
    struct Step {
        int lost;
        int layersLeft;
        float fill;
        const char* number;
        const char* under; // "" = hidden
    };
    // A 3-layer bar over 3000: 1000 a layer; a layer drops once the remainder / 1001 truncates
    // below the layers left - 1.
    const Step steps[] = {
        {1, 3, 99.9f, "xuetiao/xuetiaoNum3.png", "xuetiao/xuetiao2.png"},
        {997, 3, 0.3f, "xuetiao/xuetiaoNum3.png", "xuetiao/xuetiao2.png"}, // 2003 / 1001 = 2.001
        {999, 2, 0.1f, "xuetiao/xuetiaoNum2.png", "xuetiao/xuetiao1.png"}, // 2001 / 1001 = 1.999
        {1000, 2, 100, "xuetiao/xuetiaoNum2.png", "xuetiao/xuetiao1.png"}, // 2000: the fill is a full layer
        {1500, 2, 50, "xuetiao/xuetiaoNum2.png", "xuetiao/xuetiao1.png"},
        {2000, 1, 100, "xuetiao/xuetiaoNum1.png", ""},
        {2999, 1, 0.1f, "xuetiao/xuetiaoNum1.png", ""},
    };
    // One bar runs through all the steps in order of rising loss. The layer count is kept between
    // calls and falls by at most one in each, so reordering or skipping rows would change the
    // results.
    Ptr<BossBloodBar> bar = BossBloodBar::create(3, 24);
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "lost " << s.lost);
        bar->setPercentage(s.lost, 3000);
        // percent is the share of the whole health, while the fill shows only the current layer.
        // At 1000 lost the first is about 66.7 and the second is 100.
        EXPECT_FLOAT_EQ(bar->percent, (3000 - s.lost) * 100.0f / 3000);
        EXPECT_EQ(bar->layersLeft, s.layersLeft);
        EXPECT_NEAR(bar->fill->getPercent(), s.fill, 1e-3);
        EXPECT_EQ(bar->layerNumber->getPictureName(), s.number);
        EXPECT_EQ(bar->fill->getPictureName(), "xuetiao/xuetiao" + std::to_string(s.layersLeft) + ".png");
        // The empty string in the last two rows means that the layer beneath is hidden, so its
        // picture name is not compared.
        EXPECT_EQ(bar->underLayer->isVisible(), *s.under != '\0');
        if (*s.under) {
            EXPECT_EQ(under(*bar), s.under);
        }
        EXPECT_FALSE(bar->isRemoved());
    }
}

TEST_F(BossBloodBarTest, AHeavyHitDropsOneLayerPerUpdate) {
    Ptr<BossBloodBar> bar = BossBloodBar::create(3, 24);
    // 500 points remain, which belong to the last of the three layers, but one call takes off only
    // one layer. The fill comes from the remainder within a layer, 500 of 1000, so it is right
    // from the first call.
    bar->setPercentage(2500, 3000);
    EXPECT_EQ(bar->layersLeft, 2);
    EXPECT_FLOAT_EQ(bar->fill->getPercent(), 50);
    bar->setPercentage(2500, 3000);
    EXPECT_EQ(bar->layersLeft, 1);
    // With one layer left the count stays there however often the same loss is reported.
    bar->setPercentage(2500, 3000);
    EXPECT_EQ(bar->layersLeft, 1);
}

TEST_F(BossBloodBarTest, EmptyBarRemovesItselfAndIgnoresLaterUpdates) {
    // One loss meets the maximum exactly and the other passes it, which makes the percentage
    // negative.
    const int lost[] = {3000, 4500};
    for (int l : lost) {
        SCOPED_TRACE(l);
        Ptr<BossBloodBar> bar = BossBloodBar::create(3, 24);
        Weak<BossBloodBar> watch(bar);
        bar->setPercentage(l, 3000);
        EXPECT_TRUE(bar->isRemoved());
        EXPECT_EQ(bar->getParent(), nullptr);
        EXPECT_LE(bar->percent, 0);
        EXPECT_EQ(battle->bossBar, nullptr); // the battle no longer reaches it
        EXPECT_TRUE(clearedWhileShown);
        // An owner still holding it may go on calling it: nothing happens.
        const float fill = bar->fill->getPercent();
        bar->setPercentage(10, 3000);
        // Both forms of the call have to return early on a removed bar.
        bar->setPercentage(0);
        EXPECT_EQ(bar->fill->getPercent(), fill);
        // The final blow removes the bar before a layer is taken off, so the count is still at its
        // starting value.
        EXPECT_EQ(bar->layersLeft, 3);
        bar = nullptr;
        tick();              // removed nodes live to the end of the frame
        EXPECT_FALSE(watch); // the HUD let it go
    }
}

// The second bar takes over the battle's slot while the first is still alive. When the first
// empties, it must compare the slot with itself before clearing it, or the battle would lose the
// bar it is now using.
TEST_F(BossBloodBarTest, OnlyTheBarStillInTheSlotIsCleared) {
    Ptr<BossBloodBar> first = BossBloodBar::create(2, 21);
    Ptr<BossBloodBar> second = BossBloodBar::create(2, 30);
    ASSERT_EQ(battle->bossBar, second.get());
    first->setPercentage(100, 100);
    EXPECT_EQ(battle->bossBar, second.get());
}

TEST_F(BossBloodBarTest, MaximumBelowTheLayerCountStillTerminates) {
    struct Step {
        int lost;
        int layersLeft;
        float fill;
        bool removed;
    };
    // 3 layers over a maximum of 2: every layer is at least one point.
    const Step steps[] = {{0, 2, 100, false}, {1, 1, 100, false}, {2, 1, 100, true}};
    // 2 / 3 truncates to 0, so the size of a layer is raised to 1. At full health the count
    // already falls from 3 to 2, and each remaining point then fills one whole layer.
    Ptr<BossBloodBar> bar = BossBloodBar::create(3, 29);
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "lost " << s.lost);
        bar->setPercentage(s.lost, 2);
        EXPECT_EQ(bar->isRemoved(), s.removed);
        if (!s.removed) {
            EXPECT_EQ(bar->layersLeft, s.layersLeft);
            EXPECT_FLOAT_EQ(bar->fill->getPercent(), s.fill);
        }
    }
}

TEST_F(BossBloodBarTest, DegenerateBarsNeverDivideByZero) {
    Ptr<BossBloodBar> noLayers = BossBloodBar::create(0, 24);
    // A count of zero is raised to one, so the health can still be divided by the layers.
    EXPECT_EQ(noLayers->layersTotal, 1);
    noLayers->setPercentage(10, 100);
    EXPECT_FLOAT_EQ(noLayers->fill->getPercent(), 90);

    Ptr<BossBloodBar> noHealth = BossBloodBar::create(3, 24);
    // Zero lost out of zero leaves nothing, so the bar counts as empty and is removed instead of
    // showing a share of zero.
    noHealth->setPercentage(0, 0);
    EXPECT_TRUE(noHealth->isRemoved());
    EXPECT_FALSE(std::isnan(noHealth->percent));

    Ptr<BossBloodBar> huge = BossBloodBar::create(5, 24);
    // Each layer holds 400 million points. Multiplying the remaining health by 100 in int would
    // overflow, so the percentage needs floating point.
    huge->setPercentage(1, 2000000000); // the layer remainder is computed, not counted down
    EXPECT_EQ(huge->layersLeft, 5);
    EXPECT_GT(huge->fill->getPercent(), 99.9f);
}

// The form with three arguments takes the layers, the health of both twins together and the number
// of the first twin. 300 + 200 lost leave 1500 of 2000, so 75 percent. With 1000 points a layer,
// the upper one is half full.
TEST_F(BossBloodBarTest, TwinBarSumsBothTwinsAndLogsEachOne) {
    twin22->hurtBlood = 300;
    twin23->hurtBlood = 200;
    Ptr<BossBloodBar> bar = BossBloodBar::create(2, 2000, 22);
    EXPECT_EQ(bar->totalBlood, 2000);
    EXPECT_EQ(under(*bar), "xuetiao/xuetiao1.png");
    bar->setPercentage(12345); // the argument is not used
    EXPECT_FLOAT_EQ(bar->percent, 75);
    EXPECT_EQ(bar->layersLeft, 2);
    EXPECT_FLOAT_EQ(bar->fill->getPercent(), 50);
    const std::vector<std::string> expected = {"mainScene->enemy22->es.hurtBlood:300",
                                               "mainScene->enemy23->es.hurtBlood:200"};
    EXPECT_EQ(lines, expected);
}

TEST_F(BossBloodBarTest, DeadTwinCountsAsHalfTheTotal) {
    Ptr<BossBloodBar> bar = BossBloodBar::create(2, 2000, 22);
    // A twin that can no longer be found counts as 1000 lost, half of the total. With the 200 of
    // the other one 800 remain, which is 40 percent overall and 80 percent of the last layer.
    twin22 = nullptr; // died and cleared its entry
    twin23->hurtBlood = 200;
    bar->setPercentage(0);
    EXPECT_FLOAT_EQ(bar->percent, 40);
    EXPECT_EQ(bar->layersLeft, 1);
    EXPECT_FLOAT_EQ(bar->fill->getPercent(), 80);
    // A missing twin has no damage to report, so only the living one leaves a line.
    EXPECT_EQ(lines, std::vector<std::string>{"mainScene->enemy23->es.hurtBlood:200"});
    EXPECT_FALSE(bar->isRemoved());
}

TEST_F(BossBloodBarTest, OneTwinsOverkillLeavesTheBarWhileTheOtherLives) {
    Ptr<BossBloodBar> bar = BossBloodBar::create(2, 2000, 22);
    // Each twin's loss is capped at its half before the two are added. Without the cap 5000 would
    // exceed the total of 2000, and the bar would vanish while the other twin is still at full
    // health.
    twin22->hurtBlood = 5000; // far past its own 1000
    twin23->hurtBlood = 0;
    bar->setPercentage(0);
    EXPECT_FALSE(bar->isRemoved());
    EXPECT_FLOAT_EQ(bar->percent, 50);
    // The log shows the damage as counted, before the cap.
    EXPECT_EQ(lines.front(), "mainScene->enemy22->es.hurtBlood:5000");
    // Death counts as the same 1000 that the cap allowed, so the bar stays at half when the entry
    // is cleared.
    twin22 = nullptr;
    bar->setPercentage(0);
    EXPECT_FALSE(bar->isRemoved());
}

// With neither twin to be found the bar is empty, whatever argument it is given. The slot is
// cleared while the bar is still attached, as with a single boss.
TEST_F(BossBloodBarTest, BothTwinsDeadClearsTheSlotThenRemovesTheBar) {
    Ptr<BossBloodBar> bar = BossBloodBar::create(2, 2000, 22);
    ASSERT_EQ(battle->bossBar, bar.get());
    twin22 = nullptr;
    twin23 = nullptr;
    bar->setPercentage(0);
    EXPECT_TRUE(bar->isRemoved());
    EXPECT_TRUE(clearedWhileShown);
    EXPECT_EQ(battle->bossBar, nullptr);
    EXPECT_EQ(bar->getParent(), nullptr);
    EXPECT_TRUE(lines.empty());
}

TEST_F(BossBloodBarTest, OddTotalStillEmptiesWhenBothTwinsHaveDied) {
    // 2001 / 2 truncates to 1000, so two plain halves would leave one point and keep the bar on
    // screen for good. With both twins gone it has to end all the same.
    Ptr<BossBloodBar> bar = BossBloodBar::create(2, 2001, 22);
    twin22 = nullptr;
    twin23 = nullptr;
    bar->setPercentage(0);
    EXPECT_TRUE(bar->isRemoved());
}

TEST_F(BossBloodBarTest, TwinBarReadsAndClearsTheBattleScene) {
    Ptr<MainScene> scene = MainScene::create();
    // Without a scene there is nothing to check, so the test is skipped rather than failed.
    if (!scene) GTEST_SKIP() << "the battle scene cannot be built here";
    root->addChild(scene);
    // The layer is set before the bar is created, because the bar attaches itself to it at once.
    scene->uiLayer = uiLayer.get();
    Ptr<TestTwin> a(new TestTwin()), b(new TestTwin());
    // The scene is handed plain pointers, while a and b keep the twins alive to the end of the
    // test. The reset() calls below therefore only clear the scene's entries, which the bar takes
    // as the death of a twin.
    scene->enemy22 = a.get();
    scene->enemy23 = b.get();
    a->hurtBlood = 1000;
    Ptr<BossBloodBar> bar = BossBloodBar::create(2, 2000, 22);
    EXPECT_EQ(bar->getParent(), uiLayer.get());
    EXPECT_EQ(scene->bossBloodBar.get(), bar.get());
    bar->setPercentage(0);
    EXPECT_FLOAT_EQ(bar->percent, 50);
    scene->enemy22.reset();
    scene->enemy23.reset();
    bar->setPercentage(0);
    EXPECT_TRUE(bar->isRemoved());
    EXPECT_EQ(scene->bossBloodBar.get(), nullptr);
}
