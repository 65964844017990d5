// Damaged files: a torn or corrupted journal or snapshot costs at most the damaged record, never a
// crash, never a wrong value, and is logged.
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using kestrel::Settings;
using namespace settings_test;

namespace {

using Described = std::vector<std::pair<std::string, std::string>>;

// Six records of mixed types; keys sort in write order so journal and snapshot hold them alike.
void writeSixValues(Settings& s) {
    s.setInt("k0", 100);
    s.setString("k1", "gun");
    s.setBool("k2", true);
    s.setFloat("k3", 0.25f);
    s.setInt("k4", -7);
    s.setString("k5", "tail");
}

struct Outcome {
    Described values;
    bool warned = false;
};

class DamagedFile : public ::testing::Test {
protected:
    // Opens a copy of the folder in which `name` holds bytes instead, and reports what came back.
    Outcome recoverWith(const std::string& name, const std::string& bytes) {
        work.clear();
        writeBytes(work.file(name), bytes);
        LogCapture log;
        Outcome out;
        EXPECT_TRUE(store.open(work.path()));
        out.values = describeAll();
        store.close();
        out.warned = !log.warnings().empty();
        return out;
    }

    // Cuts the file at every length: what comes back must be exactly the records that were complete,
    // in order. Returns the cut lengths at which each record became complete.
    std::vector<std::size_t> sweepTruncations(const std::string& name, const std::string& whole,
                                              const Described& all) {
        std::vector<std::size_t> ends;
        for (std::size_t len = 0; len <= whole.size(); ++len) {
            SCOPED_TRACE("cut at " + std::to_string(len));
            Outcome out = recoverWith(name, whole.substr(0, len));
            Described prefix(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(out.values.size()));
            EXPECT_EQ(out.values, prefix);
            if (out.values.size() > ends.size()) {
                EXPECT_EQ(out.values.size(), ends.size() + 1);
                EXPECT_FALSE(out.warned);
                ends.push_back(len);
            } else if (!ends.empty()) {
                EXPECT_TRUE(out.warned) << "a torn record must be reported";
            }
        }
        EXPECT_EQ(ends.size(), all.size());
        if (!ends.empty()) {
            EXPECT_EQ(ends.back(), whole.size());
        }
        return ends;
    }

    // Flips every byte in turn: only the record holding it may go missing, every other value comes
    // back unchanged (earlier ones and, after resynchronising, later ones).
    void sweepFlips(const std::string& name, const std::string& whole, const Described& all,
                    const std::vector<std::size_t>& ends) {
        for (std::size_t at = 0; at < whole.size(); ++at) {
            SCOPED_TRACE("byte " + std::to_string(at) + " flipped");
            std::string bad = whole;
            bad[at] = static_cast<char>(bad[at] ^ 0x5A);
            Outcome out = recoverWith(name, bad);
            auto hit =
                static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), at) - ends.begin());
            Described expected = all;
            auto found = std::find(out.values.begin(), out.values.end(), all[hit]);
            if (found == out.values.end())
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(hit));
            EXPECT_EQ(out.values, expected);
            EXPECT_TRUE(out.warned);
        }
    }

    ScratchFolder source, work;
    Settings& store = Settings::shared();
};

TEST_F(DamagedFile, JournalCutOrFlippedKeepsEveryOtherRecord) {
    ASSERT_EQ(runInChild(source.path(), writeSixValues), 0);
    auto journals = journalNames(source.path());
    ASSERT_EQ(journals.size(), 1u);
    ASSERT_EQ(listFolder(source.path()).size(), 1u) << "the child must leave its journal only";
    std::string whole = readBytes(source.file(journals[0]));

    ASSERT_TRUE(store.open(source.path()));
    Described all = describeAll();
    store.close();
    ASSERT_EQ(all.size(), 6u);

    auto ends = sweepTruncations(journals[0], whole, all);
    ASSERT_EQ(ends.size(), 6u);
    sweepFlips(journals[0], whole, all, ends);
}

TEST_F(DamagedFile, SnapshotCutOrFlippedKeepsEveryOtherRecord) {
    ASSERT_TRUE(store.open(source.path()));
    writeSixValues(store);
    Described all = describeAll();
    store.close();
    ASSERT_EQ(listFolder(source.path()), std::vector<std::string>{"settings.snapshot"});
    std::string whole = readBytes(source.file("settings.snapshot"));

    auto ends = sweepTruncations("settings.snapshot", whole, all);
    ASSERT_EQ(ends.size(), 6u);
    sweepFlips("settings.snapshot", whole, all, ends);
}

// A store that was closed cleanly with money=10 and name="ace", then had its folder damaged.
struct FolderCase {
    const char* name;
    std::function<void(const ScratchFolder&)> damage;
    Described expected;
};

TEST(DamagedFolder, OpensAndKeepsWhatIsIntact) {
    const Described intact = {{"money", "int:10"}, {"name", "string:ace"}};
    std::mt19937 rng(7);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(rng());

    const FolderCase cases[] = {
        {"empty snapshot", [](const ScratchFolder& d) { writeBytes(d.file("settings.snapshot"), ""); }, {}},
        {"snapshot of noise",
         [&](const ScratchFolder& d) { writeBytes(d.file("settings.snapshot"), noise); },
         {}},
        {"noise journal newer than the snapshot",
         [&](const ScratchFolder& d) { writeBytes(d.file("journal-00000000000000ff.log"), noise); }, intact},
        {"empty journal left by a kill at creation",
         [](const ScratchFolder& d) { writeBytes(d.file("journal-00000000000000ff.log"), ""); }, intact},
        {"leftover temporary snapshot",
         [&](const ScratchFolder& d) { writeBytes(d.file("settings.snapshot.tmp"), noise); }, intact},
        {"unrelated files",
         [&](const ScratchFolder& d) {
             writeBytes(d.file("journal-zz.log"), noise);
             writeBytes(d.file("notes.txt"), "hello");
         },
         intact},
    };
    Settings& store = Settings::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        ASSERT_TRUE(store.open(dir.path()));
        store.setInt("money", 10);
        store.setString("name", "ace");
        store.close();
        c.damage(dir);

        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(describeAll(), c.expected);
        store.setInt("after", 1); // the store keeps working on top of the damage
        store.close();
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.getInt("after"), 1);
        EXPECT_EQ(store.all().size(), c.expected.size() + 1);
        store.close();
        auto names = listFolder(dir.path());
        EXPECT_EQ(std::count(names.begin(), names.end(), "settings.snapshot.tmp"), 0);
    }
}

// A compaction killed after its rename but before deleting the old journals leaves journals that are
// already folded in. Replaying one of them over the snapshot would bring back an old value.
TEST(DamagedFolder, JournalOlderThanTheSnapshotIsNotReplayed) {
    ScratchFolder dir;
    Settings& store = Settings::shared();
    ASSERT_EQ(runInChild(dir.path(), [](Settings& s) { s.setInt("money", 1); }), 0);
    auto journals = journalNames(dir.path());
    ASSERT_EQ(journals.size(), 1u);
    std::string oldJournal = readBytes(dir.file(journals[0]));

    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getInt("money"), 1);
    store.setInt("money", 2);
    store.close();
    writeBytes(dir.file(journals[0]), oldJournal);

    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getInt("money"), 2);
    store.close();
    EXPECT_EQ(listFolder(dir.path()), std::vector<std::string>{"settings.snapshot"});
}

} // namespace
