// The revive offer: shown when the vehicle's death sequence has ended, over a paused battle.
// Accepting revives the vehicle with 5 health packs and 5 bombs for free; declining blows it up and
// opens the defeat dialog.
#include "dialogs_fixture.h"

#include "dialogs/LoseLayer.h"
#include "dialogs/ReviveLayer.h"
#include "dialogs/WinLayer.h"
#include "player/effects/WinNode.h"

namespace {

class Revive : public DialogFixture {
protected:
    ReviveLayer& offer() { return *dynamic_cast<ReviveLayer*>(battle()->reviveLayer.get()); }
    void SetUp() override {
        DialogFixture::SetUp();
        carry(1000, 1000, 2, 3);
        settings().setInt(save::kMoney, 450);
        stage(1, 3, 1, 3);
        open(1, 3);
        frames(2);
    }
};

TEST_F(Revive, TheOfferShowsOverAPausedBattle) {
    ReviveLayer& d = offer();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.getParent(), battle()->uiLayer.get());
    wreck();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(played("sound1/sound/libao.ogg"), 1);
    EXPECT_FALSE(Global::instance()->autoPauseAllowed);
    EXPECT_TRUE(battle()->isPaused());
    EXPECT_TRUE(car().isPaused());
    const int frozen = battle()->battleFrames;
    frames(30);
    EXPECT_EQ(battle()->battleFrames, frozen);
    EXPECT_FLOAT_EQ(d.getScale(), 1.0f); // popped in over 0.3 s
}

TEST_F(Revive, AcceptingHealsForFreeAndShieldsUntilTheOfferHasGone) {
    wreck();
    ASSERT_TRUE(press("reviveBtn"));
    EXPECT_EQ(car().nowBlood, 1000);
    EXPECT_FALSE(car().isDead);
    EXPECT_EQ(settings().getInt(save::kBloodNum), 2 + 5);
    EXPECT_EQ(settings().getInt(save::kBoomNum), 3 + 5);
    EXPECT_EQ(settings().getInt(save::kMoney), 450); // costs nothing
    EXPECT_FALSE(battle()->isPaused());
    // While the offer closes the vehicle takes no damage; afterwards it does.
    EXPECT_TRUE(car().isWudi);
    car().collisionWithEnemyBullet(300);
    EXPECT_EQ(car().nowBlood, 1000);
    frames(20);
    EXPECT_FALSE(offer().isVisible());
    EXPECT_TRUE(Global::instance()->autoPauseAllowed);
    EXPECT_FALSE(car().isWudi);
    car().collisionWithEnemyBullet(300);
    EXPECT_LT(car().nowBlood, 1000);
    EXPECT_EQ(dialog<LoseLayer>(), nullptr);
}

TEST_F(Revive, TwoDeathsBothRevivedGrantTenOfEach) {
    wreck();
    press("reviveBtn");
    frames(70); // the vehicle drives back into place
    wreck();
    ASSERT_TRUE(offer().isVisible());
    press("reviveBtn");
    EXPECT_EQ(settings().getInt(save::kBloodNum), 2 + 10);
    EXPECT_EQ(settings().getInt(save::kBoomNum), 3 + 10);
    EXPECT_EQ(offer().revives, 2);
}

TEST_F(Revive, DecliningOrTheBackKeyLeadsToTheDefeatDialog) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        open(1, 3);
        frames(2);
        wreck();
        if (byKey)
            backKey();
        else
            ASSERT_TRUE(press("closeBtn"));
        EXPECT_EQ(played("sound1/sound/libaoClose.ogg"), byKey ? 2 : 1);
        seconds(0.3f + 1.0f / 30 + 0.1f);
        EXPECT_FALSE(offer().isVisible());
        EXPECT_TRUE(Global::instance()->autoPauseAllowed);
        EXPECT_EQ(dialog<LoseLayer>(), nullptr); // the explosion plays first
        seconds(3);
        LoseLayer* lose = dialog<LoseLayer>();
        ASSERT_NE(lose, nullptr);
        EXPECT_EQ(lose->getParent(), battle()->uiLayer.get());
        EXPECT_EQ(lose->zOrder(), 10004);
    }
}

TEST_F(Revive, DecliningRemovesAVictoryAndForgetsIt) {
    kestrel::Ptr<WinNode> banner = WinNode::create();
    ASSERT_TRUE(banner);
    Global::instance()->starLevel = 2;
    WinLayer* win = WinLayer::create(*battle());
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(Global::instance()->winLayer.get(), win);
    car().isWudi = false;
    wreck();
    backKey(); // the victory dialog lies over the offer's buttons: its back key leads to the level select
    untilNextScreen();
    EXPECT_EQ(battle(), nullptr);
    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_FALSE(Global::instance()->winLayer);
}

} // namespace
