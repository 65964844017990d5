// Launch through the front end: the start-up loading screen, the title screen, the level select; a
// second start of the same save goes the same way. The curtain's bar reaches its end once and the
// next screen is built once.
#include "frontend_fixture.h"

#include "app/Global.h"
#include "battle/BattleEntry.h"
#include "rewards/MeiRiJiangLiLayer.h"
#include "screens/FirstScene.h"
#include "screens/SelectScene.h"

#include <filesystem>
#include <fstream>

namespace frontend_test {
namespace {

using namespace kestrel;

TEST_F(Frontend, AFreshSaveStartsAtLoadingThenTitleThenTheLevelSelectAndSoDoesTheNextStart) {
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        launch();
        EXPECT_EQ(screen(), ScreenId::Loading);
        // One start-up sheet a frame, a tenth of a second, then the title under the opening curtain.
        const int toTitle = runUntil(ScreenId::Title);
        ASSERT_GT(toTitle, static_cast<int>(LoadingScene::startUpSheets().size()));
        EXPECT_LT(toTitle, 60);
        ASSERT_NE(find<FirstScene>(), nullptr);
        EXPECT_NE(find<LoadingScene>(), nullptr) << "the doors open over the title screen";
        frames(120);
        EXPECT_EQ(find<LoadingScene>(), nullptr) << "the curtain removes itself";
        // A fresh save's first start offers the daily reward; the touch beside it stays on the title.
        // Taken and closed, it is not offered again that day.
        FirstScene* title = find<FirstScene>();
        MeiRiJiangLiLayer* daily = title->dailyReward.get();
        ASSERT_EQ(daily != nullptr, start == 0);
        if (daily) {
            tap({400, 300});
            frames(1);
            EXPECT_EQ(screen(), ScreenId::Title);
            daily->buttonCallback(daily->getBtn.get(), ui::TouchEvent::Ended);
            daily->buttonCallback(daily->backBtn.get(), ui::TouchEvent::Ended);
            frames(30);
            EXPECT_EQ(title->dailyReward.get(), nullptr);
        }
        // A touch on an empty part of the title screen goes to the level select.
        tap({400, 300});
        frames(1);
        EXPECT_EQ(screen(), ScreenId::LevelSelect);
        EXPECT_NE(find<SelectScene>(), nullptr);
        EXPECT_EQ(find<FirstScene>(), nullptr);
        restart(true);
    }
}

TEST_F(Frontend, TheBarReachesItsEndOnceAndTheTitleIsBuiltOnce) {
    int titles = 0;
    launch();
    ScreenMaker counting;
    counting.build = [&titles](Node&, const ScreenArgs&) -> Ptr<Node> {
        ++titles;
        return Layer::create();
    };
    flow().factory().add(ScreenId::Title, counting);
    auto* loading = find<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    Weak<LoadingScene> watched(loading);
    int full = 0, last = 0;
    for (int i = 0; i < 200 && watched.get(); ++i) {
        frames(1);
        LoadingScene* l = watched.get();
        if (!l) break;
        EXPECT_GE(l->percent(), last) << "the bar never goes back";
        if (l->percent() == 100 && last != 100) ++full;
        last = l->percent();
        if (Sprite* bar = l->progressBar.get()) {
            EXPECT_LE(bar->getPositionX(), -20.0f);
        }
    }
    EXPECT_EQ(full, 1);
    EXPECT_EQ(last, 100);
    frames(200);
    EXPECT_EQ(titles, 1);
}

TEST_F(Frontend, ABattleOpenedWhileStartUpLoadsIsNotReplacedByTheTitleLater) {
    launch();
    frames(2); // a start-up texture is in flight
    settings().setInt("lastPassIndex", 1);
    settings().setInt("littlePassIndex", 2);
    ASSERT_TRUE(enterBattle());
    EXPECT_EQ(screen(), ScreenId::Battle);
    EXPECT_EQ(find<LoadingScene>(), nullptr) << "a battle opened at once has no curtain over it";
    frames(240);
    EXPECT_EQ(screen(), ScreenId::Battle);
    // The battle's sheets are in although start-up never finished.
    for (const std::string& base : LoadingScene::startUpSheets())
        EXPECT_TRUE(FrameSheets::shared().isLoaded(base + ".plist")) << base;
}

TEST_F(Frontend, BattleModeTakesOneFilePerFrameThenOpensTheBattleUnderTheCurtain) {
    settings().setBool("isInit", true);
    GameApplication::setFirstScreen(ScreenId::Loading, ScreenArgs{kLoadingBattle});
    launch();
    GameApplication::setFirstScreen();
    auto* loading = find<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->mode(), kLoadingBattle);
    const int steps = loading->totalSteps();
    EXPECT_EQ(steps, static_cast<int>(battleAnimationFiles().size()) + 2);
    const int toBattle = runUntil(ScreenId::Battle);
    EXPECT_EQ(toBattle, steps);
    EXPECT_NE(Global::instance()->mainScene.get(), nullptr);
    // Touches during the opening reach nothing underneath; then the curtain goes.
    EXPECT_NE(find<LoadingScene>(), nullptr);
    frames(120);
    EXPECT_EQ(find<LoadingScene>(), nullptr);
}

TEST_F(Frontend, ASheetWhoseTextureFailsIsSkippedWithOneLogLineAndLoadingGoesOn) {
    // A folder of assets in which one sheet's picture is not a picture.
    namespace fs = std::filesystem;
    const fs::path root = fs::path(dir_) / "assets";
    for (const std::string& base : LoadingScene::startUpSheets()) {
        fs::create_directories((root / base).parent_path());
        fs::copy_file(fs::path(TRAVUN_ASSETS_DIR) / (base + ".plist"), root / (base + ".plist"));
        if (base == "effects/VDRX_effects")
            std::ofstream(root / (base + ".png")) << "not a picture";
        else
            fs::copy_file(fs::path(TRAVUN_ASSETS_DIR) / (base + ".png"), root / (base + ".png"));
    }
    files::setSearchRoots({root.string()});
    launch();
    auto* loading = find<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    Weak<LoadingScene> watched(loading);
    EXPECT_GE(runUntil(ScreenId::Title, 200), 0) << "loading never hangs on a failed texture";
    EXPECT_EQ(countLogged("VDRX_effects skipped"), 1);
    EXPECT_FALSE(FrameSheets::shared().isLoaded("effects/VDRX_effects.plist"));
    EXPECT_TRUE(FrameSheets::shared().isLoaded("support/VDRX_support.plist"));
    if (LoadingScene* l = watched.get()) {
        EXPECT_EQ(l->skippedSheets(), 1);
    }
}

} // namespace
} // namespace frontend_test
