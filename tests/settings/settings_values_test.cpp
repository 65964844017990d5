// Typed values: defaults, round trips through the files, conversions between types, lifecycle.
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using kestrel::Settings;
using namespace settings_test;

namespace {

// Each test gets a new fixture and so a new folder, but the store is one shared object for the
// whole process, so state would leak from test to test if TearDown did not close it.
class SettingsValues : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.open(dir.path())); }
    // Runs before the members are destroyed, so the store has let go of the folder by the time dir
    // deletes it.
    void TearDown() override { store.close(); }
    // Closing folds the journal into the snapshot, so the values seen after this come from the
    // snapshot. The ASSERT leaves only this helper when it fails, not the calling test.
    void reopen() {
        store.close();
        ASSERT_TRUE(store.open(dir.path()));
    }

    ScratchFolder dir;
    Settings& store = Settings::shared();
};

TEST_F(SettingsValues, MissingKeysReadAsTheDefault) {
    EXPECT_FALSE(store.has("money"));
    EXPECT_EQ(store.getInt("money"), 0);
    EXPECT_EQ(store.getInt("money", 7), 7);
    EXPECT_FALSE(store.getBool("sound"));
    EXPECT_TRUE(store.getBool("sound", true));
    EXPECT_EQ(store.getFloat("jingzhun0"), 0.f);
    EXPECT_EQ(store.getFloat("jingzhun0", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("name"), "");
    EXPECT_EQ(store.getString("name", "x"), "x");
    // Reads with a default must not create the key they asked for.
    EXPECT_TRUE(store.all().empty());
}

// Values near the edges of each encoding, as written, as replayed from the journal of a process that
// died without closing, and as read back from the snapshot that the close wrote.
TEST_F(SettingsValues, EveryTypeSurvivesJournalReplayAndSnapshot) {
    // The explicit length keeps the NUL and the b; from the bare literal the string would end at
    // "a".
    const std::string withNul("a\0b", 3);
    const std::string big(100000, 'q');
    auto write = [&](Settings& s) {
        s.setInt("intMax", INT_MAX);
        s.setInt("intMin", INT_MIN);
        s.setInt("minusOne", -1);
        s.setBool("yes", true);
        s.setBool("no", false);
        s.setFloat("tiny", 1e-30f);
        s.setFloat("negative", -0.1f);
        s.setFloat("infinite", std::numeric_limits<float>::infinity());
        s.setString("empty", "");
        s.setString("nul", withNul);
        s.setString("utf8", "\xe7\x82\xae");
        s.setString("big", big);
        s.setInt("", 42); // an empty key is still a key
    };
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(store.getInt("intMax"), INT_MAX);
        EXPECT_EQ(store.getInt("intMin"), INT_MIN);
        EXPECT_EQ(store.getInt("minusOne"), -1);
        EXPECT_TRUE(store.getBool("yes"));
        // A default opposite to the stored value tells a stored false from a missing key; the "x"
        // for the empty string below does the same.
        EXPECT_FALSE(store.getBool("no", true));
        EXPECT_EQ(store.getFloat("tiny"), 1e-30f);
        EXPECT_EQ(store.getFloat("negative"), -0.1f);
        EXPECT_EQ(store.getFloat("infinite"), std::numeric_limits<float>::infinity());
        EXPECT_TRUE(store.has("empty"));
        EXPECT_EQ(store.getString("empty", "x"), "");
        EXPECT_EQ(store.getString("nul"), withNul);
        EXPECT_EQ(store.getString("utf8"), "\xe7\x82\xae");
        EXPECT_EQ(store.getString("big"), big);
        EXPECT_EQ(store.getInt(""), 42);
        EXPECT_EQ(store.all().size(), 13u);
    };
    write(store);
    check("written");
    // The close comes first because the child is forked from this process, and the clear removes
    // the snapshot it wrote, so the next check can only pass on what the child's journal holds.
    store.close();
    dir.clear();
    ASSERT_EQ(runInChild(dir.path(), write), 0);
    ASSERT_TRUE(store.open(dir.path()));
    check("replayed from the journal");
    reopen();
    check("read from the snapshot");
}

TEST_F(SettingsValues, LastWriteWinsIncludingItsType) {
    store.setInt("k", 1);
    store.setString("k", "text");
    store.setInt("n", 1);
    store.setInt("n", 2);
    store.setInt("n", 3);
    reopen();
    ASSERT_EQ(store.all().size(), 2u);
    EXPECT_EQ(store.all()[0].type, Settings::Type::String);
    EXPECT_EQ(store.getString("k"), "text");
    EXPECT_EQ(store.getInt("n"), 3);
}

TEST_F(SettingsValues, AllListsKeysSortedWithTheirTypes) {
    store.setString("b", "x");
    store.setFloat("c", 1.5f);
    store.setInt("a", 3);
    store.setBool("B", true);
    auto all = store.all();
    ASSERT_EQ(all.size(), 4u);
    // Order is by byte value, so "B" (0x42) comes before "a" (0x61).
    EXPECT_EQ(all[0].key, "B");
    EXPECT_EQ(all[0].type, Settings::Type::Bool);
    EXPECT_TRUE(all[0].b);
    EXPECT_EQ(all[1].key, "a");
    EXPECT_EQ(all[1].type, Settings::Type::Int);
    EXPECT_EQ(all[1].i, 3);
    EXPECT_EQ(all[2].key, "b");
    EXPECT_EQ(all[2].type, Settings::Type::String);
    EXPECT_EQ(all[2].s, "x");
    EXPECT_EQ(all[3].key, "c");
    EXPECT_EQ(all[3].type, Settings::Type::Float);
    EXPECT_EQ(all[3].f, 1.5f);
}

struct Conversion {
    const char* name;
    std::function<void(Settings&)> set;
    int asInt;
    bool asBool;
    float asFloat;
    std::string asString;
};

TEST_F(SettingsValues, ReadingAnotherTypeConverts) {
    // Floats are cut toward zero for int (-2.75 gives -2) and clamped outside its range (1e10
    // gives INT_MAX), while NaN gives 0. Bool tests the float itself, not its int form: 0.4 is
    // true though its int is 0. Strings are not parsed: "12" reads as 0, false and 0.
    const Conversion cases[] = {
        {"int 7", [](Settings& s) { s.setInt("k", 7); }, 7, true, 7.f, "7"},
        {"int 0", [](Settings& s) { s.setInt("k", 0); }, 0, false, 0.f, "0"},
        {"int -3", [](Settings& s) { s.setInt("k", -3); }, -3, true, -3.f, "-3"},
        {"bool true", [](Settings& s) { s.setBool("k", true); }, 1, true, 1.f, "true"},
        {"bool false", [](Settings& s) { s.setBool("k", false); }, 0, false, 0.f, "false"},
        {"float 2.75", [](Settings& s) { s.setFloat("k", 2.75f); }, 2, true, 2.75f, "2.75"},
        {"float -2.75", [](Settings& s) { s.setFloat("k", -2.75f); }, -2, true, -2.75f, "-2.75"},
        {"float 0.4", [](Settings& s) { s.setFloat("k", 0.4f); }, 0, true, 0.4f, "0.4"},
        {"float 1e10", [](Settings& s) { s.setFloat("k", 1e10f); }, INT_MAX, true, 1e10f, "1e+10"},
        {"float -1e10", [](Settings& s) { s.setFloat("k", -1e10f); }, INT_MIN, true, -1e10f, "-1e+10"},
        {"float NaN", [](Settings& s) { s.setFloat("k", std::nanf("")); }, 0, true, 0.f, "nan"},
        {"string 12", [](Settings& s) { s.setString("k", "12"); }, 0, false, 0.f, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(store);
        // None of the expected numbers is 99, so a getter that fell back to its default on a type
        // mismatch would fail here.
        EXPECT_EQ(store.getInt("k", 99), c.asInt);
        EXPECT_EQ(store.getBool("k", true), c.asBool);
        // NaN equals nothing, itself included, so EXPECT_EQ cannot check it; the name check makes
        // sure no other case reads back as NaN.
        if (std::isnan(store.getFloat("k"))) {
            EXPECT_STREQ(c.name, "float NaN");
        } else {
            EXPECT_EQ(store.getFloat("k", 99.f), c.asFloat);
        }
        EXPECT_EQ(store.getString("k", "def"), c.asString);
    }
}

TEST_F(SettingsValues, ReadingAnotherTypeIsLoggedOnce) {
    const std::string key = "playerName";
    LogCapture log;
    store.setString(key, "ace");
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(store.getInt(key), 0);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find(key), std::string::npos);
    // A fresh process says it once more.
    kestrel::log::forgetWarnings();
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(store.getInt(key), 0);
    // The capture was not cleared, so this is one warning from each batch of three reads.
    EXPECT_EQ(log.warnings().size(), 2u);
}

TEST(SettingsLifecycle, NothingTouchesTheFolderAfterClose) {
    ScratchFolder dir;
    Settings& store = Settings::shared();
    ASSERT_TRUE(store.open(dir.path()));
    store.setInt("money", 500);
    store.close();
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(store.folder(), "");
    auto before = folderContents(dir.path());
    // Shows that the 500 left something on disk, so the comparison below covers file contents and
    // not just an empty listing.
    ASSERT_FALSE(before.empty());

    store.setInt("money", 900);
    store.setString("late", "x");
    store.flush();
    store.close();
    EXPECT_EQ(folderContents(dir.path()), before);
    EXPECT_EQ(store.getInt("money"), 900); // still readable, in memory only

    ASSERT_TRUE(store.open(dir.path()));
    // Opening replaces the values in memory with the folder's: the 900 and "late" set while closed
    // are dropped, and 500 returns.
    EXPECT_EQ(store.getInt("money"), 500);
    EXPECT_FALSE(store.has("late"));
    store.close();
}

TEST(SettingsLifecycle, ResetForgetsEveryValueAndKeepsWhatTheFolderHolds) {
    ScratchFolder dir;
    Settings& store = Settings::shared();
    ASSERT_TRUE(store.open(dir.path()));
    store.setInt("money", 500);
    store.reset();
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(store.folder(), "");
    EXPECT_FALSE(store.has("money"));
    EXPECT_TRUE(store.all().empty());
    auto before = folderContents(dir.path());
    store.setInt("money", 900); // memory only, like a closed store
    EXPECT_EQ(folderContents(dir.path()), before);

    // Drops the 900 held in memory; the 500 read after opening comes from the folder, where it was
    // kept though the test never called close or flush before the first reset.
    store.reset();
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getInt("money"), 500);
    store.close();
}

TEST(SettingsLifecycle, OpeningAnotherFolderClosesTheFirst) {
    ScratchFolder a, b;
    Settings& store = Settings::shared();
    ASSERT_TRUE(store.open(a.path()));
    store.setInt("inA", 1);
    // No close in between: open itself has to finish with folder a before it takes b.
    ASSERT_TRUE(store.open(b.path()));
    EXPECT_EQ(store.folder(), b.path());
    EXPECT_FALSE(store.has("inA"));
    store.setInt("inB", 2);
    // The first store was closed properly: compacted into its snapshot alone.
    EXPECT_EQ(listFolder(a.path()), std::vector<std::string>{"settings.snapshot"});
    ASSERT_TRUE(store.open(a.path()));
    EXPECT_EQ(store.getInt("inA"), 1);
    EXPECT_FALSE(store.has("inB"));
    store.close();
}

TEST(SettingsLifecycle, OpenCreatesMissingFoldersAndSurvivesUnusableOnes) {
    ScratchFolder dir;
    Settings& store = Settings::shared();
    ASSERT_TRUE(store.open(dir.path() + "/save/slot"));
    store.setInt("money", 3);
    store.close();
    ASSERT_TRUE(store.open(dir.path() + "/save/slot"));
    EXPECT_EQ(store.getInt("money"), 3);

    writeBytes(dir.file("plain-file"), "not a folder");
    // A regular file cannot be a parent directory, so creating the path must fail even with full
    // permissions.
    EXPECT_FALSE(store.open(dir.file("plain-file") + "/store"));
    EXPECT_FALSE(store.open(""));
    EXPECT_FALSE(store.isOpen());
    // The store was still open with money=3 when these opens began, so a failed open also closes
    // the previous folder and empties memory.
    EXPECT_FALSE(store.has("money"));
    store.setInt("money", 4); // kept in memory, no crash
    EXPECT_EQ(store.getInt("money"), 4);
    store.flush();
    store.close();
}

} // namespace
