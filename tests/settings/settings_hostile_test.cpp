// Files made to hurt: damage that would make recovery slow, damage that loses values (which must be
// named), and generations at the end of their range.
#include "settings/crc32.h"
#include "settings/store_format.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using kestrel::Settings;
using namespace settings_test;
namespace sd = kestrel::settings_detail;

namespace {

sd::Value intValue(int i) {
    sd::Value v;
    v.type = Settings::Type::Int;
    v.i = i;
    return v;
}

std::string journalWith(std::uint64_t generation, const std::vector<std::pair<std::string, int>>& values) {
    std::string bytes;
    sd::appendHeader(bytes, sd::FileKind::Journal, generation);
    for (const auto& [key, i] : values)
        sd::appendRecord(bytes, key, intValue(i));
    return bytes;
}

std::string repeated(std::string_view unit, std::size_t size) {
    std::string out;
    out.reserve(size + unit.size());
    while (out.size() < size)
        out.append(unit);
    out.resize(size);
    return out;
}

std::string le32(std::uint32_t v) {
    std::string out;
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    return out;
}

TEST(RangeChecksum, MatchesTheChecksumOfEveryRange) {
    std::mt19937 rng(11);
    std::string bytes(300000, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    sd::RangeCrc32 ranges(bytes);
    // Every range of a short stretch, then long ranges that need every part of the length.
    for (std::size_t at = 0; at < 40; ++at)
        for (std::size_t len = 0; at + len <= 300; ++len)
            ASSERT_EQ(ranges.of(at, len), sd::crc32(bytes.substr(at, len))) << at << "+" << len;
    for (std::size_t len : {255u, 256u, 65535u, 65536u, 65793u, 299999u}) {
        std::size_t at = bytes.size() - len;
        EXPECT_EQ(ranges.of(at, len, 0x1234u), sd::crc32(bytes.substr(at, len), 0x1234u)) << len;
    }
}

// 2 MiB of one unit repeated between two intact records. Each unit starts a candidate record; some
// claim lengths up to the rest of the file and pass every check but the checksum, which made opening
// take minutes when each candidate's bytes were checksummed afresh.
TEST(HostileJournal, RepeatedBytesCostWorkInProportionToTheFile) {
    constexpr std::size_t kJunk = 2u << 20;
    struct Unit {
        const char* name;
        std::string bytes;
    };
    const Unit units[] = {
        {"one byte, the record magic's first", std::string(1, '\xC5')},
        {"the record magic", "\xC5\x7A"},
        {"magic and a 1 MiB length", "\xC5\x7A" + le32(1u << 20)},
        // 11 bytes: each unit reads as a string record of half the file with a 31429-byte key.
        {"a string record's header", "\xC5\x7A" + le32(kJunk / 2) + std::string("\1\2\3\4\3", 5)},
        {"a string record's header claiming the most",
         "\xC5\x7A" + le32(16u << 20) + std::string("\1\2\3\4\3", 5)},
    };
    for (const auto& unit : units) {
        SCOPED_TRACE(unit.name);
        std::string first = journalWith(1, {{"before", 1}});
        std::string last;
        sd::appendRecord(last, "after", intValue(2));
        std::string bytes = first + repeated(unit.bytes, kJunk) + last;

        sd::ValueMap map;
        sd::ReplayResult r = sd::replayFile(bytes, sd::FileKind::Journal, map);
        EXPECT_EQ(r.records, 2u);
        EXPECT_EQ(r.droppedBytes, kJunk);
        EXPECT_LE(r.checksumBytes, 2 * bytes.size());
        ASSERT_EQ(map.size(), 2u);
        EXPECT_EQ(map.at("after").i, 2);

        ScratchFolder dir;
        writeBytes(dir.file(sd::journalName(1)), bytes);
        LogCapture log;
        Settings& store = Settings::shared();
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.getInt("before"), 1);
        EXPECT_EQ(store.getInt("after"), 2);
        store.close();
        EXPECT_FALSE(log.warnings().empty());
        for (const auto& line : log.warnings())
            EXPECT_LE(line.size(), 600u) << line;
    }
}

// The line that names lost values, from the warnings of one open.
std::string lossLine(const LogCapture& log) {
    std::string found;
    for (const auto& line : log.warnings())
        if (line.starts_with("could not recover")) {
            EXPECT_TRUE(found.empty()) << "one line only";
            found = line;
        }
    return found;
}

// Flips the first byte of the value of `key` in a snapshot, which breaks only that record's checksum.
void damageValueOf(const std::string& path, const std::string& key) {
    std::string bytes = readBytes(path);
    auto at = bytes.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    std::size_t end = at + key.size();
    bytes[end] = static_cast<char>(bytes[end] ^ 0x40);
    writeBytes(path, bytes);
}

TEST(LostValues, AreNamedUnlessANewerRecordBringsThemBack) {
    ScratchFolder dir;
    Settings& store = Settings::shared();
    ASSERT_TRUE(store.open(dir.path()));
    store.setBool("isInit", true);
    store.setInt("money", 10);
    store.setInt("stars", 3);
    store.close();
    // A newer money in the journal; the snapshot loses its isInit and its money.
    ASSERT_EQ(runInChild(dir.path(), [](Settings& s) { s.setInt("money", 700); }), 0);
    damageValueOf(dir.file("settings.snapshot"), "isInit");
    damageValueOf(dir.file("settings.snapshot"), "money");

    LogCapture log;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_FALSE(store.has("isInit"));
    EXPECT_EQ(store.getInt("money"), 700);
    EXPECT_EQ(store.getInt("stars"), 3);
    store.close();
    std::string line = lossLine(log);
    EXPECT_NE(line.find("\"isInit\""), std::string::npos) << line;
    EXPECT_EQ(line.find("money"), std::string::npos) << line;
}

TEST(LostValues, TheLineStaysShortHoweverManyAreLost) {
    ScratchFolder dir;
    Settings& store = Settings::shared();
    ASSERT_TRUE(store.open(dir.path()));
    std::vector<std::string> keys;
    for (int n = 0; n < 100; ++n) {
        keys.push_back("a-rather-long-key-name-that-goes-on-and-on-" + std::to_string(n) +
                       std::string(200, 'x'));
        store.setInt(keys.back(), n);
    }
    store.setString("odd\n\"key\"", "v");
    store.close();
    std::string bytes = readBytes(dir.file("settings.snapshot"));
    for (std::size_t at = sd::kHeaderSize + 40; at < bytes.size(); at += 97)
        bytes[at] = static_cast<char>(bytes[at] ^ 0x21);
    writeBytes(dir.file("settings.snapshot"), bytes);

    LogCapture log;
    ASSERT_TRUE(store.open(dir.path()));
    store.close();
    std::string line = lossLine(log);
    EXPECT_TRUE(line.starts_with("could not recover \"a-rather-long-key")) << line;
    EXPECT_NE(line.find("more key(s)"), std::string::npos) << line;
    EXPECT_LE(line.size(), 600u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(LostValues, ADeletedSnapshotIsReported) {
    ScratchFolder dir;
    Settings& store = Settings::shared();
    ASSERT_TRUE(store.open(dir.path()));
    store.setInt("money", 10);
    store.close();
    ASSERT_EQ(runInChild(dir.path(), [](Settings& s) { s.setInt("stars", 3); }), 0);
    std::remove(dir.file("settings.snapshot").c_str());

    LogCapture log;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_FALSE(store.has("money"));
    EXPECT_EQ(store.getInt("stars"), 3);
    store.close();
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("settings.snapshot is missing"), std::string::npos) << log.warnings()[0];
}

// A journal or snapshot claiming a generation at the end of the range, which no store of ours reaches:
// counting on from it must neither wrap nor let the old file win over later writes.
TEST(HighGenerations, AreRenumberedAndLaterWritesWin) {
    const std::uint64_t kTop = ~std::uint64_t{0};
    struct Case {
        const char* name;
        std::uint64_t generation;
        bool snapshot;
    };
    const Case cases[] = {
        {"journal of the largest generation", kTop, false},
        {"journal one below it", kTop - 1, false},
        {"journal just past the range", sd::kMaxGeneration, false},
        {"snapshot of the largest generation", kTop, true},
    };
    Settings& store = Settings::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        if (c.snapshot) {
            std::string bytes;
            sd::appendHeader(bytes, sd::FileKind::Snapshot, c.generation);
            sd::appendRecord(bytes, "money", intValue(5));
            writeBytes(dir.file("settings.snapshot"), bytes);
        } else {
            writeBytes(dir.file(sd::journalName(1)), journalWith(1, {{"money", 1}, {"stars", 1}}));
            writeBytes(dir.file(sd::journalName(c.generation)), journalWith(c.generation, {{"money", 5}}));
        }
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.getInt("money"), 5);
        store.setInt("money", 6);
        store.close();
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.getInt("money"), 6);
        if (!c.snapshot) {
            EXPECT_EQ(store.getInt("stars"), 1);
        }
        store.close();

        // And without a clean close: the later write sits in a journal of its own.
        ASSERT_EQ(runInChild(dir.path(), [](Settings& s) { s.setInt("money", 7); }), 0);
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.getInt("money"), 7);
        store.close();
        for (const auto& name : journalNames(dir.path()))
            EXPECT_LT(*sd::parseJournalName(name), sd::kMaxGeneration) << name;
    }
}

} // namespace
