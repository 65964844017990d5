// The battle as a screen of the flow: launch shows the first screen through it, a host's battle command
// replaces the running screen at once, and leaving a battle takes the battle scene and then its HUD
// layer off the root before the next screen is built.
#include "screens_fixture.h"

#include "app/Global.h"
#include "battle/BattleEntry.h"
#include "battle/MainScene.h"
#include "kestrel/armature_library.h"
#include "kestrel/clock.h"
#include "kestrel/input.h"

namespace screens_test {
namespace {

using namespace kestrel;

constexpr int kHudTag = 123456;

class BattleScreen : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ArmatureLibrary::shared().removeAll();
        Clock::fixTime(1767225600);
        previousSink_ = log::setSink([this](log::Level, const std::string& tag, const std::string& text) {
            if (tag == "screens") logged.push_back(text);
        });
    }
    void TearDown() override {
        log::setSink(previousSink_);
        GameApplication::setFirstScreen();
        AppFixture::TearDown();
        ArmatureLibrary::shared().removeAll();
        Clock::unfix();
        myScene = nullptr;
    }
    static int count(bool (*match)(Node*)) {
        int n = 0;
        for (const auto& c : myScene->getChildren())
            n += match(c.get()) ? 1 : 0;
        return n;
    }
    static bool isBattle(Node* n) { return dynamic_cast<MainScene*>(n) != nullptr; }
    static bool isHud(Node* n) { return n->getTag() == kHudTag; }
    ScreenMaker probe(const char* name) {
        ScreenMaker m;
        m.build = [this, name](Node&, const ScreenArgs&) -> Ptr<Node> {
            Ptr<Probe> p(new Probe(name, journal));
            p->note("build");
            return p;
        };
        return m;
    }
    // A probe inside a node, so that the node's leaving shows in the journal.
    void watch(Node* n, const char* name) { n->addChild(Ptr<Probe>(new Probe(name, journal))); }

    std::vector<std::string> journal;
    std::vector<std::string> logged;
    log::Sink previousSink_;
};

TEST_F(BattleScreen, LaunchShowsTheSavedStagesBattleThroughTheFlow) {
    GameApplication::setFirstScreen(ScreenId::Battle);
    GameApplication app;
    ASSERT_EQ(GameApplication::screenFlow(), &app.flow());
    ASSERT_TRUE(app.onLaunch());
    EXPECT_EQ(app.flow().currentId(), ScreenId::Battle);
    EXPECT_EQ(count(isBattle), 1);
    EXPECT_EQ(count(isHud), 1);
    EXPECT_EQ(app.flow().currentScreen(), Global::instance()->mainScene.get());
    EXPECT_TRUE(Global::instance()->inBattle);
    EXPECT_TRUE(logged.empty());
}

TEST_F(BattleScreen, LeavingTheBattleTakesTheSceneThenItsHudBeforeTheNextScreen) {
    GameApplication::setFirstScreen(ScreenId::Battle);
    GameApplication app;
    app.flow().factory().add(ScreenId::LevelSelect, probe("select"));
    ASSERT_TRUE(app.onLaunch());
    Weak<MainScene> battle = Global::instance()->mainScene;
    ASSERT_TRUE(battle);
    Weak<Layer> hud = battle->uiLayer;
    ASSERT_TRUE(hud);
    watch(battle.get(), "battle");
    watch(hud.get(), "hud");
    // The victory dialog's button: a touch on the HUD asks for the level select.
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        GameApplication::screenFlow()->request(ScreenId::LevelSelect);
        return true;
    };
    InputDispatcher::shared().addTouchListener(l, -1000);
    InputDispatcher::shared().touchDown(9, {400, 240});
    Stage::shared().tick();
    EXPECT_EQ(app.flow().currentId(), ScreenId::LevelSelect);
    const std::vector<std::string> expected{"enter battle@0", "enter hud@0",    "exit battle@1",
                                            "exit hud@1",     "build select@1", "enter select@1"};
    std::vector<std::string> seen;
    for (const auto& e : journal)
        if (e.rfind("update", 0) != 0) seen.push_back(e);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(count(isBattle), 0);
    EXPECT_EQ(count(isHud), 0);
    EXPECT_FALSE(battle) << "the battle is freed with the frame's releases";
    EXPECT_FALSE(hud);
}

TEST_F(BattleScreen, TheHostsBattleCommandReplacesTheRunningScreenAtOnce) {
    GameApplication::setFirstScreen(ScreenId::Title);
    GameApplication app;
    app.flow().factory().add(ScreenId::Title, probe("title"));
    ASSERT_TRUE(app.onLaunch());
    ASSERT_EQ(app.flow().currentId(), ScreenId::Title);
    ASSERT_TRUE(enterBattle());
    EXPECT_EQ(journal, (std::vector<std::string>{"build title@0", "enter title@0", "exit title@0"}));
    EXPECT_EQ(app.flow().currentId(), ScreenId::Battle);
    Weak<MainScene> first = Global::instance()->mainScene;
    // Another battle over a running one: one battle and one HUD stay, the first goes with the next frame.
    ASSERT_TRUE(enterBattle());
    EXPECT_NE(Global::instance()->mainScene.get(), first.get());
    EXPECT_EQ(count(isBattle), 1);
    EXPECT_EQ(count(isHud), 1);
    Stage::shared().tick();
    EXPECT_FALSE(first);
    EXPECT_TRUE(logged.empty());
}

TEST_F(BattleScreen, WithoutAnApplicationOrABuiltFirstScreenNothingIsShown) {
    EXPECT_EQ(GameApplication::screenFlow(), nullptr);
    EXPECT_FALSE(enterBattle());
    {
        GameApplication::setFirstScreen(static_cast<ScreenId>(kScreenCount)); // a screen no maker builds
        GameApplication app;
        ASSERT_TRUE(app.onLaunch());
        EXPECT_FALSE(app.flow().currentId().has_value());
        EXPECT_EQ(myScene->childCount(), 0u);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("not built"), std::string::npos) << logged[0];
    }
    EXPECT_EQ(GameApplication::screenFlow(), nullptr);
}

} // namespace
} // namespace screens_test
