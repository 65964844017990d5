// The defeat dialog: the battle's result, the vehicle's health carried into the next battle (at most
// 500), the paid refill, a retry of the very stage lost, and no progress written.
#include "dialogs_fixture.h"

#include "dialogs/LoseLayer.h"
#include "dialogs/WinLayer.h"

namespace {

class Defeat : public DialogFixture {
protected:
    // Plays a whole defeat and returns the open dialog. Health and stage keys are written before
    // the battle opens, the kill and money totals once it runs, so the dialog has known numbers to
    // show. The frontier is fixed at stage 3-2, and the vehicle starts at full health.
    LoseLayer& lose(int maxBlood = 1000, int pass = 2, int littlePass = 3) {
        carry(maxBlood, maxBlood);
        stage(pass, littlePass, 3, 2);
        open(pass, littlePass);
        frames(2);
        battle()->killCount = 12;
        battle()->earnedMoney = 340;
        wreck();
        // wreck() ends at the revive offer, and the back key declines it. The defeat dialog
        // follows after the explosion, hence the wait below, which gives up after 400 frames.
        backKey();
        // The battle's clock reads 7530 (or one more) when the dialog is built: 2 min 5 s.
        for (int n = 0; n < 400 && !dialog<LoseLayer>(); ++n) {
            // Written again before each frame, since a running battle would move the clock on.
            // 7530 / 60 is 125.5 s, and one frame more still reads as 125 whole seconds.
            battle()->battleFrames = 7530;
            frames(1);
        }
        LoseLayer* d = dialog<LoseLayer>();
        EXPECT_NE(d, nullptr);
        seconds(0.4f); // popped in
        return *d;
    }
};

// The stars and the spin count are given non-zero values first, so a defeat that reset them would
// be noticed as well as one that raised them.
TEST_F(Defeat, ShowsTheResultAndWritesNoProgress) {
    settings().setInt(save::key(save::kStarLevel, 2, 3), 2);
    settings().setInt(save::kAwardNum, 1);
    LoseLayer& d = lose();
    EXPECT_EQ(d.result.numAtlas[0]->getString(), "340");
    EXPECT_EQ(d.result.numAtlas[1]->getString(), "0"); // a defeat never earns a spin
    EXPECT_EQ(d.result.numAtlas[2]->getString(), "12");
    EXPECT_EQ(d.result.numAtlas[3]->getString(), "02");
    EXPECT_EQ(d.result.numAtlas[4]->getString(), "05");
    EXPECT_EQ(audio_->currentMusic(), "sound1/bg/lose.ogg");
    EXPECT_FALSE(audio_->musicLoops());
    // The frontier is still the 3-2 that lose() wrote, although the stage lost was 2-3.
    EXPECT_EQ(settings().getInt(save::kNextPassIndex), 3);
    EXPECT_EQ(settings().getInt(save::kNextLittlePassIndex), 2);
    EXPECT_EQ(settings().getInt(save::key(save::kStarLevel, 2, 3)), 2);
    EXPECT_FALSE(settings().getBool(save::key(save::kGetAward, 2, 3)));
    EXPECT_EQ(settings().getInt(save::kAwardNum), 1);
}

// The saved health is the smaller of the maximum and 500. A maximum of 1000 gives 500, a bar at 50
// % and the refill badge; 500 and 320 are saved whole, with a full bar and no badge.
TEST_F(Defeat, TheNextBattleStartsWithAtMostFiveHundredHealth) {
    const struct {
        int maxBlood, saved;
        bool badge;
    } cases[] = {{1000, 500, true}, {500, 500, false}, {320, 320, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxBlood);
        LoseLayer& d = lose(c.maxBlood);
        EXPECT_EQ(settings().getInt(save::kNowBlood), c.saved);
        EXPECT_EQ(d.result.nowBloodAtlas->getString(), std::to_string(c.saved));
        EXPECT_FLOAT_EQ(d.result.carBloodBar->getPercent(), c.saved * 100.0f / c.maxBlood);
        EXPECT_EQ(d.result.refillTanhao->isVisible(), c.badge);
    }
}

// 299 is one short of the price, so the first press reaches the button but changes no health. With
// 650 the refill adds 200 health, 500 to 700, and leaves 350 money.
TEST_F(Defeat, TheRefillNeedsMissingHealthAndThreeHundredMoney) {
    LoseLayer& d = lose(1000);
    settings().setInt(save::kMoney, 299);
    seconds(0.5f);
    ASSERT_TRUE(press("refillBtn"));
    EXPECT_EQ(settings().getInt(save::kNowBlood), 500);
    settings().setInt(save::kMoney, 650);
    ASSERT_TRUE(press("refillBtn"));
    EXPECT_EQ(settings().getInt(save::kNowBlood), 700);
    EXPECT_EQ(settings().getInt(save::kMoney), 350);
    EXPECT_EQ(d.result.nowBloodAtlas->getString(), "700");
    // Two sounds for two presses: the refused one clicks as well.
    EXPECT_EQ(played("sound1/sound/menu.ogg"), 2);
}

TEST_F(Defeat, RetryReplaysTheStageLostByButtonOrBackKeyAndThePrizeWheelIconLeadsToTheWheel) {
    // Way 0 is the retry button, 1 the back key and 2 the prize wheel icon. The wheel comes last,
    // so the return target of 1 it leaves behind cannot disturb the retries' check for 0.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        lose(1000, 2, 3);
        // A weak reference, because the lost battle may be destroyed before the comparison below;
        // a plain pointer could then dangle or match a new battle at the same address.
        kestrel::Weak<MainScene> lost(battle());
        // Whatever wrote the stage keys meanwhile, the retry plays the stage just lost.
        settings().setInt(save::kLastPassIndex, 3);
        settings().setInt(save::kLittlePassIndex, 5);
        if (way == 0) {
            ASSERT_TRUE(press("playBtn"));
        }
        if (way == 1) backKey();
        if (way == 2) {
            ASSERT_TRUE(press("awardItem"));
        }
        untilNextScreen();
        if (way == 2) {
            EXPECT_EQ(app_->flow().currentId(), ScreenId::PrizeWheel);
            EXPECT_EQ(battle(), nullptr);
            EXPECT_EQ(Global::instance()->awardReturnTo, 1) << "the wheel leads back to the level select";
            continue;
        }
        ASSERT_NE(battle(), nullptr);
        EXPECT_NE(battle(), lost.get());
        EXPECT_EQ(battle()->passIndex, 2);
        EXPECT_EQ(battle()->littlePassIndex, 3);
        EXPECT_EQ(dialog<LoseLayer>(), nullptr);
        EXPECT_EQ(Global::instance()->awardReturnTo, 0);
    }
}

// Stage 1-3 is both the stage played and the frontier, so an advance would show in the keys. The
// vehicle is wrecked before the dialog is created, and even three stars must then leave the
// records as they were.
TEST_F(Defeat, AVictoryDialogOfAWreckedVehicleRecordsNothing) {
    carry(1000, 1000);
    stage(1, 3, 1, 3);
    open(1, 3);
    frames(2);
    wreck();
    Global::instance()->starLevel = 3;
    WinLayer* win = WinLayer::create(*battle());
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->recorded);
    EXPECT_EQ(settings().getInt(save::kNextLittlePassIndex), 3);
    EXPECT_EQ(settings().getInt(save::kLittlePassIndex), 3);
    EXPECT_EQ(settings().getInt(save::key(save::kStarLevel, 1, 3)), 0);
    EXPECT_EQ(settings().getInt(save::kAwardNum), 0);
}

} // namespace
