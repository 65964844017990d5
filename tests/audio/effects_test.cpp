/*
 * Checks how the audio facade turns play, stop, pause, volume and unload calls into back-end
 * events. The tests act through audio() and then compare ids, event counts and active sounds held
 * by the recording back end, which stands in for a sound device. Several tests depend on state the
 * facade keeps between calls: which effects are loaded, which have failed, and the current
 * volumes. Expected counts are therefore running totals within a test, and moving a call changes
 * the numbers after it.
 */
#include "audio_fixture.h"

#include <cmath>
#include <limits>
#include <set>

using kestrel::RecordingAudio;

TEST_F(AudioTest, EachPlayGetsItsOwnNonZeroId) {
    unsigned a = audio().playSound("sound1/sound/hit.ogg");
    unsigned b = audio().playSound("sound1/sound/hit.ogg");
    unsigned c = audio().playSound("sound1/sound/zhishengji.ogg", true);
    // A set drops duplicates, so a size of 3 proves that all three ids differ, even the two plays
    // of the same file.
    std::set<unsigned> ids{a, b, c};
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids.count(0u), 0u);
    auto plays = rec->eventsOf(Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[2], (RecordingAudio::Event{Kind::PlayEffect, "sound1/sound/zhishengji.ogg", c, true}));
    EXPECT_FALSE(plays[0].loop);
}

// Ids outlive their sounds in the caller's hands, so stopping one that has ended, was already
// stopped or is 0 must leave the other sounds alone.
TEST_F(AudioTest, StopByIdStopsOnlyThatPlayAndStaleOrZeroIdsAreHarmless) {
    unsigned rotor = audio().playSound("sound1/sound/zhishengji.ogg", true);
    unsigned dying = audio().playSound("sound1/sound/beDeading.ogg", true);
    unsigned hit = audio().playSound("sound1/sound/hit.ogg");

    audio().stopSound(rotor);
    EXPECT_EQ(rec->activeSounds(), (std::vector<unsigned>{dying, hit}));

    rec->finishSound(hit);    // ran out by itself
    audio().stopSound(rotor); // twice
    audio().stopSound(hit);   // already over
    audio().stopSound(0);     // "no sound" as stored by the game before anything played
    EXPECT_EQ(rec->activeSounds(), (std::vector<unsigned>{dying}));
    // Id 0 must be dropped in the facade, before it reaches the back end.
    for (const auto& e : rec->eventsOf(Kind::StopEffect))
        EXPECT_NE(e.id, 0u);

    // A new play never reuses an id handed out before, so an old id cannot stop it.
    unsigned again = audio().playSound("sound1/sound/hit.ogg");
    EXPECT_NE(again, hit);
    audio().stopSound(hit);
    EXPECT_TRUE(rec->isSoundActive(again));
}

TEST_F(AudioTest, NoFreeVoiceReturnsZero) {
    // The first play is never finished, so it holds the only voice when the second one asks.
    rec->setVoiceLimit(1);
    EXPECT_NE(audio().playSound("sound1/sound/hit.ogg"), 0u);
    EXPECT_EQ(audio().playSound("sound1/sound/hit.ogg"), 0u);
    EXPECT_EQ(rec->playedSounds().size(), 1u);
}

TEST_F(AudioTest, MissingEffectPlaysNothingReturnsZeroAndIsLoggedOnce) {
    rec->setAllExist(false);
    rec->addExisting("sound1/sound/hit.ogg");
    // A multi-kill chain past six asks for files that do not exist.
    audio().preloadSound("sound1/sound/MultiKill_7_BL.ogg");
    EXPECT_EQ(audio().playSound("sound1/sound/MultiKill_7_BL.ogg"), 0u);
    EXPECT_EQ(audio().playSound("sound1/sound/MultiKill_7_BL.ogg", true), 0u);
    EXPECT_NE(audio().playSound("sound1/sound/hit.ogg"), 0u);

    EXPECT_EQ(rec->playedSounds(), (std::vector<std::string>{"sound1/sound/hit.ogg"}));
    // The missing file must be turned away before any load is tried, so the only load recorded is
    // for hit.ogg.
    for (const auto& e : rec->eventsOf(Kind::LoadEffect))
        EXPECT_EQ(e.name, "sound1/sound/hit.ogg");
    // One preload and two plays ask for the missing file, yet only the first request may warn.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("MultiKill_7_BL.ogg"), std::string::npos);
}

TEST_F(AudioTest, UndecodableEffectIsTriedOnceAndPlaysNothing) {
    // The fixture makes every file exist, so this one passes the existence check and fails only
    // when it is loaded.
    rec->addUndecodable("sound1/sound/broken.ogg");
    audio().preloadSound("sound1/sound/broken.ogg");
    EXPECT_EQ(audio().playSound("sound1/sound/broken.ogg"), 0u);
    EXPECT_EQ(audio().playSound("sound1/sound/broken.ogg"), 0u);
    // The preload uses up the single attempt; both plays must remember the failure instead of
    // decoding again.
    EXPECT_EQ(count(Kind::LoadEffect), 1u);
    EXPECT_EQ(count(Kind::PlayEffect), 0u);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AudioTest, EffectsLoadOnDemandOnceAndAgainAfterUnload) {
    const std::string name = "sound1/sound/go.ogg";
    audio().playSound(name);
    audio().playSound(name);
    EXPECT_EQ(count(Kind::LoadEffect), 1u);
    ASSERT_GE(rec->events().size(), 2u);
    EXPECT_EQ(rec->events()[0].kind, Kind::LoadEffect); // loaded before it is played

    audio().preloadSound("sound1/sound/win.ogg");
    audio().playSound("sound1/sound/win.ogg");
    // One load for go.ogg and one for the win.ogg preload; playing win.ogg afterwards adds none.
    EXPECT_EQ(count(Kind::LoadEffect), 2u);

    // Keeps a play of the effect running, to show that unloading also stops its sounds.
    unsigned looping = audio().playSound(name, true);
    audio().unloadSound(name);
    EXPECT_FALSE(rec->isSoundActive(looping));
    audio().unloadSound(name);                     // twice
    audio().unloadSound("sound1/sound/never.ogg"); // never loaded
    // Only the first unload had something loaded to release; the other two must not reach the back
    // end.
    EXPECT_EQ(count(Kind::UnloadEffect), 1u);

    audio().playSound(name);
    // go.ogg, win.ogg, then go.ogg again, since unloading forgot it.
    EXPECT_EQ(count(Kind::LoadEffect), 3u);
}

TEST_F(AudioTest, PauseAndResumeAllEffects) {
    unsigned rotor = audio().playSound("sound1/sound/zhishengji.ogg", true);
    audio().pauseAllSounds();
    EXPECT_TRUE(rec->isSoundPaused(rotor));
    unsigned later = audio().playSound("sound1/sound/menu.ogg");
    // Pausing affects the sounds active at that moment and is no lasting state, so a sound started
    // afterwards is heard at once.
    EXPECT_FALSE(rec->isSoundPaused(later));
    audio().resumeAllSounds();
    EXPECT_FALSE(rec->isSoundPaused(rotor));
    EXPECT_TRUE(rec->isSoundActive(rotor));

    // The pause dialog: stop every effect, then pause; resuming brings back nothing.
    audio().stopAllSounds();
    audio().pauseAllSounds();
    audio().resumeAllSounds();
    EXPECT_TRUE(rec->activeSounds().empty());
    audio().stopSound(rotor);
    EXPECT_TRUE(rec->activeSounds().empty());
}

TEST_F(AudioTest, VolumesAreClampedToUnitRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The game's sound toggle writes 100 for "on" and 0 for "off".
    const struct {
        // NaN is listed because it compares false with everything, so a plain min/max clamp can
        // let it through; here it must become 0.
        float in, out;
    } cases[] = {{100.0f, 1.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f},
                 {-3.0f, 0.0f},  {inf, 1.0f},  {-inf, 0.0f},   {nan, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        audio().setMusicVolume(c.in);
        audio().setSoundVolume(c.in);
        EXPECT_EQ(audio().musicVolume(), c.out);
        EXPECT_EQ(audio().soundVolume(), c.out);
        EXPECT_EQ(rec->appliedMusicVolume(), c.out);
        EXPECT_EQ(rec->appliedSoundVolume(), c.out);
    }
}

TEST_F(AudioTest, NewBackendStartsAfresh) {
    // Leaves a loaded effect and two zero volumes behind, so anything carried over to the next
    // back end would show below.
    audio().preloadSound("sound1/sound/hit.ogg");
    audio().setSoundVolume(0.0f);
    audio().setMusicVolume(0.0f);

    auto next = std::make_unique<RecordingAudio>();
    RecordingAudio* fresh = next.get();
    fresh->setAllExist(true);
    audio().setBackend(std::move(next));
    // Both the facade's own value and the one applied to the back end return to 1, not the 0 set
    // above.
    EXPECT_EQ(audio().soundVolume(), 1.0f);
    EXPECT_EQ(fresh->appliedSoundVolume(), 1.0f);
    EXPECT_EQ(fresh->appliedMusicVolume(), 1.0f);

    EXPECT_NE(audio().playSound("sound1/sound/hit.ogg"), 0u);
    EXPECT_EQ(fresh->eventsOf(Kind::LoadEffect).size(), 1u); // the old back end's load does not carry over
}
