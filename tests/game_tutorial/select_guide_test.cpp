// The guided level select: which step it lights (the arsenal before stage 1 before stage 2), every
// control locked for the first second and all but the lit one after it, the first run's way to the
// start screen, and the ordinary level select when no step is pending.
#include "tutorial_fixture.h"

#include "rewards/MeiRiJiangLiLayer.h"
#include "screens/FirstScene.h"
#include "screens/MyPageView.h"
#include "screens/SelectScene.h"

namespace tutorial_test {
namespace {

using namespace kestrel;
using S = HelpSelectScene;

// The controls of the level select that take a touch, by name ("page" for the page view).
std::string touchable(SelectScene& s) {
    std::string out;
    auto add = [&out](bool on, const std::string& name) {
        if (!on) return;
        if (!out.empty()) out += ' ';
        out += name;
    };
    for (int i = 0; i < 6; ++i)
        add(s.passBtn[i]->isTouchEnabled(), "stage" + std::to_string(i + 1));
    add(s.leftBtn->isTouchEnabled(), "left");
    add(s.rightBtn->isTouchEnabled(), "right");
    add(s.backBtn->isTouchEnabled(), "back");
    add(s.gunSceneBtn->isTouchEnabled(), "arsenal");
    add(s.awardItem->isTouchEnabled(), "wheel");
    add(s.pageView->isTouchEnabled(), "page");
    return out;
}

constexpr const char* kAll = "stage1 stage2 stage3 stage4 stage5 stage6 left right back arsenal wheel page";

TEST_F(Tutorial, TheLevelSelectLightsThePendingStepFirstInPrecedenceAndLocksTheRest) {
    const struct {
        bool guiding1, guiding2, guiding3;
        const char* guide;
        const char* lit;
    } cases[] = {
        {false, true, true, "guideArsenal", "arsenal"}, {true, true, false, "guideArsenal", "arsenal"},
        {true, false, true, "guideStage1", "stage1"},   {true, false, false, "guideStage1", "stage1"},
        {false, false, true, "guideStage2", "stage2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.guiding1 << c.guiding2 << c.guiding3);
        freshSave();
        settings().setBool(save::kIsInit, true);
        settings().setBool(save::kIsGuiding1, c.guiding1);
        settings().setBool(save::kIsGuiding2, c.guiding2);
        settings().setBool(save::kIsGuiding3, c.guiding3);
        launch(ScreenId::LevelSelect);
        auto* s = find<HelpSelectScene>();
        ASSERT_NE(s, nullptr) << "the flow builds the guided variant";
        frames(2);
        EXPECT_EQ(touchable(*s), "") << "the first second";
        EXPECT_EQ(s->shownGuide(), S::kGuideCount);
        seconds(0.9f);
        EXPECT_EQ(touchable(*s), "");
        seconds(0.2f);
        EXPECT_EQ(S::guideName(s->shownGuide()), std::string(c.guide));
        EXPECT_EQ(touchable(*s), c.lit);
        EXPECT_FALSE(s->awardShortcut->isTouchEnabled());
    }
}

TEST_F(Tutorial, WithNoStepPendingTheFlowBuildsTheOrdinaryLevelSelect) {
    settings().setBool(save::kIsInit, true);
    for (const char* k : {save::kIsGuiding1, save::kIsGuiding2, save::kIsGuiding3})
        settings().setBool(k, false);
    launch(ScreenId::LevelSelect);
    EXPECT_EQ(find<HelpSelectScene>(), nullptr);
    ASSERT_NE(find<SelectScene>(), nullptr);
}

TEST_F(Tutorial, TheGuidedLevelSelectWithNothingPendingIsTheOrdinaryOne) {
    // Built with nothing pending: nothing is locked, nothing is shown.
    settings().setBool(save::kIsInit, true);
    for (const char* k : {save::kIsGuiding1, save::kIsGuiding2, save::kIsGuiding3})
        settings().setBool(k, false);
    launch(ScreenId::Title);
    Ptr<HelpSelectScene> direct = HelpSelectScene::create();
    myScene->addChild(direct);
    frames(2);
    EXPECT_EQ(touchable(*direct), kAll);
    seconds(1.5f);
    EXPECT_EQ(direct->shownGuide(), S::kGuideCount);
    EXPECT_EQ(touchable(*direct), kAll);
    direct->removeFromParent();

    // The pending step done elsewhere during the first second: everything unlocks, nothing is lit.
    freshSave();
    settings().setBool(save::kIsInit, true);
    settings().setBool(save::kIsGuiding1, false);
    settings().setBool(save::kIsGuiding2, true);
    launch(ScreenId::LevelSelect);
    auto* s = find<HelpSelectScene>();
    ASSERT_NE(s, nullptr);
    frames(2);
    Global::instance()->guiding2 = false;
    seconds(1.1f);
    EXPECT_EQ(s->shownGuide(), S::kGuideCount);
    EXPECT_EQ(touchable(*s), kAll);
}

TEST_F(Tutorial, OnTheFirstRunOnlyStageOneReactsAndItOpensTheStartScreen) {
    launch();
    ASSERT_TRUE(runUntil([&] { return screen() == ScreenId::Title; }, 120));
    frames(120);
    // The first start offers the daily reward over the title; taken and closed, the title leads on.
    MeiRiJiangLiLayer* daily = find<FirstScene>()->dailyReward.get();
    ASSERT_NE(daily, nullptr);
    daily->buttonCallback(daily->getBtn.get(), ui::TouchEvent::Ended);
    daily->buttonCallback(daily->backBtn.get(), ui::TouchEvent::Ended);
    frames(30);
    tap({400, 300});
    frames(1);
    ASSERT_EQ(screen(), ScreenId::LevelSelect);
    auto* s = find<HelpSelectScene>();
    ASSERT_NE(s, nullptr);
    // Touches in the first second, then on every other control after it, change nothing.
    frames(10);
    ASSERT_TRUE(press("stage1"));
    frames(2);
    EXPECT_EQ(screen(), ScreenId::LevelSelect);
    seconds(1);
    EXPECT_EQ(s->shownGuide(), S::guideStage1);
    const int chapter = s->chapter();
    for (const char* other : {"rightBtn", "leftBtn", "gunSceneBtn", "awardItem", "backBtn"}) {
        SCOPED_TRACE(other);
        ASSERT_TRUE(press(other));
        frames(40);
        EXPECT_EQ(screen(), ScreenId::LevelSelect);
        EXPECT_EQ(s->chapter(), chapter);
    }
    EXPECT_FALSE(s->isLeaving());
    ASSERT_TRUE(press("stage1"));
    frames(2);
    EXPECT_EQ(screen(), ScreenId::Start);
    EXPECT_EQ(settings().getInt(save::kLittlePassIndex), 1);
    EXPECT_EQ(settings().getInt(save::kLastPassIndex), 1);
}

} // namespace
} // namespace tutorial_test
