// The recording reader against damaged and hostile files. Every fixture carries a valid checksum, so
// what is refused is refused for what it says, not for the damage the checksum already catches.
#include "Recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using hostkit::Recording;

namespace {

const std::string kHead = "travun-recording 1\n"
                          "time 1767225600\n"
                          "date 2026-01-01\n"
                          "settings {\"money\":[\"int\",5],\"isInit\":[\"bool\",true]}\n";

// Pads with zeros to eight digits, so 0x1a2b becomes "00001a2b". The padding matters because the
// reader refuses a checksum of seven digits. Eight digits and the terminator fit well within buf.
std::string hex8(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// body, closed by "end <count> <its checksum>".
std::string sealed(const std::string& body, const std::string& count) {
    // The checksum covers the body alone, not the end line that carries it. count is text rather
    // than a number so that a case can pass one too long for any integer, or a negative one.
    return body + "end " + count + " " + hex8(hostkit::crc32Update(0, body)) + "\n";
}

// Each test works on one file named after the process id, which keeps test processes running side
// by side apart. Tests within a process take turns with it: every read() overwrites the file, and
// TearDown removes it.
class RecordingReader : public ::testing::Test {
protected:
    void SetUp() override {
        path_ =
            (std::filesystem::temp_directory_path() / ("travun-rec-" + std::to_string(::getpid()))).string();
    }
    void TearDown() override { std::filesystem::remove(path_); }

    // Reads text as a recording; returns "" when accepted, else the message.
    std::string read(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before readRecording opens it. Binary mode writes the bytes unchanged, so the
        // checksum computed over the string still holds for the file.
        std::ofstream(path_, std::ios::binary) << text;
        // Starts from an empty Recording, so that after a refusal anything found in rec_ must come
        // from this read and not from an earlier case.
        rec_ = Recording();
        std::string error;
        return hostkit::readRecording(path_, rec_, error) ? "" : error;
    }
    std::string path_;
    Recording rec_;
};

TEST(RecordingChecksum, IsTheStandardCrc32) {
    // The check value every CRC-32 (IEEE, reflected) implementation is tested with.
    EXPECT_EQ(hostkit::crc32Update(0, "123456789"), 0xCBF43926u);
    // Passing the first result as the starting value of the second call must equal one pass over
    // the whole text, so a checksum can be built up piece by piece.
    EXPECT_EQ(hostkit::crc32Update(hostkit::crc32Update(0, "1234"), "56789"), 0xCBF43926u);
}

// A day is 86400 seconds at 60 frames each, which makes 5184000 frames. Both the last event and
// the end count sit exactly on that limit, so it is inclusive, and an event may fall on the
// closing frame itself.
TEST_F(RecordingReader, AcceptsARecordingUpToADayOfFrames) {
    std::string body = kHead + "@0 battle 1 2\n@30 touch down 100 200 0\n@5184000 key back\n";
    ASSERT_EQ(read(sealed(body, "5184000")), "");
    EXPECT_EQ(rec_.time, 1767225600);
    EXPECT_EQ(rec_.date, "2026-01-01");
    ASSERT_EQ(rec_.events.size(), 3u);
    EXPECT_EQ(rec_.events[1].frame, 30);
    EXPECT_EQ(rec_.events[1].line, "touch down 100 200 0");
    EXPECT_EQ(rec_.frames, 5184000);
}

TEST_F(RecordingReader, WhatARecorderWritesReadsBack) {
    {
        // The recorder lives in its own block so that it is gone before the file is read back. Its
        // event at frame 3 comes before the closing count of 7, as the reader demands.
        hostkit::Recorder r;
        ASSERT_TRUE(r.open(path_, 0, "1970-01-01", "{}"));
        r.event(3, "set name string two words");
        r.finish(7);
    }
    std::string error;
    ASSERT_TRUE(hostkit::readRecording(path_, rec_, error)) << error;
    ASSERT_EQ(rec_.events.size(), 1u);
    // The text after the frame number is kept whole, spaces included; splitting it into words is
    // not the reader's business.
    EXPECT_EQ(rec_.events[0].line, "set name string two words");
    EXPECT_EQ(rec_.frames, 7);
}

struct Bad {
    const char* what;
    std::string text; // the whole file, checksum included
    int line;         // the line the message must name
    const char* says; // a word the message must hold
};

// Builds the four header lines with a valid date. The parameters are text so that malformed values
// can be put in, and each fault lands on a known line: version 1, time 2, settings 4.
std::string head(const std::string& version, const std::string& time, const std::string& settings) {
    return "travun-recording " + version + "\ntime " + time + "\ndate 2026-01-01\nsettings " + settings +
           "\n";
}
const std::string kSettings = "{\"money\":[\"int\",5]}";
std::string dated(const std::string& date) {
    return "travun-recording 1\ntime 0\ndate " + date + "\nsettings " + kSettings + "\n";
}

// Each case carries a single fault, and the message must name both the line and the reason. Being
// refused for some other reason therefore counts as a failure too.
TEST_F(RecordingReader, RefusesEachFaultNamingItsLine) {
    // The brackets balance, so this is well-formed JSON and only its depth can be the reason for
    // refusing it.
    const std::string deep = "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    const Bad cases[] = {
        {"a version with trailing junk", sealed(head("1junk", "0", kSettings), "0"), 1, "version"},
        {"a version with a leading sign", sealed(head("+1", "0", kSettings), "0"), 1, "version"},
        {"another version", sealed(head("2", "0", kSettings), "0"), 1, "version"},
        {"an empty time", sealed(head("1", "", kSettings), "0"), 2, "time"},
        {"an overflowing time", sealed(head("1", "99999999999999999999", kSettings), "0"), 2, "time"},
        {"a time past the year 9999", sealed(head("1", "253402300800", kSettings), "0"), 2, "time"},
        {"a negative time", sealed(head("1", "-5", kSettings), "0"), 2, "time"},
        {"a time with trailing junk", sealed(head("1", "12x", kSettings), "0"), 2, "time"},
        {"a day no month has", sealed(dated("2026-02-30"), "0"), 3, "date"},
        {"the 29th of February of a common year", sealed(dated("2025-02-29"), "0"), 3, "date"},
        {"a date before 1970", sealed(dated("1969-12-31"), "0"), 3, "date"},
        {"a date with trailing junk", sealed(dated("2026-01-01x"), "0"), 3, "date"},
        {"an empty date", sealed(dated(""), "0"), 3, "date"},
        {"settings nested deeply", sealed(head("1", "0", deep), "0"), 4, "deeper"},
        {"an int beyond 32 bits", sealed(head("1", "0", "{\"m\":[\"int\",99999999999]}"), "0"), 4, "fit"},
        {"an int that is text", sealed(head("1", "0", "{\"m\":[\"int\",\"x\"]}"), "0"), 4, "fit"},
        {"a bool that is a number", sealed(head("1", "0", "{\"m\":[\"bool\",1]}"), "0"), 4, "fit"},
        {"settings that are no object", sealed(head("1", "0", "[1,2]"), "0"), 4, "object"},
        {"a huge event frame", sealed(kHead + "@9000000000000000000 key back\n", "0"), 5, "a day"},
        {"an overflowing event frame", sealed(kHead + "@99999999999999999999 key back\n", "0"), 5, "frame"},
        {"an event a frame past a day", sealed(kHead + "@5184001 key back\n", "5184001"), 5, "a day"},
        {"a negative event frame", sealed(kHead + "@-1 key back\n", "0"), 5, "frame"},
        {"an event frame with a sign", sealed(kHead + "@+1 key back\n", "1"), 5, "frame"},
        {"events out of order", sealed(kHead + "@9 key back\n@8 key back\n", "9"), 6, "order"},
        {"a recorded frames line past a day", sealed(kHead + "@1 frames 9000000000000000000\n", "1"), 5,
         "event"},
        {"recorded frames lines adding up past a day",
         sealed(kHead + "@0 frames 5184000\n@0 frames 1\n", "0"), 6, "a day"},
        {"an event the replay cannot read", sealed(kHead + "@1 bogus 3\n", "1"), 5, "event"},
        {"a huge end count", sealed(kHead, "9000000000000000000"), 5, "a day"},
        {"an overflowing end count", sealed(kHead, "99999999999999999999"), 5, "end"},
        {"an end count a frame past a day", sealed(kHead, "5184001"), 5, "a day"},
        {"a negative end count", sealed(kHead, "-1"), 5, "negative"},
        {"an end count below the last event", sealed(kHead + "@10 key back\n", "9"), 6, "last event"},
        {"an end line with trailing junk", kHead + "end 0 " + hex8(hostkit::crc32Update(0, kHead)) + "x\n", 5,
         "end"},
        {"text after the end line", sealed(kHead, "0") + "x", 6, "after the end"},
        {"a damaged checksum", kHead + "end 0 00000000\n", 5, "checksum"},
        {"a checksum of seven digits", kHead + "end 0 1234567\n", 5, "end"},
        {"no end line", kHead + "@1 key back\n", 6, "incomplete"},
    };
    for (const Bad& c : cases) {
        std::string error = read(c.text);
        EXPECT_NE(error.find(": line " + std::to_string(c.line) + ": "), std::string::npos)
            << c.what << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        // Some cases hold good lines before the bad one, such as the event at frame 9 ahead of the
        // one at frame 8. Those must be dropped as well, along with the settings from the header.
        EXPECT_TRUE(rec_.events.empty() && rec_.settingsJson.empty()) << c.what << ": nothing read is kept";
    }
}

} // namespace
