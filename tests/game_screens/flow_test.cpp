// The screen flow: a replacement asked for from a touch, a timer or an action's end is carried out at
// the end of that frame, the old screen leaving before the new one is built and enters; the last
// request of a frame wins; screens that cannot be shown leave the running one in place.
#include "screens_fixture.h"

#include "kestrel/actions.h"
#include "kestrel/input.h"

#include <memory>
#include <ostream>

namespace screens_test {
namespace {

using namespace kestrel;

enum class Source { Touch, Timer, ActionEnd };

// One row of the parameterised test. The expected screen is the last of the requests, as the
// earlier ones of the same callback are dropped.
struct SwitchCase {
    const char* name;
    ScreenId start;
    Source source;
    std::vector<ScreenId> requests; // made one after the other in the same callback
    ScreenId expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class FlowSwitch : public ScreensFixture, public ::testing::WithParamInterface<SwitchCase> {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Loading and Start get no maker here; later tests use them as screens that cannot be
        // shown or register makers of their own.
        for (ScreenId id : {ScreenId::Title, ScreenId::LevelSelect, ScreenId::Arsenal, ScreenId::PrizeWheel})
            flow.factory().add(id, probeMaker(id));
        flow.setRoot(root_);
        flow.attach();
    }
    ScreenFlow flow;
};

// Builds a journal line in the probes' form, such as "exit title@1": the event, the screen's name
// and the frame.
std::string at(const char* event, ScreenId id, int f) {
    return std::string(event) + " " + screenName(id) + "@" + std::to_string(f);
}

TEST_P(FlowSwitch, IsCarriedOutAtTheEndOfTheFrameOfTheRequest) {
    const SwitchCase& c = GetParam();
    ASSERT_TRUE(flow.show(c.start));
    Node* start = flow.currentScreen();
    ASSERT_NE(start, nullptr);

    // 0 means not asked yet, which works because the callbacks run inside frames and those count
    // from 1.
    int askedIn = 0;
    bool stillOldWhileAsking = false;
    // Runs inside the touch, timer or action callback. It makes all the requests in one go and
    // then notes whether the old screen is still current with a replacement pending; a flow that
    // switched at once would destroy the node whose callback is running.
    auto ask = [&] {
        askedIn = frame();
        for (ScreenId id : c.requests)
            flow.request(id);
        stillOldWhileAsking = flow.currentScreen() == start && flow.hasPending();
    };
    switch (c.source) {
    case Source::Touch: {
        auto l = TouchListener::create();
        l->onTouchBegan = [&](Touch*) {
            ask();
            return true;
        };
        InputDispatcher::shared().addTouchListener(l, start);
        // The touch waits for the next frame, where the input step hands it to the listener; for
        // this source askedIn is therefore 1.
        InputDispatcher::shared().touchDown(0, {400, 240});
        break;
    }
    case Source::Timer:
        start->addTimerOnce([&](float) { ask(); }, 0.05f, "ask");
        break;
    case Source::ActionEnd:
        start->perform(actions::series({actions::wait(0.1f), actions::call([&] { ask(); })}));
        break;
    }
    // Stops after the frame in which the request was made; thirty frames are the limit for one
    // that never comes.
    for (int n = 0; n < 30 && !askedIn; ++n)
        frames(1);
    ASSERT_NE(askedIn, 0) << "the request was never made";
    EXPECT_TRUE(stillOldWhileAsking) << "the replacement must wait for the frame's end";
    // One more frame gives the new screen its first update, which the journal check below expects
    // at askedIn + 1.
    frames(1);

    ASSERT_EQ(flow.currentId(), c.expected);
    // For a touch in frame 1 the old screen's exit and the new one's build and enter all carry 1,
    // and the new one's first update carries 2. The order matters as much as the numbers: exit
    // comes before build.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           at("build", c.start, 0), at("enter", c.start, 0), at("update", c.start, 1),
                           at("exit", c.start, askedIn), at("build", c.expected, askedIn),
                           at("enter", c.expected, askedIn), at("update", c.expected, askedIn + 1)}));
    EXPECT_EQ(root_->childCount(), 1u);
    EXPECT_EQ(built.size(), 2u) << "a dropped request builds nothing";
    // Three requests in one callback leave two lines, in the order in which they were dropped; the
    // last request is carried out and not logged.
    ASSERT_EQ(logged.size(), c.requests.size() - 1) << "one line per dropped request";
    for (std::size_t i = 0; i + 1 < c.requests.size(); ++i)
        EXPECT_NE(logged[i].find(screenName(c.requests[i])), std::string::npos) << logged[i];
}

// The last case asks for the screen already shown. That is not ignored: the title leaves and a
// second title is built, as the test's count of two built screens requires.
INSTANTIATE_TEST_SUITE_P(
    Requests, FlowSwitch,
    ::testing::Values(
        SwitchCase{"touch", ScreenId::Title, Source::Touch, {ScreenId::LevelSelect}, ScreenId::LevelSelect},
        SwitchCase{"timer", ScreenId::LevelSelect, Source::Timer, {ScreenId::Arsenal}, ScreenId::Arsenal},
        SwitchCase{
            "actionEnd", ScreenId::Arsenal, Source::ActionEnd, {ScreenId::PrizeWheel}, ScreenId::PrizeWheel},
        SwitchCase{"touchTwice",
                   ScreenId::Title,
                   Source::Touch,
                   {ScreenId::Arsenal, ScreenId::LevelSelect},
                   ScreenId::LevelSelect},
        SwitchCase{"timerThrice",
                   ScreenId::LevelSelect,
                   Source::Timer,
                   {ScreenId::Arsenal, ScreenId::PrizeWheel, ScreenId::Title},
                   ScreenId::Title},
        SwitchCase{
            "actionEndSameScreen", ScreenId::Title, Source::ActionEnd, {ScreenId::Title}, ScreenId::Title}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

using Flow = FlowSwitch;

// The Flow tests share the fixture under a second name, which keeps them out of the parameterised
// suite. They have no parameter, so GetParam must not be called in them.
TEST_F(Flow, TheLastRequestOfAFrameWinsAcrossInputActionsAndTimers) {
    ASSERT_TRUE(flow.show(ScreenId::Title));
    Node* title = flow.currentScreen();
    // One frame: a touch (input), an action's end and then a timer (the updates come after actions).
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        flow.request(ScreenId::PrizeWheel);
        return true;
    };
    InputDispatcher::shared().addTouchListener(l, title);
    InputDispatcher::shared().touchDown(0, {1, 1});
    // With a delay of 0 the timer fires in the very next frame, after the input and the actions,
    // so its request for the arsenal is the last one and wins.
    title->addTimerOnce([&](float) { flow.request(ScreenId::Arsenal); }, 0, "timer");
    title->perform(actions::call([&] { flow.request(ScreenId::LevelSelect); }));
    frames(1);
    EXPECT_EQ(flow.currentId(), ScreenId::Arsenal);
    EXPECT_EQ(built.size(), 2u);
    ASSERT_EQ(logged.size(), 2u);
    // The dropped requests are logged in the order of the frame's steps: the touch's prize wheel
    // first, then the action's level select.
    EXPECT_NE(logged[0].find("prize wheel"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("level select"), std::string::npos) << logged[1];
}

TEST_F(Flow, TheOldScreenIsFreedWithTheFrameAfterTheNewOneHasEntered) {
    ASSERT_TRUE(flow.show(ScreenId::Title));
    // A weak pointer, so that the test itself does not keep the old screen alive.
    Weak<Probe> oldTitle = built.back();
    bool oldAliveButOut = false;
    ScreenMaker m;
    m.build = [&](Node&, const ScreenArgs&) -> Ptr<Node> {
        // Noted while the new screen is being built: the old one must still exist but be stopped
        // and have no parent.
        oldAliveButOut = oldTitle && !oldTitle->isRunning() && !oldTitle->getParent();
        return Layer::create();
    };
    // Replaces the maker that the set-up registered for the same screen.
    flow.factory().add(ScreenId::Arsenal, m);
    flow.request(ScreenId::Arsenal);
    frames(1);
    EXPECT_TRUE(oldAliveButOut) << "the old screen leaves the tree before the new one is built";
    EXPECT_FALSE(oldTitle) << "and is gone once the frame's releases have run";
    EXPECT_EQ(flow.currentId(), ScreenId::Arsenal);
}

TEST_F(Flow, ARequestBetweenFramesWaitsForTheNextFramesEnd) {
    ASSERT_TRUE(flow.show(ScreenId::Title));
    flow.request(ScreenId::Arsenal);
    EXPECT_EQ(flow.currentId(), ScreenId::Title);
    frames(1);
    EXPECT_EQ(flow.currentId(), ScreenId::Arsenal);
    // Entries 0 to 2 are the title's build, enter and first update, so the exit comes in frame 1
    // after that update.
    EXPECT_EQ(journal[3], "exit title@1");
}

TEST_F(Flow, ARequestFromADialogOverAPausedGameIsStillCarriedOut) {
    ASSERT_TRUE(flow.show(ScreenId::Title));
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        flow.request(ScreenId::LevelSelect);
        return true;
    };
    InputDispatcher::shared().addTouchListener(l, flow.currentScreen());
    // A pause must not hold up the input or the step at the frame's end, or a button of a dialog
    // over the paused game could not lead to another screen.
    Stage::shared().pause();
    InputDispatcher::shared().touchDown(0, {1, 1});
    frames(1);
    EXPECT_EQ(flow.currentId(), ScreenId::LevelSelect);
}

TEST_F(Flow, AScreenThatCannotBeShownLeavesTheRunningOneInPlace) {
    ASSERT_TRUE(flow.show(ScreenId::Title));
    Node* title = flow.currentScreen();
    // No maker for the loading screen here, and an id that names no screen at all.
    for (ScreenId id : {ScreenId::Loading, static_cast<ScreenId>(99)}) {
        // Cleared for each id, so that the count below is the one line of this refusal.
        logged.clear();
        flow.request(id);
        frames(1);
        EXPECT_EQ(flow.currentScreen(), title);
        EXPECT_TRUE(title->isRunning());
        EXPECT_EQ(logged.size(), 1u) << screenName(id);
    }
    // A direct show reports the refusal at once through its result, with no frame needed.
    EXPECT_FALSE(flow.show(ScreenId::Start));
    EXPECT_EQ(flow.currentId(), ScreenId::Title);
    // Build, enter and first update: two frames have run, but a probe notes its update only once.
    EXPECT_EQ(journal.size(), 3u) << "the title never left";
}

TEST_F(Flow, ABuildThatFailsLeavesNoScreenAndTheNextRequestStillWorks) {
    ASSERT_TRUE(flow.show(ScreenId::Title));
    ScreenMaker failing;
    // This differs from a screen without a maker, which is refused beforehand. Here the old screen
    // has already left when the build returns null, so nothing is left to keep and the root stays
    // empty.
    failing.build = [](Node&, const ScreenArgs&) -> Ptr<Node> { return nullptr; };
    flow.factory().add(ScreenId::Start, failing);
    flow.request(ScreenId::Start);
    frames(1);
    EXPECT_FALSE(flow.currentId().has_value());
    EXPECT_EQ(root_->childCount(), 0u);
    EXPECT_EQ(logged.size(), 1u);
    // The flow must still take requests while it has no current screen.
    flow.request(ScreenId::Arsenal);
    frames(1);
    EXPECT_EQ(flow.currentId(), ScreenId::Arsenal);
}

TEST_F(Flow, RequestsMadeWhileSwitchingWaitForTheNextFrame) {
    ASSERT_TRUE(flow.show(ScreenId::Title));
    // The arsenal asks for the prize wheel while it is being built: not carried out in the same switch.
    ScreenMaker m = probeMaker(ScreenId::Arsenal);
    // A copy of the probe's builder, captured by value below, because m.build is about to be
    // replaced by the function that calls it.
    auto build = m.build;
    m.build = [&, build](Node& root, const ScreenArgs& a) {
        flow.request(ScreenId::PrizeWheel);
        return build(root, a);
    };
    flow.factory().add(ScreenId::Arsenal, m);
    flow.request(ScreenId::Arsenal);
    frames(1);
    EXPECT_EQ(flow.currentId(), ScreenId::Arsenal);
    // The request made during the build stays pending and is carried out one frame later. Nothing
    // is logged, since it did not push out a waiting request: the arsenal's was already being
    // carried out.
    EXPECT_TRUE(flow.hasPending());
    frames(1);
    EXPECT_EQ(flow.currentId(), ScreenId::PrizeWheel);
    EXPECT_TRUE(logged.empty());
}

TEST_F(Flow, TheArgumentsReachTheBuilderAndALeaveTakesTheScreensOwnLayers) {
    std::vector<std::string> left;
    ScreenMaker m;
    // A screen of two layers, as the battle with its HUD: the second one it adds to the root itself.
    m.build = [](Node& root, const ScreenArgs&) -> Ptr<Node> {
        // Added at z-order 1 with tag 7, the tag by which the leave finds it again.
        root.addChild(Layer::create(), 1, 7);
        return Layer::create();
    };
    // The build returns only the screen node, so the flow is not told of the second layer; this
    // leave takes both off the root.
    m.leave = [&](Node& root, Node& screen) {
        left.push_back("leave");
        screen.removeFromParent();
        root.removeChildTagged(7);
    };
    flow.factory().add(ScreenId::Start, m);
    ASSERT_TRUE(flow.show(ScreenId::Start));
    EXPECT_EQ(root_->childCount(), 2u);
    // The arguments are kept with the request until the frame's end and then handed to the
    // arsenal's builder, which records them in lastArgs.
    flow.request(ScreenId::Arsenal, {kLoadingBattle});
    frames(1);
    EXPECT_EQ(left, std::vector<std::string>{"leave"});
    // Only the arsenal is left; a forgotten layer would make this 2.
    EXPECT_EQ(root_->childCount(), 1u);
    EXPECT_EQ(lastArgs.mode, kLoadingBattle);
}

TEST_F(Flow, AFlowDestroyedWithARequestPendingIsNotCalledAgain) {
    auto other = std::make_unique<ScreenFlow>();
    other->factory().add(ScreenId::Title, probeMaker(ScreenId::Title));
    other->setRoot(root_);
    other->attach();
    other->request(ScreenId::Title);
    // The flow goes away between its request and the end of the frame. Its hook into the frame
    // must go with it, or the next frame would call into a freed object.
    other.reset();
    frames(2);
    // The fixture's own flow is attached as well but has no request, so anything built here would
    // come from the destroyed one.
    EXPECT_TRUE(built.empty());
}

} // namespace
} // namespace screens_test
