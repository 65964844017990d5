/*
 * Checks what GameApplication::initData() writes to an empty, partly filled or recovered settings
 * folder. The "isInit" key marks a finished first run: while it is absent, initData() fills in
 * missing keys and keeps the values already there. Gun and car statistics come from two JSON
 * files, and an unusable file holds back both its own statistics and "isInit". The tests imitate
 * restarts by closing and reopening the shared settings on the same folder, then calling
 * initData() again.
 */
#include "app_fixture.h"

#include "app/GameApplication.h"
#include "app/MyData.h"
#include "app/SaveKeys.h"
#include "kestrel/log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class FirstRun : public AppFixture {
protected:
    // Starts over on an empty settings folder.
    void reopenEmpty() {
        // The settings are closed before their folder is deleted, so the old store is not in use
        // while its files disappear.
        kestrel::Settings::shared().close();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // A failing ASSERT leaves just this helper, not the calling test, and it needs the helper
        // to return void.
        ASSERT_TRUE(kestrel::Settings::shared().open(dir_));
    }
    // Expects a single journal in the folder. With several, the result would depend on directory
    // order; with none it is an empty string.
    std::string onlyJournal() {
        std::string found;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.path().filename().string().starts_with("journal-")) found = e.path().filename().string();
        return found;
    }
    // Binary mode keeps the bytes exactly as stored, which matters because the settings files are
    // edited and written back.
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// Defaults that do not depend on the data files. Upgrade lines start at level 1 for most guns, at
// 2 for gun 7 and at 3 for gun 8.
TEST_F(FirstRun, WritesTheCatalogueDefaults) {
    GameApplication::initData();
    auto& st = settings();
    struct IntKey {
        const char* key;
        int value;
    };
    for (IntKey k : std::vector<IntKey>{{"money", 0},
                                        {"BoomNum", 1},
                                        {"BloodNum", 1},
                                        {"passIndex", 1},
                                        {"littlePassIndex", 1},
                                        {"nextPassIndex", 1},
                                        {"nextLittlePassIndex", 1},
                                        {"lastPassIndex", 1},
                                        {"selectGunIndex", 10},
                                        {"awardNum", 0},
                                        {"shaluzhi", 0},
                                        {"H_level", 1},
                                        {"W_level", 1},
                                        {"L_level", 1},
                                        {"1_L", 1},
                                        {"9_R", 1},
                                        {"7_L", 2},
                                        {"7_C", 2},
                                        {"7_R", 2},
                                        {"8_L", 3},
                                        {"8_C", 3},
                                        {"8_R", 3}}) {
        // Presence is checked apart from the value, so that a key such as "money", whose default
        // is 0, has to be really stored.
        EXPECT_TRUE(st.has(k.key)) << k.key;
        EXPECT_EQ(st.getInt(k.key), k.value) << k.key;
    }
    EXPECT_TRUE(st.getBool("isInit"));
    EXPECT_TRUE(st.getBool("sound"));
    EXPECT_TRUE(st.getBool("isGuiding1"));
    // A missing flag reads as false too, so has() is what proves that false was written.
    EXPECT_TRUE(st.has("isGuiding2") && !st.getBool("isGuiding2"));
    EXPECT_TRUE(st.has("isGuiding3") && !st.getBool("isGuiding3"));
    // Gun numbers 2, 3 and 10 have no upgrade lines.
    for (const char* k : {"2_L", "3_C", "10_R"})
        EXPECT_FALSE(st.has(k)) << k;

    // Four chapters of six stages give 24 keys, from starLevel_1_1 to starLevel_4_6.
    for (int p = 1; p <= 4; ++p)
        for (int s = 1; s <= 6; ++s)
            EXPECT_EQ(st.getInt(save::key("starLevel_%d_%d", p, s)), 1);
    // Spells the last key out, so a wrong pattern shared by the writer and save::key would still
    // be noticed.
    EXPECT_EQ(st.getInt("starLevel_4_6"), 1);
    EXPECT_FALSE(st.has("starLevel_5_1"));
}

// Keys with a trailing number use the zero-based index in the data file, while gun numbers start
// at 1. Index 9 is therefore gun 10, the one that "selectGunIndex" names and that starts out
// equipped; the skipped indexes 1 and 2 are guns 2 and 3.
TEST_F(FirstRun, GunKeysFollowTheDataFileAndSkipIndexes1And2) {
    GameApplication::initData();
    auto& st = settings();
    MyData* data = MyData::sharedMyData();
    // The reader holds one document at a time. The gun file is loaded again here for comparison,
    // and the car file replaces it further down.
    ASSERT_TRUE(data->parse("VDRX_gunProp.json"));
    for (int i = 0; i <= 9; ++i) {
        bool skipped = i == 1 || i == 2;
        for (const char* pattern :
             {save::kGongjili, save::kGongsu, save::kJingzhun, save::kReloadTime, save::kGunCost,
              save::kBulletNum, save::kLastBulletNum, save::kGunCanUse, save::kGunEquip})
            EXPECT_EQ(st.has(save::key(pattern, i)), !skipped) << pattern << " " << i;
        if (skipped) continue;
        EXPECT_EQ(st.getInt(save::key("gongjili%d", i)), data->getInt(i, "HL"));
        EXPECT_EQ(st.getInt(save::key("gongsu%d", i)), data->getInt(i, "SS"));
        EXPECT_FLOAT_EQ(st.getFloat(save::key("jingzhun%d", i)), data->getFloat(i, "jingzhun"));
        EXPECT_FLOAT_EQ(st.getFloat(save::key("reloadTime%d", i)), data->getFloat(i, "reloadTime"));
        EXPECT_EQ(st.getInt(save::key("gunCost%d", i)), data->getInt(i, "cost"));
        EXPECT_EQ(st.getInt(save::key("bulletNum%d", i)), data->getInt(i, "DJ"));
        EXPECT_EQ(st.getInt(save::key("lastBulletNum%d", i)), data->getInt(i, "maxBulletNum"));
        // Guns 6, 7, 8 and 10 are owned from the start, but just the last of them is equipped.
        bool owned = i == 5 || i == 6 || i == 7 || i == 9;
        EXPECT_EQ(st.getBool(save::key("gunCanUse%d", i)), owned) << i;
        EXPECT_EQ(st.getBool(save::key("gunEquip%d", i)), i == 9) << i;
    }
    ASSERT_TRUE(data->parse("VDRX_carProp.json"));
    int blood = data->getInt(0, "blood");
    // The reader gives 0 for a missing member, so without this check the comparisons below could
    // pass as 0 against 0.
    EXPECT_GT(blood, 0);
    for (const char* k : {"firstBlood", "blood", "nowBlood"})
        EXPECT_EQ(st.getInt(k), blood) << k;
    EXPECT_EQ(st.getInt("carHL"), data->getInt(0, "HL"));
}

// The saved flags are the opposite of the first-run defaults, so the values found in Global at the
// end can't come from a fresh initialisation.
TEST_F(FirstRun, SecondStartRewritesNothingButCopiesTutorialFlags) {
    GameApplication::initData();
    auto& st = settings();
    st.setInt("money", 1234);
    st.setInt("7_L", 3);
    st.setBool("isGuiding1", false);
    st.setBool("isGuiding2", true);
    st.setBool("isGuiding3", true);
    reopen();
    // Global is reset as well as the settings reopened, because a real restart would lose its
    // in-memory state.
    Global::instance()->resetForTests();
    GameApplication::initData();
    EXPECT_EQ(st.getInt("money"), 1234);
    EXPECT_EQ(st.getInt("7_L"), 3);
    Global* g = Global::instance();
    EXPECT_FALSE(g->guiding1);
    EXPECT_TRUE(g->guiding2);
    EXPECT_TRUE(g->guiding3);
}

TEST_F(FirstRun, InterruptedFirstRunIsDoneAgain) {
    // A first run that died after its first few writes: no "isInit" yet, most keys missing.
    auto& st = settings();
    // These two values equal their defaults; what counts is that they exist while "isInit" does
    // not.
    st.setInt("money", 0);
    st.setInt("BoomNum", 1);
    reopen();
    EXPECT_FALSE(st.getBool("isInit"));
    GameApplication::initData();
    EXPECT_TRUE(st.getBool("isInit"));
    EXPECT_EQ(st.getInt("selectGunIndex"), 10);
    EXPECT_EQ(st.getInt("8_R"), 3);
    EXPECT_TRUE(st.getBool("gunEquip9"));
    EXPECT_EQ(st.getInt("starLevel_4_6"), 1);
}

// Warnings of one tag, collected while alive.
class Warnings {
public:
    // The sink captures this, so the object must stay where it was built for as long as the sink
    // is installed.
    explicit Warnings(std::string tag) : tag_(std::move(tag)) {
        kestrel::log::setSink(
            [this](kestrel::log::Level level, const std::string& tag, const std::string& text) {
                if (level == kestrel::log::Level::Warn && tag == tag_) lines.push_back(text);
            });
    }
    // Clears the sink instead of restoring an earlier one, so two of these objects should not be
    // nested.
    ~Warnings() { kestrel::log::setSink(nullptr); }
    std::vector<std::string> lines;

private:
    std::string tag_;
};

// A data file that cannot be used writes none of its statistics and leaves the first run unfinished,
// so a later start with a good file completes it without touching what the player did meanwhile.
TEST_F(FirstRun, ABadDataFileIsReportedAndTheFirstRunWaitsForAGoodOne) {
    const std::string entry =
        R"({"HL": 10, "SS": 9, "jingzhun": 1.6, "reloadTime": 1.5, "cost": 8000, "DJ": 30, "maxBulletNum": 180})";
    std::string tenGuns = "[";
    for (int i = 0; i < 10; ++i)
        tenGuns += (i ? "," : "") + entry;
    tenGuns += "]";
    // Both altered files keep nine complete guns. The rfind hits the last entry, so index 9 loses
    // its "SS"; the find hits the first, so index 0 gets a text for "HL".
    std::string gunWithoutSS = tenGuns;
    // The 9 characters removed are the whole member with its comma and space, so the entry stays
    // valid JSON and fails just for what it lacks.
    gunWithoutSS.replace(gunWithoutSS.rfind("\"SS\": 9, "), 9, "");
    std::string gunWithTextHL = tenGuns;
    gunWithTextHL.replace(gunWithTextHL.find("\"HL\": 10"), 8, "\"HL\": \"x\"");

    struct Case {
        const char* name;
        const char* file;
        const char* text; // null: the file is missing
        bool gunFile;
    };
    const Case cases[] = {
        {"missing gun file", "VDRX_gunProp.json", nullptr, true},
        {"empty gun file", "VDRX_gunProp.json", "", true},
        {"broken gun file", "VDRX_gunProp.json", "[{\"HL\": 10,", true},
        {"gun file not an array", "VDRX_gunProp.json", "{\"HL\": 10}", true},
        {"gun file with nine entries", "VDRX_gunProp.json", "[{},{},{},{},{},{},{},{},{}]", true},
        {"gun entry without SS", "VDRX_gunProp.json", gunWithoutSS.c_str(), true},
        {"gun entry with a text HL", "VDRX_gunProp.json", gunWithTextHL.c_str(), true},
        {"gun entry that is a number", "VDRX_gunProp.json", "[1,2,3,4,5,6,7,8,9,10]", true},
        {"broken car file", "VDRX_carProp.json", "[{\"blood\": ", false},
        {"car file without entries", "VDRX_carProp.json", "[]", false},
        {"car entry without HL", "VDRX_carProp.json", "[{\"blood\": 1000}]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopenEmpty();
        // The bad file shadows the project's copy; the other data file is the project's own.
        std::string data = dir_ + "-data";
        std::filesystem::create_directories(data);
        std::string other = c.gunFile ? "VDRX_carProp.json" : "VDRX_gunProp.json";
        std::filesystem::copy_file(std::string(TRAVUN_ASSETS_DIR) + "/" + other, data + "/" + other,
                                   std::filesystem::copy_options::overwrite_existing);
        // A null text creates no file, while an empty text creates a file of zero length; both are
        // tested as separate cases.
        if (c.text) std::ofstream(data + "/" + c.file) << c.text;
        // This folder becomes the sole search root, so a file left out above can't be found among
        // the project's assets.
        kestrel::files::setSearchRoots({data});
        auto& st = settings();
        {
            // The inner scope limits collection to this one call, so the later, successful start
            // adds nothing to the count.
            Warnings warnings("FirstRun");
            GameApplication::initData();
            ASSERT_EQ(warnings.lines.size(), 1u);
            EXPECT_NE(warnings.lines[0].find(c.file), std::string::npos) << warnings.lines[0];
        }
        EXPECT_FALSE(st.has("isInit"));
        // The two files are judged separately: gun keys exist exactly when the car file was the
        // bad one, and the reverse holds for the car keys below. For the gun without "SS" at index
        // 9, a missing gongjili0 shows that the good entries before it were not written either.
        for (const char* k :
             {"gongjili0", "gongsu9", "jingzhun5", "reloadTime3", "gunCost4", "bulletNum9", "lastBulletNum8"})
            EXPECT_EQ(st.has(k), !c.gunFile) << k;
        for (const char* k : {"firstBlood", "blood", "nowBlood", "carHL"})
            EXPECT_EQ(st.has(k), c.gunFile) << k;
        // Everything that does not come from the data files is in place.
        EXPECT_EQ(st.getInt("selectGunIndex"), 10);
        EXPECT_TRUE(st.getBool("gunEquip9"));
        EXPECT_EQ(st.getInt("starLevel_4_6"), 1);

        // The player plays on, then a start finds good files.
        st.setInt("money", 500);
        // Level 4 differs from the starting level 3, so a second start that overwrote it would be
        // noticed.
        st.setInt("8_R", 4);
        reopen();
        std::filesystem::remove_all(data);
        kestrel::files::setSearchRoots({TRAVUN_GENERATED_ASSETS_DIR, TRAVUN_ASSETS_DIR});
        GameApplication::initData();
        EXPECT_TRUE(st.getBool("isInit"));
        EXPECT_EQ(st.getInt("money"), 500);
        EXPECT_EQ(st.getInt("8_R"), 4);
        EXPECT_EQ(st.getInt("gongjili0"), 10);
        // The made-up entries say 30 here, so a 7 shows that the number came from the project's
        // file.
        EXPECT_EQ(st.getInt("bulletNum9"), 7);
        EXPECT_EQ(st.getInt("blood"), 1000);
        EXPECT_EQ(st.getInt("carHL"), 20);
    }
}

// Recovery can bring back progress without its "isInit": a damaged snapshot record, or a deleted
// snapshot with the journal written after it. The first run then fills in only what is missing.
TEST_F(FirstRun, RecoveredProgressWithoutIsInitKeepsItsValues) {
    for (bool deleteSnapshot : {false, true}) {
        SCOPED_TRACE(deleteSnapshot ? "snapshot deleted" : "isInit damaged in the snapshot");
        reopenEmpty();
        auto& st = settings();
        GameApplication::initData();
        reopen(); // every first-run value now sits in the snapshot
        // Written after the reopen, these three changes are in the journal and not yet in the
        // snapshot. Their values differ from the defaults 0, 180-style data values and 2, so a
        // reset would show.
        st.setInt("money", 700);
        st.setInt("lastBulletNum9", 12);
        st.setInt("7_C", 5);
        // The journal is copied before close(), since closing may fold it into the snapshot and
        // remove it.
        std::string journal = onlyJournal();
        std::string journalBytes = readFile(dir_ + "/" + journal);
        kestrel::Settings::shared().close();
        std::string snapshot = dir_ + "/settings.snapshot";
        if (deleteSnapshot) {
            std::filesystem::remove(snapshot);
            // The journal as a kill would have left it, before any compaction folded it away.
            std::ofstream(dir_ + "/" + journal, std::ios::binary) << journalBytes;
        } else {
            std::string bytes = readFile(snapshot);
            auto at = bytes.find("isInit");
            ASSERT_NE(at, std::string::npos);
            // The name is 6 characters long, so at + 6 is the byte right after it. Flipping one
            // bit there damages this record, and the has() check after reopening confirms that it
            // was dropped.
            bytes[at + 6] = static_cast<char>(bytes[at + 6] ^ 0x40); // its value byte
            std::ofstream(snapshot, std::ios::binary | std::ios::trunc) << bytes;
        }
        ASSERT_TRUE(kestrel::Settings::shared().open(dir_));
        ASSERT_FALSE(st.has("isInit"));

        GameApplication::initData();
        EXPECT_TRUE(st.getBool("isInit"));
        EXPECT_EQ(st.getInt("money"), 700);
        EXPECT_EQ(st.getInt("lastBulletNum9"), 12);
        EXPECT_EQ(st.getInt("7_C"), 5);
        // What was lost with the snapshot is back at its starting value.
        EXPECT_EQ(st.getInt("selectGunIndex"), 10);
        EXPECT_EQ(st.getInt("8_L"), 3);
        EXPECT_EQ(st.getInt("gongjili0"), 10);
    }
}

} // namespace
