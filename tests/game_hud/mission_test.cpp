// Missions: which stage carries which, the panel and counter the HUD shows, the introduction that
// slides the panel into view, and counting down.
#include "hud_fixture.h"

namespace {

using kestrel::Vec2;

class Missions : public HudFixture {};

// The table takes stages 1, 2 and 4 of the four passes and the loops after it take stages 3, 5 and
// 6, so each of the 24 combinations is opened once.
TEST_F(Missions, EveryStageHasItsMissionAndCounter) {
    struct Case {
        int pass, stage, kind;
        const char* counter; // "" for none
        float counterX;
    } cases[] = {
        {1, 1, 1, "5", 162},  {1, 2, 2, "10", 149}, {1, 4, 3, "3", 125},   {2, 1, 4, "5", 149},
        {2, 2, 5, "5", 118},  {2, 4, 6, "3", 111},  {3, 1, 7, "600", 131}, {3, 2, 1, "10", 163},
        {3, 4, 5, "15", 118}, {4, 1, 8, "600", 83}, {4, 2, 9, "80", 160},  {4, 4, 10, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pass) + "-" + std::to_string(c.stage));
        MainScene& s = open(c.pass, c.stage);
        EXPECT_EQ(s.mission.taskKind, c.kind);
        ASSERT_TRUE(s.mission.taskPanel);
        EXPECT_EQ(s.mission.taskPanel->getParent(), s.uiLayer.get());
        EXPECT_EQ(s.mission.taskPanel->getPosition(), Vec2(912, 335)); // off the right edge until introduced
        // An empty counter marks the one mission without a number, kind 10 in 4-4. It needs its
        // own branch because std::stoi throws on an empty string.
        if (*c.counter) {
            ASSERT_TRUE(s.taskCountAtlas);
            EXPECT_EQ(s.taskCountAtlas->getString(), c.counter);
            EXPECT_EQ(s.taskCountAtlas->getParent(), s.mission.taskPanel.get());
            EXPECT_EQ(s.taskCountAtlas->getPosition(), Vec2(c.counterX, 12.5f));
            EXPECT_EQ(MainScene::taskTarget(c.pass, c.stage), std::stoi(c.counter));
        } else {
            EXPECT_FALSE(s.taskCountAtlas);
            EXPECT_EQ(MainScene::taskTarget(c.pass, c.stage), 0);
        }
        leave();
    }
    for (int pass = 1; pass <= 4; ++pass)
        for (int stage : {3, 5, 6}) {
            SCOPED_TRACE(std::to_string(pass) + "-" + std::to_string(stage));
            MainScene& s = open(pass, stage);
            EXPECT_EQ(s.mission.taskKind, 0);
            EXPECT_FALSE(s.mission.taskPanel);
            EXPECT_FALSE(s.taskCountAtlas);
            // taskKind is 0 here, so an event of kind 0 equals it; it must still do nothing, as
            // there is no counter to change.
            s.setTaskNum(0);
            s.setTaskNum(1);
            EXPECT_EQ(s.mission.taskKind, 0);
            leave();
        }
}

TEST_F(Missions, OnlyTheMissionsOwnEventsCountDownAndNeverBelowZero) {
    MainScene& s = open(1, 1);
    s.setTaskNum(4); // a blast kill is not a weak-spot kill
    s.setTaskNum(0);
    EXPECT_EQ(s.taskCountAtlas->getString(), "5");
    // The target is 5, so the sixth call is one too many: the text has to stay at "0" instead of
    // reaching "-1", and by then taskKind has gone back to 0.
    for (int kill = 1; kill <= 6; ++kill)
        s.setTaskNum(1);
    EXPECT_EQ(s.taskCountAtlas->getString(), "0");
    EXPECT_EQ(s.mission.taskKind, 0);
}

TEST_F(Missions, BombsCountForTheBombMission) {
    carry(1000, 1000, 0, 2);
    MainScene& s = open(3, 1);
    frames(60);
    ASSERT_TRUE(press("boomBtn"));
    EXPECT_EQ(s.taskCountAtlas->getString(), "599");
}

TEST_F(Missions, AStageWithoutACounterTakesEveryEventHarmlessly) {
    MainScene& s = open(4, 4);
    // Runs through the ten kinds in use and one value beyond each end, 0 and 11. Kind 10 matches
    // the running mission and still finds no label to change.
    for (int kind = 0; kind <= 11; ++kind)
        s.setTaskNum(kind);
    EXPECT_EQ(s.mission.taskKind, 10); // the condition stays for the star rating
    EXPECT_FALSE(s.taskCountAtlas);
}

TEST_F(Missions, TheIntroductionSlidesThePanelIntoView) {
    MainScene& s = open(1, 2);
    // Searches afresh on each call, since the sprite comes and goes during the test and a kept
    // pointer could outlive it.
    auto intro = [&s]() -> kestrel::Node* {
        for (const auto& c : s.getChildren())
            if (auto* sp = dynamic_cast<kestrel::Sprite*>(c.get());
                sp && sp->getPictureName() == "tishi/renwuBg.png")
                return sp;
        return nullptr;
    };
    EXPECT_FALSE(intro());
    frames(152); // the start banner has gone
    ASSERT_TRUE(intro());
    EXPECT_EQ(intro()->zOrder(), 10103);
    EXPECT_EQ(intro()->getRotationSkewY(), 180.0f); // reads right in the mirrored battle
    frames(42 + 60);                                // in 0.7 s, shown for 2 s
    EXPECT_EQ(intro()->getPosition(), Vec2(400, 240));
    // The first 60 frames use up the second half of the 2 s hold, 42 the way out, and 12 of the
    // last 14 the panel's slide, which takes it 224 to the left, from 912 to 688.
    frames(60 + 42 + 14); // out in 0.7 s, then the panel slides in for 0.2 s
    EXPECT_FALSE(intro());
    EXPECT_EQ(s.mission.taskPanel->getPosition(), Vec2(688, 335));
}

TEST_F(Missions, TheTutorialBuildsThePanelButNeverIntroducesIt) {
    Global::instance()->guiding1 = true;
    MainScene& s = open(1, 1);
    EXPECT_EQ(s.mission.taskKind, 0);
    ASSERT_TRUE(s.taskCountAtlas);
    EXPECT_EQ(s.taskCountAtlas->getString(), "5");
    // Ten seconds, well past the 370 frames in which the test above sees the whole introduction
    // through.
    frames(600);
    EXPECT_EQ(s.mission.taskPanel->getPosition(), Vec2(912, 335));
    s.setTaskNum(1);
    EXPECT_EQ(s.taskCountAtlas->getString(), "5");
}

} // namespace
