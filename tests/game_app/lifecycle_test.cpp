/*
 * Checks how GameApplication answers launch, background and foreground events, and how calls from
 * the host reach the game. Notices to the host are caught through HostBridge::setSender. Going to
 * the background either stops the frame loop or, in a battle, opens a pause dialog over it. Host
 * calls are held until the next Stage tick, so the tests assert both before and after one.
 */
#include "app_fixture.h"

#include "app/GameApplication.h"
#include "app/HostBridge.h"
#include "battle/MainScene.h"
#include "dialogs/PauseLayer.h"
#include "kestrel/audio.h"

#include <vector>

namespace {

using kestrel::Stage;

class Lifecycle : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The sender captures this, so TearDown clears it before the fixture goes away.
        HostBridge::setSender([this](const std::string& m) { notices.push_back(m); });
    }
    void TearDown() override {
        HostBridge::setSender(nullptr);
        AppFixture::TearDown();
    }
    // Pause dialogs on the root scene.
    static int dialogs() {
        // Counts direct children of the root scene; a dialog deeper in the tree is not seen, and
        // without a scene the result is 0.
        int n = 0;
        if (myScene)
            for (const auto& c : myScene->getChildren())
                n += dynamic_cast<PauseLayer*>(c.get()) ? 1 : 0;
        return n;
    }
    std::vector<std::string> notices;
};

TEST_F(Lifecycle, LaunchRunsTheRootSceneAndTellsTheHost) {
    GameApplication app;
    EXPECT_TRUE(Global::instance()->autoPauseAllowed);
    ASSERT_TRUE(app.onLaunch());
    EXPECT_EQ(Stage::shared().scene(), myScene);
    EXPECT_TRUE(settings().getBool("isInit"));
    ASSERT_EQ(notices, std::vector<std::string>{"YDEnter"});
}

TEST_F(Lifecycle, BackgroundOutsideABattleStopsTheFrameLoop) {
    GameApplication app;
    app.onLaunch();
    // Drops the "YDEnter" notice from the launch, so the exact list below holds just the two
    // events.
    notices.clear();
    app.onBackground();
    EXPECT_FALSE(Stage::shared().isFrameLoopRunning());
    app.onForeground();
    EXPECT_TRUE(Stage::shared().isFrameLoopRunning());
    EXPECT_EQ(notices, (std::vector<std::string>{"AppOnPause", "AppOnResume"}));
    EXPECT_EQ(dialogs(), 0);
}

TEST_F(Lifecycle, BackgroundInABattleOpensOnePauseDialog) {
    GameApplication app;
    app.onLaunch();
    auto battle = MainScene::create();
    myScene->addChild(battle);
    ASSERT_TRUE(Global::instance()->inBattle);
    app.onBackground();
    app.onForeground();
    // The second trip to the background finds the dialog already open and must not stack another
    // on it.
    app.onBackground();
    EXPECT_EQ(dialogs(), 1);
    EXPECT_TRUE(Stage::shared().isFrameLoopRunning()); // the battle's loop is left running
    EXPECT_TRUE(Stage::shared().isPaused());           // ... under its dialog
}

TEST_F(Lifecycle, BackgroundAfterTheBattleWasDestroyedOpensNothing) {
    GameApplication app;
    app.onLaunch();
    {
        auto battle = MainScene::create();
        myScene->addChild(battle);
        battle->removeFromParent();
    }
    Stage::shared().tick(); // lets the removed battle go
    // The flag is still set although the battle is gone, so it can't be enough on its own to open
    // a dialog.
    ASSERT_TRUE(Global::instance()->inBattle);
    app.onBackground();
    EXPECT_EQ(dialogs(), 0);
}

TEST_F(Lifecycle, HostCallsTakeEffectAtTheNextTick) {
    GameApplication app;
    app.onLaunch();
    HostBridge::soundOff();
    EXPECT_TRUE(settings().getBool("sound"));
    Stage::shared().tick();
    EXPECT_FALSE(settings().getBool("sound"));
    HostBridge::soundOn();
    Stage::shared().tick();
    EXPECT_TRUE(settings().getBool("sound"));
    HostBridge::quitGame();
    EXPECT_FALSE(Stage::shared().hasEnded());
    Stage::shared().tick();
    EXPECT_TRUE(Stage::shared().hasEnded());
}

} // namespace
