/*
 * Checks the table of enemy kinds from three sides. Static assertions run the table's own check at
 * compile time; plain tests compare the lists derived from the table and the rows' health entries
 * with written-out expectations; and the battle tests build a real scene and spawn kinds from
 * their rows. A trial row, put after the shipped ones, goes through all three to show that a new
 * kind is picked up without moving an old one. The spawning tests open a battle first, since a
 * spawned enemy joins the scene and takes its boxes and health from it.
 */
#include "TrialWalker.h"
#include "battle/BattleEntry.h"
#include "enemies/EnemyKinds.h"
#include "infantry_fixture.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using kestrel::Ptr;
using kestrel::Rect;

// The shipped table with the trial kind's row after it; it must pass the shipped table's check.
constexpr auto kWithTrial = withRow(kEnemyKinds, kTrialWalkerRow);
// Appending puts the trial row at index kEnemyKindCount, which is also its kKind, so the rule that
// a row sits in its kind's place holds. A table that breaks a rule stops the build here.
static_assert(enemyKindTableProblem(kWithTrial) == nullptr);
// A second row of a shipped class name fails the same check, at compile time.
constexpr EnemyKindRow kSecondRifleman = {TrialWalker::kKind,
                                          1,
                                          "Enemy_New1_Animation",
                                          EnemyRole::infantry,
                                          "VDRX_Enemy_New1_Animation",
                                          1,
                                          nullptr,
                                          0,
                                          "npc1_0",
                                          1,
                                          nullptr};
// The other fields agree with the shipped rifleman: list 0 comes from npc1_0 and the file has one
// sheet. The kind also fits the place, so the repeated class name is what the check has left to
// object to.
static_assert(enemyKindTableProblem(withRow(kEnemyKinds, kSecondRifleman)) != nullptr);

TEST(EnemyKindTable, BattleLoadsTheEnemyFilesFirstInTheLoadingOrder) {
    std::vector<std::pair<std::string, int>> expected;
    for (int n : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24})
        expected.emplace_back("VDRX_Enemy_New" + std::to_string(n) + "_Animation", 0);
    expected.emplace_back("VDRX_Enemy_New24_Car_Animation", 0);
    for (int s : {0, 1, 2})
        expected.emplace_back("VDRX_Enemy_New26_Animation", s);
    expected.emplace_back("VDRX_Enemy_New28_Animation", 0);
    for (int s : {0, 1})
        expected.emplace_back("VDRX_Enemy_New29_Animation", s);
    for (int n : {30, 31, 32, 33})
        expected.emplace_back("VDRX_Enemy_New" + std::to_string(n) + "_Animation", 0);
    // What follows the enemy files is not grouped by name: sheet 2 of VDRX_Bomb_Animation comes
    // after the vehicle, apart from sheets 0 and 1. The comparison is of whole vectors, so a
    // change of order fails it as much as a missing file does.
    expected.insert(expected.end(), {{"VDRX_Explode_Animation", 0},
                                     {"VDRX_Effect_BulletEffect1_Animation", 0},
                                     {"VDRX_Effect_BulletEffect2_Animation", 0},
                                     {"VDRX_Player_GunEffect_Animation", 0},
                                     {"VDRX_Player_GunEffect_Animation", 1},
                                     {"VDRX_Bomb_Animation", 0},
                                     {"VDRX_Bomb_Animation", 1},
                                     {"VDRX_Player_MainCar_Animation", 0},
                                     {"VDRX_Bomb_Animation", 2}});
    std::vector<std::pair<std::string, int>> files;
    for (const BattleAnimationFile& f : battleAnimationFiles())
        files.emplace_back(f.base, f.sheet);
    EXPECT_EQ(files, expected);
}

TEST(EnemyKindTable, BodyBoxListsComeFromTheBattleTextures) {
    // One texture may feed two lists, as npc1_0 does for 0 and 22, but a list has one texture. The
    // numbers have gaps (1, 18, 19, 24 and 26 here), and those lists get no source; the trial kind
    // takes 19.
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "npc1_0"},   {2, "npc3_0"},    {3, "npc24_car_0"}, {4, "npc5_0"},      {5, "npc6_0"},
        {6, "npc7_0"},   {7, "npc8_0"},    {8, "npc9_0"},      {9, "npc10_0"},     {10, "npc11_0"},
        {11, "npc12_0"}, {12, "npc13_0"},  {13, "npc14_11"},   {14, "npc15_0"},    {15, "npc16_0"},
        {16, "npc17_0"}, {17, "npc18_0"},  {20, "npc21_0"},    {21, "boss22_7"},   {22, "npc1_0"},
        {23, "npc24_0"}, {25, "moto_1"},   {27, "npc28_0"},    {28, "4/boss29_0"}, {29, "npc30_0"},
        {30, "npc31_1"}, {31, "motuo0_0"}, {32, "npc4_0"}};
    std::vector<std::pair<int, std::string>> sources;
    for (const BodyBoxSource& b : bodyBoxSources(kEnemyKinds))
        sources.emplace_back(b.list, b.texture);
    EXPECT_EQ(sources, expected);
}

TEST(EnemyKindTable, KindsTakeTheirHealthTableEntries) {
    const struct {
        const char* className;
        int entry;
    } kCases[] = {
        {"Enemy_New1_Animation", 1},
        {"Enemy_New3_Animation", 3},
        {"Enemy_New4_Animation", 0},
        {"Enemy_New10_Animation", 10},
        {"Enemy_New11_Animation", 11},
        {"Enemy_New12_Animation", 12},
        {"Enemy_New14_Animation", 14},
        {"Enemy_New16_Animation", 16},
        {"Enemy_New17_Animation", 17},
        {"Enemy_New18_Animation", 18},
        {"Car_Prop_Armature1", 7},
        {"Car_Prop_Armature2", 13},
        {"Car_Prop_Armature3", 13},
        {"Car_Armature2", 4},
        {"Car_Armature3", 5},
        {"Car_Armature4", 6},
        {"Car_Armature5", 8},
        {"Car_Armature6", 9},
        {"Car_Armature7", 13},
        {"Car_Armature8", 3},
        {"Car_Armature9", 13},
        // Minions and bosses have health of their own.
        {"Enemy_New28_Animation", kNoHealthEntry},
        {"Enemy_New32_Animation", kNoHealthEntry},
        {"Enemy_New15_Animation", kNoHealthEntry},
        {"Enemy_New21_Animation", kNoHealthEntry},
        {"Enemy_New22_Animation", kNoHealthEntry},
        {"Enemy_New23_Animation", kNoHealthEntry},
        {"Enemy_New24_Animation", kNoHealthEntry},
        {"Enemy_New29_Animation", kNoHealthEntry},
        {"Enemy_New30_Animation", kNoHealthEntry},
        {"Enemy_New31_Animation", kNoHealthEntry},
    };
    // Without this a kind added to the table but not to the cases would go unnoticed, as the loop
    // below only looks up the names it is given.
    EXPECT_EQ(std::size(kCases), kEnemyKinds.size());
    for (const auto& c : kCases) {
        const EnemyKindRow* row = findEnemyKind(kEnemyKinds, c.className);
        ASSERT_NE(row, nullptr) << c.className;
        EXPECT_EQ(row->healthEntry, c.entry) << c.className;
    }
}

TEST(EnemyKindTable, LookupIsByExactClassName) {
    ASSERT_NE(findEnemyKind(kEnemyKinds, "Enemy_New1_Animation"), nullptr);
    EXPECT_EQ(findEnemyKind(kEnemyKinds, "Enemy_New1_Animation")->kind, EnemyKind::New1);
    EXPECT_EQ(&enemyKindRow(EnemyKind::Car9), findEnemyKind(kEnemyKinds, "Car_Armature9"));
    for (const char* name : {"", "enemy_new1_animation", "Enemy_New1_Animation ", "Enemy_New2_Animation"})
        EXPECT_EQ(findEnemyKind(kEnemyKinds, name), nullptr) << name;
    // The trial kind is in the trial table only.
    EXPECT_EQ(findEnemyKind(kEnemyKinds, "Enemy_TrialWalker"), nullptr);
    EXPECT_EQ(findEnemyKind(kWithTrial, "Enemy_TrialWalker"), &kWithTrial.back());
}

// Each case takes a valid table, breaks one thing in it and names the message expected. The limits
// are tried at the first value out of range: kBodyBoxListCount and kHealthTableSize are counts, so
// the last good index is one less. The last case needs a row that shares its animation file with
// another; Car8 does, and setting its sheets to 1 makes the two disagree.
TEST(EnemyKindTable, TheCheckFindsEveryKindOfBrokenRow) {
    using Table = std::array<EnemyKindRow, kEnemyKindCount>;
    const struct {
        const char* what;
        void (*breakIt)(Table&);
        const char* problem;
    } kCases[] = {
        {"rows swapped", [](Table& t) { std::swap(t[0], t[1]); }, "a row is not in its kind's place"},
        {"no class name", [](Table& t) { t[2].className = ""; },
         "a row lacks a name, an animation or a body-box texture"},
        {"no sheet", [](Table& t) { t[0].sheets = 0; }, "an animation has no sheet"},
        {"list past the end", [](Table& t) { t[3].bodyBoxList = kBodyBoxListCount; },
         "a body-box list is out of range"},
        {"health past the end", [](Table& t) { t[3].healthEntry = kHealthTableSize; },
         "a health entry is out of range"},
        {"infantry without health", [](Table& t) { t[0].healthEntry = kNoHealthEntry; },
         "only bosses and minions go without a health entry"},
        {"boss with health", [](Table& t) { t[static_cast<int>(EnemyKind::New21)].healthEntry = 2; },
         "only bosses and minions go without a health entry"},
        {"name twice", [](Table& t) { t[1].className = t[0].className; }, "two rows have one class name"},
        {"one list, two textures", [](Table& t) { t[1].bodyBoxList = t[0].bodyBoxList; },
         "a body-box list is built from two textures"},
        {"one file, two sheet counts", [](Table& t) { t[static_cast<int>(EnemyKind::Car8)].sheets = 1; },
         "an animation file has two sheet counts"},
    };
    for (const auto& c : kCases) {
        Table t = kEnemyKinds;
        c.breakIt(t);
        const char* problem = enemyKindTableProblem(t);
        ASSERT_NE(problem, nullptr) << c.what;
        EXPECT_STREQ(problem, c.problem) << c.what;
    }
}

TEST(EnemyKindTable, ATrialRowAddsItsFileAndListAndMovesNoShippedOne) {
    std::vector<EnemyAnimationSheet> files = enemyAnimationSheets(kWithTrial);
    auto trial = std::find_if(files.begin(), files.end(), [](const EnemyAnimationSheet& f) {
        return f.base == "VDRX_Enemy_Trial_Animation";
    });
    ASSERT_NE(trial, files.end());
    EXPECT_EQ(trial->sheet, 0);
    // Once the trial entry is taken out, what is left has to match the shipped list entry by
    // entry, wherever the new file was inserted. The ASSERT_NE above must come first, because
    // erasing end() is undefined.
    files.erase(trial);
    const std::vector<EnemyAnimationSheet> shipped = enemyAnimationSheets(kEnemyKinds);
    ASSERT_EQ(files.size(), shipped.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_TRUE(files[i].base == shipped[i].base && files[i].sheet == shipped[i].sheet) << i;

    std::vector<BodyBoxSource> lists = bodyBoxSources(kWithTrial);
    std::vector<BodyBoxSource> shippedLists = bodyBoxSources(kEnemyKinds);
    ASSERT_EQ(lists.size(), shippedLists.size() + 1);
    auto at19 = std::find_if(lists.begin(), lists.end(), [](const BodyBoxSource& b) { return b.list == 19; });
    ASSERT_NE(at19, lists.end());
    EXPECT_STREQ(at19->texture, "trial_0");
}

// The trial kind's animation: one body box from its texture.
constexpr const char* kTrialRig = R"({
  "format": "kestrel-armature", "version": 1,
  "armatures": [{"name": "VDRX_Enemy_Trial_Animation", "box": [-20, -35, 40, 70],
    "bones": [{"name": "body", "displays": [{"frame": "trial_0.png", "contours": [[[-12, -30], [8, 30]]]}]}],
    "movements": [{"name": "run", "duration": 10, "loop": true, "tracks": []},
                  {"name": "dead", "duration": 3, "tracks": []}]}]
})";

using KindRegistry = InfantryFixture;

TEST_F(KindRegistry, EveryRowsAnimationLoadsAndItsBodyBoxesExist) {
    MainScene& s = battle(1, 1);
    auto& lib = kestrel::ArmatureLibrary::shared();
    for (const EnemyKindRow& row : kEnemyKinds) {
        SCOPED_TRACE(row.className);
        EXPECT_NE(lib.findArmature(row.animation), nullptr);
        // Sheet files are named by the animation's name plus an index from 0, so a row with 3
        // sheets needs the files ending in 0, 1 and 2.
        for (int sheet = 0; sheet < row.sheets; ++sheet)
            EXPECT_TRUE(kestrel::files::exists(row.animation + std::to_string(sheet) + ".plist")) << sheet;
        // The extra animation is optional and null in rows without one, so it is looked up only
        // when present.
        if (row.extraAnimation) {
            EXPECT_NE(lib.findArmature(row.extraAnimation), nullptr);
        }
        EXPECT_FALSE(s.bodyBoxLists[static_cast<std::size_t>(row.bodyBoxList)].empty());
    }
}

TEST_F(KindRegistry, EveryBuiltKindSpawnsAsItselfWithItsRowsHealthAndBoxes) {
    MainScene& s = battle(1, 1);
    int built = 0;
    for (const EnemyKindRow& row : kEnemyKinds) {
        // Rows with a null spawn are skipped, so the built kinds are counted to make sure that the
        // test has not passed by skipping them all.
        if (!row.spawn) continue;
        SCOPED_TRACE(row.className);
        ++built;
        Ptr<Enemy_Armature> e = row.spawn(SpawnDef{-100, 300, 150});
        ASSERT_TRUE(e);
        EXPECT_EQ(e->className(), row.className);
        EXPECT_EQ(e->getParent(), &s);
        EXPECT_TRUE(s.enemies.contains(e.get()));
        EXPECT_EQ(e->getBoundingBox(), s.bodyBoxLists[static_cast<std::size_t>(row.bodyBoxList)]);
        EXPECT_FALSE(e->getBoundingBox().empty());
        if (row.healthEntry != kNoHealthEntry) {
            // The scene's entry is a float and the cast drops its fraction, so the expected health
            // goes through the same cast. Kinds with kNoHealthEntry are left out because they have
            // no entry to compare with.
            const float entry = s.enemyBloodTable[static_cast<std::size_t>(row.healthEntry)];
            EXPECT_EQ(e->maxBlood, static_cast<int>(entry));
        }
    }
    EXPECT_GE(built, 1);
}

TEST_F(KindRegistry, ATrialKindIsOneFileAndOneRow) {
    // The fixture has cleared the library and loaded the battle's files, so the trial rig has to
    // be added before the spawn below, whose constructor asks for that animation by name.
    ASSERT_TRUE(kestrel::ArmatureLibrary::shared().addDescriptionText("trial.ExportJson", kTrialRig));
    MainScene& s = battle(1, 1);
    // The shipped battle knows nothing of it; lists built from the trial table gain its list alone.
    EXPECT_TRUE(s.bodyBoxLists[19].empty());
    std::array<std::vector<Rect>, kBodyBoxListCount> lists;
    for (const BodyBoxSource& b : bodyBoxSources(kWithTrial))
        s.setRect(b.texture, lists[static_cast<std::size_t>(b.list)]);
    // The rig's contour runs from (-12, -30) to (8, 30), so the box starts at the first corner and
    // is 8 + 12 = 20 wide and 30 + 30 = 60 high.
    const std::vector<Rect> trialBoxes = {Rect(-12, -30, 20, 60)};
    EXPECT_EQ(lists[19], trialBoxes);
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (i != 19) {
            EXPECT_EQ(lists[i], s.bodyBoxLists[i]) << i;
        }
    // The scene takes over the lists built from the trial table, because its own list 19 is empty
    // and the walker's getBoundingBox asks for that list.
    s.bodyBoxLists = lists;

    const EnemyKindRow* row = findEnemyKind(kWithTrial, "Enemy_TrialWalker");
    ASSERT_NE(row, nullptr);
    const int waveBefore = s.waveRemaining;
    // The row's spawn builds a TrialWalker, whose constructor reads entry 2 of enemyBloodTable and
    // casts it to int; the 17 expected at the end is 17.5 with the fraction dropped.
    Ptr<Enemy_Armature> e = row->spawn(SpawnDef{-100, 300, 150});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->className(), "Enemy_TrialWalker");
    EXPECT_TRUE(s.enemies.contains(e.get()));
    EXPECT_EQ(s.waveRemaining, waveBefore + 1); // it joined the wave as infantry
    EXPECT_EQ(e->getBoundingBox(), trialBoxes);
    // Entry 2, base 50, in stage 1-1: 50 x 0.7 x 0.5.
    EXPECT_EQ(e->maxBlood, 17);
}

} // namespace
