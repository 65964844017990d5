// The victory dialog: opened when the victory banner ends, it records the win before anything shows,
// lands the stars, shows the result, sells health and leads on to the next battle.
#include "dialogs_fixture.h"

#include "dialogs/WinLayer.h"
#include "player/effects/WinNode.h"

namespace {

// Plays a win the way the game does, from battle through banner to dialog, so the tests see what
// the real sequence leaves behind. Tests that need a given health, purse or saved progress must
// write it before calling win(), because the dialog records and builds its numbers as soon as it
// opens.
class Victory : public DialogFixture {
protected:
    // A stage won through the battle's own victory: the banner plays, then the dialog opens.
    // The battle's clock reads battleFrames (or one more) when the dialog is built.
    WinLayer& win(int pass, int littlePass, int battleFrames = 7530) {
        stage(pass, littlePass, pass, littlePass);
        open(pass, littlePass);
        frames(2);
        // Both must be in place before the dialog is built; the first test reads them back as "31"
        // and "1250".
        battle()->killCount = 31;
        battle()->earnedMoney = 1250;
        kestrel::Ptr<WinNode> banner = WinNode::create();
        EXPECT_TRUE(banner);
        // 0.1 s off screen, 4 s shown, 2 s fading out
        for (int n = 0; n < 400 && !dialog<WinLayer>(); ++n) {
            // Written again before each frame, so the banner's 6.1 s (366 frames at 60 a second,
            // within the loop's limit of 400) do not count towards the star rating and the time
            // shown.
            battle()->battleFrames = battleFrames;
            frames(1);
        }
        WinLayer* d = dialog<WinLayer>();
        EXPECT_NE(d, nullptr);
        return *d;
    }
};

TEST_F(Victory, TheBannerOpensTheDialogWhichRecordsTheWinAtOnce) {
    carry(800, 1000);
    WinLayer& d = win(1, 3);
    EXPECT_EQ(d.getParent(), battle()->uiLayer.get());
    EXPECT_EQ(d.zOrder(), 10012);
    EXPECT_EQ(battle()->winLayer.get(), &d);
    EXPECT_EQ(Global::instance()->winLayer.get(), &d);
    EXPECT_FALSE(battle()->winNode);
    EXPECT_EQ(battle()->winLayerRequests, 1);
    EXPECT_EQ(played("sound1/sound/win.ogg"), 1);
    // 7500 frames: 3 stars under 9000 on a stage rated by time.
    EXPECT_EQ(Global::instance()->starLevel, 3);
    EXPECT_EQ(settings().getInt(save::key(save::kStarLevel, 1, 3)), 3);
    // Winning 1-3 while it is the furthest open stage moves both the frontier and the selected
    // stage on to 4.
    EXPECT_EQ(settings().getInt(save::kNextLittlePassIndex), 4);
    EXPECT_EQ(settings().getInt(save::kLittlePassIndex), 4);
    EXPECT_EQ(settings().getInt(save::kAwardNum), 1);
    EXPECT_EQ(d.result.numAtlas[0]->getString(), "1250");
    EXPECT_EQ(d.result.numAtlas[1]->getString(), "1");
    EXPECT_EQ(d.result.numAtlas[2]->getString(), "31");
    // 7530 frames are 125.5 s, shown as 2 minutes and 5 seconds, zero-padded. The spare half
    // second keeps the digits the same if the clock reads one frame more.
    EXPECT_EQ(d.result.numAtlas[3]->getString(), "02");
    EXPECT_EQ(d.result.numAtlas[4]->getString(), "05");
    // Still invisible, because the title only appears once the stars have landed, while the saving
    // above is already done.
    EXPECT_EQ(d.titleSpr->getOpacity(), 0);
}

TEST_F(Victory, TenMinutesReadTenAndZero) {
    // 36000 / 60 = 600 s, exactly ten minutes; one frame more still leaves the seconds at "00".
    WinLayer& d = win(1, 6, 36000);
    EXPECT_EQ(d.result.numAtlas[3]->getString(), "10");
    EXPECT_EQ(d.result.numAtlas[4]->getString(), "00");
    EXPECT_EQ(Global::instance()->starLevel, 1);
}

TEST_F(Victory, StarsLandOneByOneAndOnlyThenTheControlsOpen) {
    // Past the 9000 frames that earn three stars, so two have to land.
    WinLayer& d = win(1, 6, 9500); // 2 stars
    ASSERT_EQ(Global::instance()->starLevel, 2);
    int stars = 0;
    for (const auto& c : d.getChildren())
        stars += c->getName().rfind("star", 0) == 0 ? 1 : 0;
    // The loop counts children whose name begins with "star": rfind with position 0 can match only
    // at the start. Both exist from the beginning, before they land.
    EXPECT_EQ(stars, 2);
    EXPECT_FALSE(d.isReady());
    // Fails only if the press got through and closed the dialog; a refused press and a press
    // without effect are both fine.
    EXPECT_FALSE(press("playBtn") && dialog<WinLayer>() == nullptr);
    backKey();
    frames(2);
    EXPECT_EQ(dialog<WinLayer>(), &d); // the back key waits for the stars too
    seconds(1.0f);
    EXPECT_FALSE(d.isReady());
    seconds(0.6f); // 2 x 0.5 s + 0.5 s after the dialog opened
    EXPECT_TRUE(d.isReady());
    EXPECT_EQ(d.titleSpr->getOpacity(), 255);
    EXPECT_EQ(d.getPosition(), kestrel::Vec2(0, 0)); // the jolts put the dialog back
}

TEST_F(Victory, PlayPlaysTheNextStageTheWheelIconOpensTheWheelTheRestLeadToTheLevelSelect) {
    for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(way);
        // Global outlives each round, so this is cleared to make sure that a 1 found later comes
        // from this round's press on the wheel icon.
        Global::instance()->awardReturnTo = 0;
        // 2-6 ends its chapter, so the next stage is 3-1 whichever way the dialog is left.
        win(2, 6);
        // Long enough for three stars, 3 x 0.5 s + 0.5 s; before that the controls and the back
        // key do nothing.
        seconds(2);
        if (way == 0) {
            ASSERT_TRUE(press("playBtn"));
        }
        if (way == 1) {
            ASSERT_TRUE(press("selectBtn"));
        }
        if (way == 2) {
            ASSERT_TRUE(press("awardItem"));
        }
        if (way == 3) backKey();
        untilNextScreen();
        EXPECT_EQ(dialog<WinLayer>(), nullptr);
        if (way == 2) {
            EXPECT_EQ(app_->flow().currentId(), ScreenId::PrizeWheel);
            EXPECT_EQ(battle(), nullptr);
            EXPECT_EQ(Global::instance()->awardReturnTo, 1);
            EXPECT_EQ(settings().getInt(save::kNextLittlePassIndex), 1) << "the win was recorded first";
            continue;
        }
        if (way == 1 || way == 3) {
            // The level select (the back key leads where its button does), its map on the next stage.
            EXPECT_EQ(app_->flow().currentId(), ScreenId::LevelSelect);
            EXPECT_EQ(battle(), nullptr);
            EXPECT_EQ(settings().getInt(save::kNextPassIndex), 3);
            EXPECT_EQ(settings().getInt(save::kNextLittlePassIndex), 1);
            continue;
        }
        ASSERT_NE(battle(), nullptr);
        EXPECT_EQ(battle()->passIndex, 3);
        EXPECT_EQ(battle()->littlePassIndex, 1);
        EXPECT_EQ(Global::instance()->awardReturnTo, 0);
    }
}

TEST_F(Victory, WinningTheLastStageKeepsItOpenAndReplaysIt) {
    // There is no stage after 4-6, so the frontier stays where it is and play leads back to the
    // same stage.
    WinLayer& d = win(4, 6);
    EXPECT_TRUE(d.record.campaignCompleted);
    EXPECT_TRUE(settings().getBool(save::kCampaignComplete));
    EXPECT_EQ(settings().getInt(save::kNextPassIndex), 4);
    EXPECT_EQ(settings().getInt(save::kNextLittlePassIndex), 6);
    seconds(2);
    press("playBtn");
    untilNextScreen();
    ASSERT_NE(battle(), nullptr);
    EXPECT_EQ(battle()->passIndex, 4);
    EXPECT_EQ(battle()->littlePassIndex, 6);
}

TEST_F(Victory, RefillOfNineHundredWithThreeHundredMoney) {
    carry(900, 1000);
    settings().setInt(save::kMoney, 300);
    WinLayer& d = win(1, 3);
    seconds(2);
    EXPECT_TRUE(d.result.refillTanhao->isVisible());
    ASSERT_TRUE(press("refillBtn"));
    EXPECT_EQ(settings().getInt(save::kNowBlood), 1000);
    // The 100 missing points take the whole 300.
    EXPECT_EQ(settings().getInt(save::kMoney), 0);
    EXPECT_EQ(d.result.nowBloodAtlas->getString(), "1000");
    EXPECT_FLOAT_EQ(d.result.carBloodBar->getPercent(), 100.0f);
    EXPECT_FALSE(d.result.refillTanhao->isVisible());
    // The button still accepts the press at full health, but the health stays at 1000 and the
    // dialog stays open.
    ASSERT_TRUE(press("refillBtn")); // full: nothing
    EXPECT_EQ(settings().getInt(save::kNowBlood), 1000);
    EXPECT_EQ(dialog<WinLayer>(), &d);
}

TEST_F(Victory, ThePrizeWheelBadge) {
    // A waiting spin shows the badge by itself, as in the last row. Without one it takes enough
    // shaluzhi and a gun 8 that cannot be used yet: 120 is enough, 50 is not, and 120 with the gun
    // usable shows nothing.
    const struct {
        int spins, shaluzhi;
        bool gun8, shown;
    } cases[] = {{0, 120, false, true}, {0, 120, true, false}, {0, 50, false, false}, {2, 0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spins * 1000 + c.shaluzhi);
        settings().setInt(save::key(save::kStarLevel, 1, 6), 3);
        settings().setBool(save::key(save::kGetAward, 1, 6), true); // no new spin from this win
        // Set before win(), since the badge is checked right after the dialog opens, with no frame
        // in between.
        settings().setInt(save::kAwardNum, c.spins);
        settings().setInt(save::kShaluzhi, c.shaluzhi);
        settings().setBool(save::key(save::kGunCanUse, 8), c.gun8);
        WinLayer& d = win(1, 6);
        ASSERT_TRUE(d.result.awardBadge);
        EXPECT_EQ(d.result.awardBadge->isVisible(), c.shown);
    }
}

TEST_F(Victory, RemovingTheBannerOrTheDialogForgetsThem) {
    open(1, 3);
    frames(2);
    kestrel::Ptr<WinNode> banner = WinNode::create();
    ASSERT_EQ(battle()->winNode.get(), banner.get());
    banner->removeFromParent();
    EXPECT_FALSE(battle()->winNode); // at once, while the frame still keeps it
    // The banner normally rates the stage when it ends; it was removed early, so the rating is set
    // by hand before the dialog is created directly.
    Global::instance()->starLevel = 2;
    kestrel::Ptr<WinLayer> d(WinLayer::create(*battle()));
    ASSERT_TRUE(d);
    d->removeFromParent();
    // Both the battle and Global point at the dialog, so its removal has to clear both.
    EXPECT_FALSE(battle()->winLayer);
    EXPECT_FALSE(Global::instance()->winLayer);
}

} // namespace

namespace {

TEST_F(Victory, AWinAfterARevivedDeathIsRecorded) {
    carry(1000, 1000);
    stage(1, 3, 1, 3);
    open(1, 3);
    frames(2);
    wreck();
    // The press succeeds only if the wreck has brought up the dialog with the revive button, so
    // the death really happened before the win.
    ASSERT_TRUE(press("reviveBtn"));
    seconds(1);
    Global::instance()->starLevel = 2;
    WinLayer* d = WinLayer::create(*battle());
    ASSERT_NE(d, nullptr);
    // The earlier death must not block the saving: the frontier moves on to 4 and the two stars
    // are stored, as for a win without a death.
    EXPECT_TRUE(d->recorded);
    EXPECT_EQ(settings().getInt(save::kNextLittlePassIndex), 4);
    EXPECT_EQ(settings().getInt(save::key(save::kStarLevel, 1, 3)), 2);
}

} // namespace
