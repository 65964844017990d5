// The sounds rendered at build time, checked against what the game's code asks for.
#include "game_sound_names.h"
#include "ogg_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
const fs::path kGenerated = TRAVUN_GENERATED_SOUNDS_DIR;

// The source tree is scanned on the first call only, and all tests share the result.
const GameSoundNames& asked() {
    static const GameSoundNames names = gameSoundNames(TRAVUN_GAME_SOURCE_DIR);
    return names;
}

bool isMusic(const std::string& name) { return name.rfind("sound1/bg/", 0) == 0; }

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Levels {
    // -1 stands for not measured. If sox prints nothing usable, rms stays negative and the test's
    // check that it is above 0 fails.
    double peak = -1, rms = -1;
};
// Peak and RMS amplitude as sox measures them after decoding.
Levels measure(const fs::path& file) {
    // sox writes its statistics to the error stream, which popen does not capture, so it is
    // redirected into the output. The -n discards the decoded audio.
    const std::string cmd = std::string(TRAVUN_SOX) + " '" + file.string() + "' -n stat 2>&1";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        ::pclose(p);
    }
    auto field = [&](const char* name) {
        std::smatch m;
        return std::regex_search(out, m, std::regex(std::string(name) + R"(:\s*(-?[0-9.]+))"))
                   ? std::stod(m[1].str())
                   : -1.0;
    };
    Levels l;
    // The lowest sample is normally negative, so the larger magnitude counts: 0.5 and -0.7 give a
    // peak of 0.7.
    l.peak = std::max(std::fabs(field("Maximum amplitude")), std::fabs(field("Minimum amplitude")));
    // The run of spaces must match sox's own column padding exactly, or the field is not found.
    l.rms = field("RMS     amplitude");
    return l;
}
// Full scale, 1.0, is 0 dB and 0.1 is -20 dB. The amplitude must be above 0, which the caller
// asserts first.
double dB(double amplitude) { return 20 * std::log10(amplitude); }
} // namespace

TEST(GameSoundNames, ScanFindsThePreloadListMusicAndEveryFormat) {
    const GameSoundNames& g = asked();
    // The message calls front() on the list, which is fine because gtest evaluates it only when
    // the check fails and the list has an entry.
    EXPECT_TRUE(g.unknownFormats.empty())
        << "a sound format with no known range: " << g.unknownFormats.front();
    // Thirty-nine effects and the last one, se_ohno, are preloaded by bare name.
    EXPECT_GE(g.bareNames, 40);
    // The numbered names prove that formats were expanded; MultiKill_8_BL is the very top of its
    // range.
    for (const char* name :
         {"sound1/bg/UIBg.ogg", "sound1/bg/gameBg.ogg", "sound1/bg/bossBg.ogg", "sound1/bg/lose.ogg",
          "sound1/sound/se_ohno.ogg", "sound1/sound/addBlood.ogg", "sound1/sound/MultiKill_8_BL.ogg",
          "sound1/sound/gunAttackSound_9.ogg", "sound1/sound/gunReloadSound_7.ogg"})
        EXPECT_EQ(g.names.count(name), 1u) << name;
}

TEST(RenderedSounds, EverySoundTheGameAsksForIsAWholeOggVorbisFileOfSensibleLength) {
    // Without this, a scan that found nothing would pass, since the loop would have nothing to
    // check.
    ASSERT_FALSE(asked().names.empty());
    for (const std::string& name : asked().names) {
        SCOPED_TRACE(name);
        const fs::path file = kGenerated / name;
        // ASSERT ends the whole test at the first missing file, and the trace above adds the
        // sound's name to the message.
        ASSERT_TRUE(fs::is_regular_file(file)) << "not rendered: " << file;
        EXPECT_EQ(readAll(file).substr(0, 4), "OggS");
        const OggVorbisInfo info = readOggVorbis(file);
        ASSERT_TRUE(info.valid) << info.problem;
        EXPECT_EQ(info.rate, 44100u);
        EXPECT_TRUE(info.channels == 1 || info.channels == 2) << info.channels;
        if (isMusic(name)) {
            EXPECT_GE(info.seconds, 8.0);
            EXPECT_LE(info.seconds, 31.0);
        } else {
            // Effects are short; the looping rotor and the near-death alarm stay within two seconds too.
            EXPECT_GE(info.seconds, 0.03);
            EXPECT_LE(info.seconds, 2.01);
        }
    }
}

TEST(RenderedSounds, NothingClipsOrFallsSilentAndLoudnessIsAlike) {
    if (!fs::exists(TRAVUN_SOX)) GTEST_SKIP() << "sox is not installed";
    for (const std::string& name : asked().names) {
        SCOPED_TRACE(name);
        const fs::path file = kGenerated / name;
        if (!fs::exists(file)) continue; // reported by the test above
        const Levels l = measure(file);
        ASSERT_GT(l.peak, 0.0);
        ASSERT_GT(l.rms, 0.0);
        EXPECT_LT(l.peak, 0.99) << "clips";
        // The window from -26 to -14 dB is an RMS amplitude of roughly 0.05 to 0.2.
        EXPECT_GE(dB(l.rms), -26.0) << "too quiet";
        EXPECT_LE(dB(l.rms), -14.0) << "too loud";
    }
}

// The reader above must refuse what a broken build step could leave behind.
TEST(OggVorbisReader, RefusesACutOrDamagedFile) {
    const fs::path good = kGenerated / "sound1/bg/lose.ogg";
    if (!fs::exists(good)) GTEST_SKIP() << "not rendered";
    // The intact file must be accepted first, or the refusals below would prove nothing.
    ASSERT_TRUE(readOggVorbis(good).valid) << readOggVorbis(good).problem;
    const std::string bytes = readAll(good);
    const fs::path bad = fs::temp_directory_path() / ("sound_assets_" + std::to_string(::getpid()) + ".ogg");
    // Every damaged version overwrites the same temporary file, which is closed before it is read
    // and removed at the end.
    auto check = [&](const std::string& content, const char* what) {
        std::ofstream(bad, std::ios::binary) << content;
        EXPECT_FALSE(readOggVorbis(bad).valid) << what;
    };
    check(bytes.substr(0, bytes.size() / 2), "cut in half");
    std::string flipped = bytes;
    // XOR with a nonzero value is certain to change the byte, whatever it was.
    flipped[flipped.size() / 2] ^= 0x55;
    check(flipped, "one byte changed");
    // Four bytes have the right signature but are short of the 27 that a page header needs.
    check("OggS", "header only");
    check("", "empty");
    check("RIFF" + bytes.substr(4), "not Ogg");
    fs::remove(bad);
}
