// The facade with real files: the default lookup goes through the asset search roots.
#include "audio_fixture.h"

#include "kestrel/files.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

// Adds a temporary asset root holding one file to the recording set-up, so that lookups meet a
// real directory.
class AudioFilesTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        root = fs::temp_directory_path() / ("kestrel_audio_" + std::to_string(::getpid()));
        fs::create_directories(root / "sound1/sound");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // any lookup. Its text is no valid audio; these tests need it only to exist.
        std::ofstream(root / "sound1/sound/hit.ogg") << "not really audio";
        savedRoots = kestrel::files::searchRoots();
        kestrel::files::setSearchRoots({root.string()});
    }
    void TearDown() override {
        // Search roots are shared by the whole process, so they must be put back for later tests.
        kestrel::files::setSearchRoots(savedRoots);
        fs::remove_all(root);
        AudioTest::TearDown();
    }
    fs::path root;
    std::vector<std::string> savedRoots;
};

TEST_F(AudioFilesTest, RecordingBackendResolvesNamesThroughSearchRoots) {
    // Undoes the fixture's blanket setting, leaving the files on disk to decide what exists.
    rec->setAllExist(false);
    EXPECT_NE(audio().playSound("sound1/sound/hit.ogg"), 0u);
    EXPECT_EQ(audio().playSound("sound1/sound/absent_from_roots.ogg"), 0u);
    EXPECT_EQ(rec->playedSounds(), (std::vector<std::string>{(root / "sound1/sound/hit.ogg").string()}));
}

TEST_F(AudioFilesTest, SilentDefaultBackendStillHandsOutIdsForFilesThatExist) {
    // A null back end selects the silent default; rec must not be used from here on.
    audio().setBackend(nullptr);
    unsigned a = audio().playSound("sound1/sound/hit.ogg");
    unsigned b = audio().playSound("sound1/sound/hit.ogg");
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio().playSound("sound1/sound/silent_missing.ogg"), 0u);

    audio().playMusic("sound1/sound/hit.ogg");
    audio().pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().resumeMusic();
    EXPECT_TRUE(audio().isMusicPlaying());
}
