// The saved progress of a win, case by case: the frontier, the best stars, the spin of the first
// three-star clear, and the campaign's last stage, which keeps every stage open.
#include "app_fixture.h"

#include "app/SaveKeys.h"
#include "dialogs/WinRecord.h"

#include <string>

namespace {

// A stage's place in the campaign. In these tables a chapter ends with stage 6, and 4-6 is the
// last stage of all.
struct Stage {
    int pass, littlePass;
};

// One row of the table: the save before the win, the stars won, and the save expected afterwards.
// The rows are filled by position, so a new field needs its value at the same place in each row.
struct WinCase {
    const char* name;
    Stage won;
    Stage frontier;
    int storedStars;
    bool awardPaid; // the stage's first three-star clear was paid before
    int stars;
    // expected
    Stage frontierAfter;
    // A win on the frontier moves these keys on with it, as from 1-1 to 1-2; a replay leaves them
    // on the stage just won.
    Stage stageKeysAfter; // "passIndex"/"lastPassIndex" and "littlePassIndex"
    int bestStars;
    int spins;
    bool campaignComplete;
};

const WinCase kCases[] = {
    {"FirstWinOfTheFirstStage", {1, 1}, {1, 1}, 0, false, 2, {1, 2}, {1, 2}, 2, 0, false},
    {"FirstWinWithThreeStarsPaysASpin", {1, 2}, {1, 2}, 0, false, 3, {1, 3}, {1, 3}, 3, 1, false},
    {"BetterReplayRaisesTheStars", {1, 1}, {1, 4}, 1, false, 2, {1, 4}, {1, 1}, 2, 0, false},
    {"WorseReplayKeepsTheBest", {1, 1}, {1, 4}, 3, true, 1, {1, 4}, {1, 1}, 3, 0, false},
    {"FirstThreeStarsOnAReplayPaysOnce", {2, 3}, {3, 1}, 2, false, 3, {3, 1}, {2, 3}, 3, 1, false},
    {"SecondThreeStarClearPaysNothing", {2, 3}, {3, 1}, 3, true, 3, {3, 1}, {2, 3}, 3, 0, false},
    {"FrontierAtAChaptersEndOpensTheNextChapter", {2, 6}, {2, 6}, 0, false, 1, {3, 1}, {3, 1}, 1, 0, false},
    {"OlderStageLeavesTheFrontier", {3, 2}, {4, 1}, 0, false, 2, {4, 1}, {3, 2}, 2, 0, false},
    {"StageFourFiveOpensTheLastStage", {4, 5}, {4, 5}, 0, false, 2, {4, 6}, {4, 6}, 2, 0, false},
    {"LastStageCompletesTheCampaignInPlace", {4, 6}, {4, 6}, 0, false, 3, {4, 6}, {4, 6}, 3, 1, true},
};

// AppFixture supplies the test base and the settings, WithParamInterface the row that GetParam()
// returns.
class WinRecordTable : public AppFixture, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinRecordTable, RecordsTheWin) {
    const WinCase& c = GetParam();
    auto& st = settings();
    // recordWin is given only the settings and the stars, so it learns which stage was won from
    // these keys; they must be written before the call.
    st.setInt(save::kPassIndex, c.won.pass);
    st.setInt(save::kLastPassIndex, c.won.pass);
    st.setInt(save::kLittlePassIndex, c.won.littlePass);
    st.setInt(save::kNextPassIndex, c.frontier.pass);
    st.setInt(save::kNextLittlePassIndex, c.frontier.littlePass);
    const std::string starKey = save::key(save::kStarLevel, c.won.pass, c.won.littlePass);
    const std::string awardKey = save::key(save::kGetAward, c.won.pass, c.won.littlePass);
    st.setInt(starKey, c.storedStars);
    st.setBool(awardKey, c.awardPaid);
    // Starting from 4 shows that a spin is added to those already held: one earned gives 5, not 1.
    st.setInt(save::kAwardNum, 4);

    WinRecord r = recordWin(st, c.stars);

    EXPECT_EQ(r.pass, c.won.pass);
    EXPECT_EQ(r.littlePass, c.won.littlePass);
    EXPECT_EQ(st.getInt(save::kNextPassIndex), c.frontierAfter.pass);
    EXPECT_EQ(st.getInt(save::kNextLittlePassIndex), c.frontierAfter.littlePass);
    EXPECT_EQ(st.getInt(save::kPassIndex), c.stageKeysAfter.pass);
    EXPECT_EQ(st.getInt(save::kLastPassIndex), c.stageKeysAfter.pass);
    EXPECT_EQ(st.getInt(save::kLittlePassIndex), c.stageKeysAfter.littlePass);
    EXPECT_EQ(st.getInt(starKey), c.bestStars);
    EXPECT_EQ(r.spinsEarned, c.spins);
    EXPECT_EQ(st.getInt(save::kAwardNum), 4 + c.spins);
    // Once paid, the mark stays even after a worse replay, such as one star on a stage that was
    // paid before; otherwise a later three-star clear would pay again.
    EXPECT_EQ(st.getBool(awardKey), c.awardPaid || c.stars == 3);
    EXPECT_EQ(st.getBool(save::kCampaignComplete), c.campaignComplete);
    // Saved at once: a fresh read of the folder sees the same.
    reopen();
    EXPECT_EQ(settings().getInt(save::kNextLittlePassIndex), c.frontierAfter.littlePass);
    EXPECT_EQ(settings().getInt(starKey), c.bestStars);
}

INSTANTIATE_TEST_SUITE_P(Wins, WinRecordTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WinCase>& i) {
                             // The row's name becomes part of the test's name, so googletest needs
                             // it unique and made of letters, digits and underscores only.
                             return std::string(i.param.name);
                         });

class WinRecordCampaign : public AppFixture {};

TEST_F(WinRecordCampaign, AfterTheLastStageNoWonStageLocksAgain) {
    auto& st = settings();
    st.setInt(save::kNextPassIndex, 4);
    st.setInt(save::kNextLittlePassIndex, 6);
    st.setInt(save::kPassIndex, 4);
    st.setInt(save::kLittlePassIndex, 6);
    // Two stars complete the campaign but pay no spin, which leaves the stage's first three-star
    // clear open for the replay below.
    recordWin(st, 2);
    // Played again, and an older stage won after it: the frontier stays on the last stage.
    st.setInt(save::kPassIndex, 4);
    st.setInt(save::kLittlePassIndex, 6);
    WinRecord again = recordWin(st, 3);
    // The frontier could not move past 4-6, so a replay of it counts as a win on the frontier
    // again.
    EXPECT_TRUE(again.frontierWon);
    EXPECT_EQ(again.spinsEarned, 1);
    st.setInt(save::kPassIndex, 1);
    st.setInt(save::kLittlePassIndex, 3);
    recordWin(st, 3);
    // Winning 1-3 would move a frontier that stood on 1-3, but must not pull this one back from
    // 4-6.
    EXPECT_EQ(st.getInt(save::kNextPassIndex), 4);
    EXPECT_EQ(st.getInt(save::kNextLittlePassIndex), 6);
    EXPECT_TRUE(st.getBool(save::kCampaignComplete));
    EXPECT_EQ(st.getInt(save::key(save::kStarLevel, 4, 6)), 3);
    // One spin for three stars on 4-6 and one for three stars on 1-3; the two-star win paid none.
    EXPECT_EQ(st.getInt(save::kAwardNum), 2);
}

} // namespace
