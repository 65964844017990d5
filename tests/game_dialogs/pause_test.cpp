// The pause dialog: opened by the pause button, the back key or the application going to the
// background, never twice; closing it gives the battle back exactly as it was.
#include "dialogs_fixture.h"

#include "dialogs/PauseLayer.h"

#include <functional>

namespace {

using kestrel::Stage;

class Pause : public DialogFixture {
protected:
    // Counts the root's direct children instead of using dialog(), which stops at the first match
    // and would miss a second pause dialog.
    int pauseDialogs() const {
        int n = 0;
        for (const auto& c : root_->getChildren())
            n += dynamic_cast<PauseLayer*>(c.get()) ? 1 : 0;
        return n;
    }
    // The three ways the dialog opens.
    void source(int which) {
        if (which == 0) press("pauseButton");
        if (which == 1) backKey();
        if (which == 2) app_->onBackground();
    }
};

// Runs once for each way of opening, in a fresh battle. While the dialog is up the button and the
// background event are tried again; the back key is left for last because it closes the dialog.
TEST_F(Pause, EachSourceOpensOneDialogAndNoneOpensASecond) {
    for (int first = 0; first < 3; ++first) {
        SCOPED_TRACE(first);
        MainScene& s = open(1, 1);
        frames(2);
        source(first);
        ASSERT_EQ(pauseDialogs(), 1);
        EXPECT_TRUE(Stage::shared().isPaused());
        EXPECT_FALSE(kestrel::Audio::shared().isMusicPlaying());
        PauseLayer* d = PauseLayer::current();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->zOrder(), PauseLayer::kZOrder);
        EXPECT_EQ(d->getParent(), root_.get());
        // Every other source, while it is up: still one. (The back key closes it.)
        press("pauseButton");
        // The background event reaches the application directly, without a touch or key, so it
        // needs its own guard against a second dialog.
        app_->onBackground();
        frames(5);
        // The battle counts the requests of its button and back key, not the background's.
        const int asked = first == 2 ? 0 : 1;
        EXPECT_EQ(pauseDialogs(), 1);
        EXPECT_EQ(s.pauseRequests, asked);
        backKey(); // closes it; while it closes nothing opens another
        app_->onBackground();
        press("pauseButton");
        // Unchanged while closing: neither the back key that closed the dialog nor the button
        // press after it reached the battle as a request.
        EXPECT_EQ(s.pauseRequests, asked);
        // Covers the closing animation: 0.3 s is 18 frames at full speed.
        frames(30);
        EXPECT_EQ(pauseDialogs(), 0);
        EXPECT_FALSE(Stage::shared().isPaused());
    }
}

TEST_F(Pause, ResumingRestoresTheTimeScalePauseStateAndMusic) {
    MainScene& s = open(1, 1);
    frames(2);
    // Half speed differs from the normal scale of 1, so a resume that simply reset the scale would
    // fail below.
    Stage::shared().setTimeScale(0.5f);
    ASSERT_TRUE(kestrel::Audio::shared().isMusicPlaying());
    press("pauseButton");
    const int frozen = s.battleFrames;
    frames(20);
    EXPECT_EQ(s.battleFrames, frozen); // nothing of the battle moves
    EXPECT_FALSE(Global::instance()->autoPauseAllowed);
    ASSERT_TRUE(press("resumeBtn"));
    EXPECT_FALSE(Stage::shared().isPaused());
    EXPECT_FLOAT_EQ(Stage::shared().getTimeScale(), 0.5f);
    EXPECT_TRUE(kestrel::Audio::shared().isMusicPlaying());
    EXPECT_TRUE(Global::instance()->autoPauseAllowed);
    // The battle runs again at once, while the dialog is still closing with its touch mask in
    // place.
    EXPECT_TRUE(dialog<PauseLayer>()->touchMask->isVisible());
    // The animation follows the time scale: 18 frames at full speed become 36 at half speed, and
    // 40 leaves a small margin.
    frames(40); // 0.3 s at half speed
    EXPECT_EQ(dialog<PauseLayer>(), nullptr);
    // battleFrames counts ticks and not scaled time, so 40 ticks add 40 even at half speed.
    EXPECT_EQ(s.battleFrames, frozen + 40);
}

// The counterpart of the test above: resuming brings back the music's earlier state, which here
// was silence.
TEST_F(Pause, MusicStoppedBeforePausingStaysStopped) {
    open(1, 1);
    frames(2);
    kestrel::Audio::shared().stopMusic();
    press("pauseButton");
    press("resumeBtn");
    EXPECT_FALSE(kestrel::Audio::shared().isMusicPlaying());
}

TEST_F(Pause, TheSoundSwitchChangesItsPictureAndKeepsTheDialog) {
    // Fixed before the battle opens, so the first picture is known: stop5 stands for sound on and
    // stop6 for sound off.
    settings().setBool(save::kSound, true);
    open(1, 1);
    frames(2);
    press("pauseButton");
    PauseLayer* d = PauseLayer::current();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->soundBtn->getNormalPicture(), "pause/stop5.png");
    ASSERT_TRUE(press("soundBtn"));
    EXPECT_EQ(d->soundBtn->getNormalPicture(), "pause/stop6.png");
    // One press must reach the saved setting, the global flag and both applied volumes, so that
    // the change is heard now and kept for later.
    EXPECT_FALSE(settings().getBool(save::kSound));
    EXPECT_FALSE(Global::instance()->soundOn);
    EXPECT_FLOAT_EQ(audio_->appliedSoundVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio_->appliedMusicVolume(), 0.0f);
    ASSERT_TRUE(press("soundBtn"));
    EXPECT_EQ(d->soundBtn->getNormalPicture(), "pause/stop5.png");
    EXPECT_TRUE(settings().getBool(save::kSound));
    EXPECT_FLOAT_EQ(audio_->appliedSoundVolume(), 1.0f);
    EXPECT_EQ(PauseLayer::current(), d);
    EXPECT_TRUE(Stage::shared().isPaused());
}

TEST_F(Pause, QuittingLeavesTheBattleWithoutWritingProgress) {
    stage(1, 3, 1, 3);
    settings().setInt(save::kMoney, 777);
    MainScene& first = open(1, 3);
    // Lets the test see below that the old battle was really destroyed, and not just dropped from
    // Global.
    kestrel::Weak<MainScene> old(&first);
    frames(2);
    press("pauseButton");
    ASSERT_TRUE(press("quitBtn"));
    // Quitting removes the dialog and lifts the pause within the press itself, with no closing
    // animation; the change of screen follows in the next frames.
    EXPECT_EQ(dialog<PauseLayer>(), nullptr);
    EXPECT_FALSE(Stage::shared().isPaused());
    frames(2);
    // The level select takes over, the battle and its HUD gone.
    EXPECT_EQ(app_->flow().currentId(), ScreenId::LevelSelect);
    EXPECT_EQ(battle(), nullptr);
    EXPECT_FALSE(old);
    EXPECT_EQ(settings().getInt(save::kNextLittlePassIndex), 3);
    EXPECT_EQ(settings().getInt(save::key(save::kStarLevel, 1, 3)), 0);
    EXPECT_EQ(settings().getInt(save::kMoney), 777);
    EXPECT_EQ(root_->childTagged(123456), nullptr);
}

// The pause belongs to the shared stage and not to one battle. If the dialog were left behind or
// the pause kept, the next battle would start frozen.
TEST_F(Pause, ABattleTakenDownUnderTheDialogTakesTheDialogAlong) {
    open(1, 1);
    frames(2);
    backKey();
    ASSERT_NE(PauseLayer::current(), nullptr);
    ASSERT_TRUE(app_->flow().show(ScreenId::Battle)); // a host's command
    frames(1);
    EXPECT_EQ(PauseLayer::current(), nullptr);
    EXPECT_FALSE(Stage::shared().isPaused());
}

// The revive offer holds the battle paused by itself, so a pause dialog must not open on top of
// it.
TEST_F(Pause, OverTheReviveOfferNoSourceOpensIt) {
    carry(1000, 1000);
    open(1, 3);
    frames(2);
    wreck();
    ASSERT_TRUE(battle()->reviveLayer->isVisible());
    app_->onBackground();
    EXPECT_EQ(pauseDialogs(), 0);
    // The button may or may not be there to press; the check fails only if a press lands and a
    // dialog appears.
    EXPECT_FALSE(press("pauseButton") && pauseDialogs() > 0);
    EXPECT_EQ(pauseDialogs(), 0);
}

} // namespace
