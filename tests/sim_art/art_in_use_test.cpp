// Everything the game shows and plays, at start-up and in a battle of each chapter, comes from the
// pictures, rigs and sounds the build rendered, never from a placeholder. Measured on what is drawn on
// the screen and started on the speakers, so files that are only loaded (every enemy kind's rig is
// loaded for every battle) count once they appear, and not before.
#include "art_report.h"
#include "drawn_pictures.h"
#include "missing_asks.h"
#include "played_sounds.h"
#include "screens/LoadingScene.h"
#include "shown_files.h"

#include "Autoplay.h"
#include "Script.h"
#include "Session.h"
#include "app/Global.h"
#include "app/SaveKeys.h"
#include "battle/MainScene.h"
#include "kestrel/audio.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kestrel;

namespace {

constexpr Size kScreen{800, 480};

// One session with every recorder attached: the drawing back end notes each frame's pictures, the
// tree walk after each frame the sheet frames and rigs on the screen, the audio back end each sound
// started.
class ArtInUse : public ::testing::Test {
protected:
    void SetUp() override {
        hostkit::registerBattleHooks();
        // As the driver does: each start-up picture is read before the next frame, so how far the
        // loading screen has got never depends on how busy the machine is.
        LoadingScene::setSteadyLoading(true);
        Audio::shared().setBackend(std::make_unique<PlayedSounds>(used));
        asks = std::make_unique<MissingAsks>(used);
    }
    void TearDown() override {
        session.reset();
        Audio::shared().setBackend(nullptr);
        asks.reset();
        LoadingScene::setSteadyLoading(false);
    }

    void start(bool tutorials) {
        hostkit::SessionOptions opts;
        opts.noTutorials = !tutorials;
        hostkit::SessionHost host;
        host.renderer = &pictures;
        host.afterFrame = [this] {
            if (Scene* root = Stage::shared().scene()) noteShownFiles(*root, kScreen, used);
        };
        session = std::make_unique<hostkit::Session>();
        ASSERT_TRUE(session->start(opts, host)) << session->error();
    }
    void script(const std::string& text) {
        auto parsed = hostkit::parseScript(text);
        ASSERT_EQ(parsed.error, "");
        ASSERT_EQ(session->run(parsed.commands), 0) << text;
    }
    static MainScene* battle() { return Global::instance()->mainScene.get(); }

    void expectAllRendered() {
        std::string offending = offendingArt(used, TRAVUN_GENERATED_ASSETS_DIR);
        EXPECT_TRUE(offending.empty()) << "used but not rendered into " TRAVUN_GENERATED_ASSETS_DIR ":\n"
                                       << offending;
    }

    UsedArt used;
    DrawnPictures pictures{used, kScreen};
    std::unique_ptr<MissingAsks> asks;
    std::unique_ptr<hostkit::Session> session;
};

TEST_F(ArtInUse, StartUpOfAFirstRun) {
    // A first run opens on the loading curtain and the title screen with the daily reward over it; once
    // that is taken and closed, a touch leads to the level select, whose pages and stage buttons turn in.
    start(true);
    session->runFrames(300);
    script("press Button_get\nframes 1\npress Button_back\nseconds 1\ntap 400 300\nseconds 3\n");
    EXPECT_FALSE(battle());
    EXPECT_GT(used.count(UsedArt::Kind::Picture), 30u);
    expectAllRendered();
}

class ArtInABattle : public ArtInUse, public ::testing::WithParamInterface<int> {};

TEST_P(ArtInABattle, OfTheChapter) {
    const int chapter = GetParam();
    start(false);
    // The start banner, the mission's introduction and its panel; then riflemen walk in and fire at
    // the vehicle from their line while the bot shoots, and the bomb falls among them.
    script("battle " + std::to_string(chapter) + " 1\n");
    script("seconds 4\n"
           "spawn Enemy_New1_Animation 250 150\n"
           "spawn Enemy_New1_Animation 300 135\n"
           "spawn Enemy_New1_Animation 350 165\n"
           "seconds 3\n");
    ASSERT_TRUE(battle());
    const int health = battle()->vehicleView().maxBlood;
    const int bombs = Settings::shared().getInt(save::kBoomNum);
    ASSERT_GT(bombs, 0);
    script("press boomBtn\n");
    const hostkit::AutoplaySummary played = hostkit::runAutoplay(*session, {.maxFrames = 900});
    // The victory banner and what follows it.
    session->runFrames(240);
    ASSERT_TRUE(battle());
    EXPECT_GT(battle()->shotsFired, 0);
    EXPECT_LT(battle()->vehicleView().nowBlood, health) << "the riflemen never hit the vehicle";
    EXPECT_EQ(Settings::shared().getInt(save::kBoomNum), bombs - 1) << "the bomb was not called";
    EXPECT_EQ(played.result, "won");
    expectAllRendered();
}

INSTANTIATE_TEST_SUITE_P(Chapters, ArtInABattle, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param); });

} // namespace
