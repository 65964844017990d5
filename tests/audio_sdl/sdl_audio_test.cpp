// SdlAudio behind the facade, on SDL's dummy driver: no sound card needed, real mixer channels.
#include "kestrel/audio.h"
#include "kestrel/files.h"
#include "kestrel_sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using kestrel_sdl::SdlAudio;

namespace {
// A short 16-bit mono WAV tone. Effects are told apart by header, music by the name's extension.
void writeTone(const fs::path& path, double hz) {
    // A tenth of a second: 22050 / 10 = 2205 samples of two bytes, so 4410 bytes of data.
    const std::uint32_t rate = 22050, samples = rate / 10, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the value's bytes in host order; WAV fields are little-endian, so this relies on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of header plus the samples, 4446
    // here.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // Length of the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    // A peak of 8000 stays inside the 16-bit limit of 32767. At 440 Hz the loop writes 44 full
    // cycles.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(8000 * std::sin(i * hz * 6.2831853 / rate))));
}
} // namespace

// Gives each test its own sound files and a live SdlAudio installed in the shared facade. The
// facade owns the backend; sdl is a borrowed pointer to it, used to ask about single play ids.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        root = fs::temp_directory_path() / ("kestrel_sdl_audio_" + std::to_string(::getpid()));
        fs::create_directories(root / "sound");
        writeTone(root / "sound/hit.ogg", 440);
        writeTone(root / "sound/rotor.ogg", 660);
        writeTone(root / "bg.wav", 220);
        std::ofstream(root / "sound/broken.ogg") << "this is not audio";
        savedRoots = kestrel::files::searchRoots();
        kestrel::files::setSearchRoots({root.string()});

        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The driver variable must be set before this call, because SDL reads it when audio is
        // initialised.
        auto backend = SdlAudio::open();
        // Taken before the move below empties backend. It is null when open() returned its silent
        // fallback.
        sdl = dynamic_cast<SdlAudio*>(backend.get());
        audio().setBackend(std::move(backend));
        // Keeps the test body from running with a null sdl; TearDown still runs after a skip.
        if (!sdl) GTEST_SKIP() << "the dummy audio driver could not be opened";
    }
    void TearDown() override {
        audio().setBackend(nullptr);
        kestrel::files::setSearchRoots(savedRoots);
        fs::remove_all(root);
    }
    static kestrel::Audio& audio() { return kestrel::Audio::shared(); }
    void expectAllSoundsPlay(const fs::path& root);

    fs::path root;
    std::vector<std::string> savedRoots;
    SdlAudio* sdl = nullptr;
};

TEST_F(SdlAudioTest, StaleIdNeverStopsAReusedChannel) {
    unsigned first = audio().playSound("sound/rotor.ogg", true);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(sdl->isSoundPlaying(first));
    audio().stopSound(first);
    EXPECT_FALSE(sdl->isSoundPlaying(first));

    unsigned second = audio().playSound("sound/hit.ogg", true);
    ASSERT_NE(second, 0u);
    // An id names one play, not a channel. The check below takes the channel as (id - 1) %
    // kChannels, so ids 1 and 1 + kChannels share channel 0.
    EXPECT_NE(second, first);
    // The freed channel is the lowest free one, so the new play lands on it.
    ASSERT_EQ((second - 1) % SdlAudio::kChannels, (first - 1) % SdlAudio::kChannels);
    // Neither call may touch the new play: first has already ended, and 0 is what a play that
    // failed returns.
    audio().stopSound(first);
    audio().stopSound(0);
    EXPECT_TRUE(sdl->isSoundPlaying(second));
    audio().stopSound(second);
    EXPECT_FALSE(sdl->isSoundPlaying(second));
}

TEST_F(SdlAudioTest, FullChannelPoolDropsThePlayWithIdZero) {
    std::set<unsigned> ids;
    // Looping plays hold their channels, so none can run out and make room for the extra play.
    for (int i = 0; i < SdlAudio::kChannels; ++i)
        ids.insert(audio().playSound("sound/hit.ogg", true));
    // The set drops duplicates, so this size shows that the ids are all different.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(SdlAudio::kChannels));
    EXPECT_EQ(ids.count(0u), 0u);
    EXPECT_EQ(audio().playSound("sound/hit.ogg", true), 0u);

    audio().pauseAllSounds();
    audio().resumeAllSounds();
    for (unsigned id : ids)
        EXPECT_TRUE(sdl->isSoundPlaying(id));
    audio().stopAllSounds();
    for (unsigned id : ids)
        EXPECT_FALSE(sdl->isSoundPlaying(id));
    EXPECT_NE(audio().playSound("sound/hit.ogg", true), 0u);
}

TEST_F(SdlAudioTest, UnloadStopsTheEffectAndAPlayLoadsItAgain) {
    unsigned id = audio().playSound("sound/rotor.ogg", true);
    // The effect is still looping here, so unloading has to end its play as well.
    audio().unloadSound("sound/rotor.ogg");
    EXPECT_FALSE(sdl->isSoundPlaying(id));
    unsigned again = audio().playSound("sound/rotor.ogg", true);
    EXPECT_TRUE(sdl->isSoundPlaying(again));
}

// broken.ogg exists but holds text, while missing.ogg was never written, so both a decode failure
// and a failed lookup are covered.
TEST_F(SdlAudioTest, BadFilesPlayNothing) {
    EXPECT_EQ(audio().playSound("sound/broken.ogg"), 0u);
    EXPECT_EQ(audio().playSound("sound/missing.ogg"), 0u);
    audio().playMusic("sound/broken.ogg");
    EXPECT_FALSE(audio().isMusicPlaying());
}

TEST_F(SdlAudioTest, MusicPausesResumesAndStops) {
    audio().setMusicVolume(0.5f);
    audio().playMusic("bg.wav");
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().resumeMusic();
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().stopMusic();
    audio().resumeMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
}

// Every .ogg under root/sound1 plays: music as the music track, the rest as effects.
void SdlAudioTest::expectAllSoundsPlay(const fs::path& root) {
    // root is the parameter here and hides the fixture's member, so TearDown still deletes only
    // the temporary directory.
    const fs::path sounds = root / "sound1";
    // The skip returns from this helper only; its callers do nothing after the call.
    if (!fs::is_directory(sounds)) GTEST_SKIP() << "no sounds under " << sounds;
    kestrel::files::setSearchRoots({root.string()});
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sounds)) {
        if (entry.path().extension() != ".ogg") continue;
        std::string name = fs::relative(entry.path(), root).string();
        SCOPED_TRACE(name);
        if (entry.path().parent_path().filename() == "bg") {
            audio().playMusic(name);
            EXPECT_TRUE(audio().isMusicPlaying());
        } else {
            // Looping keeps even a very short effect alive until the check. The stop then frees
            // its channel, so a long list of files cannot fill the pool.
            unsigned id = audio().playSound(name, true);
            EXPECT_TRUE(sdl->isSoundPlaying(id));
            audio().stopSound(id);
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(SdlAudioTest, ShippedSoundsAllDecode) { expectAllSoundsPlay(TRAVUN_ASSETS_DIR); }

#ifdef TRAVUN_GENERATED_ASSETS_DIR
TEST_F(SdlAudioTest, RenderedSoundsAllDecode) { expectAllSoundsPlay(TRAVUN_GENERATED_ASSETS_DIR); }
#endif

TEST_F(SdlAudioTest, SecondMixerFallsBackToSilenceAndLeavesTheFirstPlaying) {
    unsigned id = audio().playSound("sound/rotor.ogg", true);
    {
        // The inner scope destroys the second backend before the last check, so its destruction
        // must leave the first mixer alone too.
        auto second = SdlAudio::open();
        EXPECT_EQ(dynamic_cast<SdlAudio*>(second.get()), nullptr);
    }
    EXPECT_TRUE(sdl->isSoundPlaying(id));
}

TEST(SdlAudioOpen, FallsBackToSilenceWhenNoDeviceOpens) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // Needs no fixture, as no device should open; the fixture sets the driver variable afresh for
    // its own tests.
    auto backend = SdlAudio::open();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(dynamic_cast<SdlAudio*>(backend.get()), nullptr);
    EXPECT_NE(backend->playSound("anything", false), 0u); // silence still hands out ids
}
