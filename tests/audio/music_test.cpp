/*
 * Drives the music side of the audio facade against a recording backend and checks both the state
 * the backend ends in and the events it logged. Calls go in through audio(), and results are read
 * back through rec, count() and warnings. The recorder also plays the part of the outside world:
 * it can end a track, hide files or make one fail to decode. Event counts matter because a
 * needless load or resume would leave the same final state as a correct run.
 */
#include "audio_fixture.h"

TEST_F(AudioTest, MusicPlaysLoopingOrOnceAndReplacesTheTrack) {
    audio().playMusic("sound1/bg/gameBg.ogg");
    EXPECT_EQ(rec->musicState(), MusicState::Playing);
    EXPECT_TRUE(rec->musicLoops());
    EXPECT_TRUE(audio().isMusicPlaying());

    audio().playMusic("sound1/bg/lose.ogg", false);
    EXPECT_EQ(rec->currentMusic(), "sound1/bg/lose.ogg");
    EXPECT_FALSE(rec->musicLoops());
    // Stands in for a play-once track reaching its end, with no stop call made.
    rec->finishMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
}

// UIBg is preloaded and played twice, bossBg is played twice without a preload: four plays, but
// one load per name.
TEST_F(AudioTest, MusicIsLoadedOnceWhetherPreloadedOrNot) {
    audio().preloadMusic("sound1/bg/UIBg.ogg");
    audio().playMusic("sound1/bg/UIBg.ogg");
    audio().playMusic("sound1/bg/bossBg.ogg");
    audio().playMusic("sound1/bg/UIBg.ogg");
    audio().stopMusic(); // keeps the track loaded
    audio().playMusic("sound1/bg/bossBg.ogg");
    EXPECT_EQ(count(Kind::LoadMusic), 2u);
    EXPECT_EQ(count(Kind::PlayMusic), 4u);
}

TEST_F(AudioTest, MissingOrUndecodableTrackLeavesTheMusicStopped) {
    // Hides every file by default, so nowhere.ogg needs no entry of its own.
    rec->setAllExist(false);
    rec->addExisting("sound1/bg/gameBg.ogg");
    rec->addUndecodable("sound1/bg/broken.ogg");
    for (const char* bad : {"sound1/bg/nowhere.ogg", "sound1/bg/broken.ogg"}) {
        SCOPED_TRACE(bad);
        // A good track plays first, so the failed play has to stop it rather than just not start.
        audio().playMusic("sound1/bg/gameBg.ogg");
        audio().playMusic(bad);
        EXPECT_FALSE(audio().isMusicPlaying());
        // The pause and resume must not bring the earlier good track back.
        audio().pauseMusic();
        audio().resumeMusic();
        EXPECT_FALSE(audio().isMusicPlaying());
    }
    audio().playMusic("sound1/bg/nowhere.ogg");
    EXPECT_EQ(warnings.size(), 2u); // one per bad name, not per attempt
}

// Each row drives the track, then pauses and resumes it: music comes back only when the
// pause caught it playing.
TEST_F(AudioTest, ResumeOnlyRestartsMusicThatWasPlayingWhenPaused) {
    enum Step { Play, PlayOnce, Finish, Stop, Pause, Resume, PlayOther };
    const struct {
        const char* what;
        std::vector<Step> steps;
        MusicState expected;
        // Tells a real resume from music that plays for another reason: the new-track row ends
        // Playing with 0 resumes.
        std::size_t resumesSent;
    } cases[] = {
        {"paused while playing", {Play, Pause, Resume}, MusicState::Playing, 1},
        {"never started", {Pause, Resume}, MusicState::Stopped, 0},
        {"stopped before the pause", {Play, Stop, Pause, Resume}, MusicState::Stopped, 0},
        {"ran out before the pause", {PlayOnce, Finish, Pause, Resume}, MusicState::Stopped, 0},
        {"stopped while paused", {Play, Pause, Stop, Resume}, MusicState::Stopped, 0},
        {"new track while paused", {Play, Pause, PlayOther, Resume}, MusicState::Playing, 0},
        {"paused twice", {Play, Pause, Pause, Resume}, MusicState::Playing, 1},
        {"resumed twice", {Play, Pause, Resume, Resume}, MusicState::Playing, 1},
        {"resume without pause", {Play, Resume}, MusicState::Playing, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stopping comes before the resume, so clearing an old pause cannot restart the previous
        // row's track.
        audio().stopMusic();
        audio().resumeMusic(); // clears any pause left by the previous row
        rec->clearEvents();
        for (Step s : c.steps) {
            switch (s) {
            case Play:
                audio().playMusic("sound1/bg/gameBg.ogg");
                break;
            case PlayOnce:
                audio().playMusic("sound1/bg/lose.ogg", false);
                break;
            case Finish:
                rec->finishMusic();
                break;
            case Stop:
                audio().stopMusic();
                break;
            case Pause:
                audio().pauseMusic();
                break;
            case Resume:
                audio().resumeMusic();
                break;
            case PlayOther:
                audio().playMusic("sound1/bg/bossBg.ogg");
                break;
            }
        }
        EXPECT_EQ(rec->musicState(), c.expected);
        EXPECT_EQ(count(Kind::ResumeMusic), c.resumesSent);
    }
}
