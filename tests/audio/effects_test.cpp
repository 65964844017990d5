#include "audio_fixture.h"

#include <cmath>
#include <limits>
#include <set>

using kestrel::RecordingAudio;

TEST_F(AudioTest, EachPlayGetsItsOwnNonZeroId) {
    unsigned a = audio().playEffect("sound1/sound/hit.ogg");
    unsigned b = audio().playEffect("sound1/sound/hit.ogg");
    unsigned c = audio().playEffect("sound1/sound/zhishengji.ogg", true);
    std::set<unsigned> ids{a, b, c};
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids.count(0u), 0u);
    auto plays = rec->eventsOf(Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[2], (RecordingAudio::Event{Kind::PlayEffect, "sound1/sound/zhishengji.ogg", c, true}));
    EXPECT_FALSE(plays[0].loop);
}

TEST_F(AudioTest, StopByIdStopsOnlyThatPlayAndStaleOrZeroIdsAreHarmless) {
    unsigned rotor = audio().playEffect("sound1/sound/zhishengji.ogg", true);
    unsigned dying = audio().playEffect("sound1/sound/beDeading.ogg", true);
    unsigned hit = audio().playEffect("sound1/sound/hit.ogg");

    audio().stopEffect(rotor);
    EXPECT_EQ(rec->activeEffects(), (std::vector<unsigned>{dying, hit}));

    rec->finishEffect(hit);    // ran out by itself
    audio().stopEffect(rotor); // twice
    audio().stopEffect(hit);   // already over
    audio().stopEffect(0);     // "no sound" as stored by the game before anything played
    EXPECT_EQ(rec->activeEffects(), (std::vector<unsigned>{dying}));
    for (const auto& e : rec->eventsOf(Kind::StopEffect))
        EXPECT_NE(e.id, 0u);

    // A new play never reuses an id handed out before, so an old id cannot stop it.
    unsigned again = audio().playEffect("sound1/sound/hit.ogg");
    EXPECT_NE(again, hit);
    audio().stopEffect(hit);
    EXPECT_TRUE(rec->isEffectActive(again));
}

TEST_F(AudioTest, NoFreeVoiceReturnsZero) {
    rec->setVoiceLimit(1);
    EXPECT_NE(audio().playEffect("sound1/sound/hit.ogg"), 0u);
    EXPECT_EQ(audio().playEffect("sound1/sound/hit.ogg"), 0u);
    EXPECT_EQ(rec->playedEffects().size(), 1u);
}

TEST_F(AudioTest, MissingEffectPlaysNothingReturnsZeroAndIsLoggedOnce) {
    rec->setAllExist(false);
    rec->addExisting("sound1/sound/hit.ogg");
    // A multi-kill chain past six asks for files that do not exist.
    audio().preloadEffect("sound1/sound/MultiKill_7_BL.ogg");
    EXPECT_EQ(audio().playEffect("sound1/sound/MultiKill_7_BL.ogg"), 0u);
    EXPECT_EQ(audio().playEffect("sound1/sound/MultiKill_7_BL.ogg", true), 0u);
    EXPECT_NE(audio().playEffect("sound1/sound/hit.ogg"), 0u);

    EXPECT_EQ(rec->playedEffects(), (std::vector<std::string>{"sound1/sound/hit.ogg"}));
    for (const auto& e : rec->eventsOf(Kind::LoadEffect))
        EXPECT_EQ(e.name, "sound1/sound/hit.ogg");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("MultiKill_7_BL.ogg"), std::string::npos);
}

TEST_F(AudioTest, UndecodableEffectIsTriedOnceAndPlaysNothing) {
    rec->addUndecodable("sound1/sound/broken.ogg");
    audio().preloadEffect("sound1/sound/broken.ogg");
    EXPECT_EQ(audio().playEffect("sound1/sound/broken.ogg"), 0u);
    EXPECT_EQ(audio().playEffect("sound1/sound/broken.ogg"), 0u);
    EXPECT_EQ(count(Kind::LoadEffect), 1u);
    EXPECT_EQ(count(Kind::PlayEffect), 0u);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AudioTest, EffectsLoadOnDemandOnceAndAgainAfterUnload) {
    const std::string name = "sound1/sound/go.ogg";
    audio().playEffect(name);
    audio().playEffect(name);
    EXPECT_EQ(count(Kind::LoadEffect), 1u);
    ASSERT_GE(rec->events().size(), 2u);
    EXPECT_EQ(rec->events()[0].kind, Kind::LoadEffect); // loaded before it is played

    audio().preloadEffect("sound1/sound/win.ogg");
    audio().playEffect("sound1/sound/win.ogg");
    EXPECT_EQ(count(Kind::LoadEffect), 2u);

    unsigned looping = audio().playEffect(name, true);
    audio().unloadEffect(name);
    EXPECT_FALSE(rec->isEffectActive(looping));
    audio().unloadEffect(name);                     // twice
    audio().unloadEffect("sound1/sound/never.ogg"); // never loaded
    EXPECT_EQ(count(Kind::UnloadEffect), 1u);

    audio().playEffect(name);
    EXPECT_EQ(count(Kind::LoadEffect), 3u);
}

TEST_F(AudioTest, PauseAndResumeAllEffects) {
    unsigned rotor = audio().playEffect("sound1/sound/zhishengji.ogg", true);
    audio().pauseAllEffects();
    EXPECT_TRUE(rec->isEffectPaused(rotor));
    unsigned later = audio().playEffect("sound1/sound/menu.ogg");
    EXPECT_FALSE(rec->isEffectPaused(later));
    audio().resumeAllEffects();
    EXPECT_FALSE(rec->isEffectPaused(rotor));
    EXPECT_TRUE(rec->isEffectActive(rotor));

    // The pause dialog: stop every effect, then pause; resuming brings back nothing.
    audio().stopAllEffects();
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    EXPECT_TRUE(rec->activeEffects().empty());
    audio().stopEffect(rotor);
    EXPECT_TRUE(rec->activeEffects().empty());
}

TEST_F(AudioTest, VolumesAreClampedToUnitRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The game's sound toggle writes 100 for "on" and 0 for "off".
    const struct {
        float in, out;
    } cases[] = {{100.0f, 1.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f},
                 {-3.0f, 0.0f},  {inf, 1.0f},  {-inf, 0.0f},   {nan, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        audio().setMusicVolume(c.in);
        audio().setEffectsVolume(c.in);
        EXPECT_EQ(audio().musicVolume(), c.out);
        EXPECT_EQ(audio().effectsVolume(), c.out);
        EXPECT_EQ(rec->appliedMusicVolume(), c.out);
        EXPECT_EQ(rec->appliedEffectsVolume(), c.out);
    }
}

TEST_F(AudioTest, NewBackendStartsAfresh) {
    audio().preloadEffect("sound1/sound/hit.ogg");
    audio().setEffectsVolume(0.0f);
    audio().setMusicVolume(0.0f);

    auto next = std::make_unique<RecordingAudio>();
    RecordingAudio* fresh = next.get();
    fresh->setAllExist(true);
    audio().setBackend(std::move(next));
    EXPECT_EQ(audio().effectsVolume(), 1.0f);
    EXPECT_EQ(fresh->appliedEffectsVolume(), 1.0f);
    EXPECT_EQ(fresh->appliedMusicVolume(), 1.0f);

    EXPECT_NE(audio().playEffect("sound1/sound/hit.ogg"), 0u);
    EXPECT_EQ(fresh->eventsOf(Kind::LoadEffect).size(), 1u); // the old back end's load does not carry over
}
