// The driver's script lines with numbers out of their range: each is refused with its line named
// before anything runs, and none asks for more than a day of frames.
#include "Script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The list covers numbers beyond the limit, too large for their type, negative, fractional,
// missing, surplus or followed by junk. For example, 86400.5 seconds would be 5184030 frames, 30
// more than a day.
TEST(ScriptNumbers, RefusesCountsAndCoordinatesOutOfRange) {
    const char* bad[] = {
        "frames 5184001",
        "frames 9000000000000000000",
        "frames 99999999999999999999",
        "frames -1",
        "frames 5x",
        "frames 1.5",
        "frames",
        "frames 1 2",
        "seconds 86400.5",
        "seconds 1e30",
        "seconds 1e39",
        "seconds -1",
        "seconds nan",
        "seconds inf",
        "seconds 2s",
        "touch down 1e30 5",
        "touch down 5 -1e30",
        "touch move 1 2 99999999999",
        "touch up 1 2 -1",
        "tap 5 1e9",
        "tap 5 x",
        "set m int 99999999999",
        "set m int 5x",
        "set m float 1e39",
        "set m bool 2",
        "battle 1 99999999999999999999",
        "spawn Enemy_New1_Animation 1 99999999999",
    };
    for (const char* line : bad) {
        auto r = hostkit::parseScript(std::string("frames 1\n") + line + "\n");
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(r.error.rfind("line 2: ", 0), 0u) << line << ": " << r.error;
        EXPECT_NE(r.error.find(line), std::string::npos) << "the message quotes the line: " << r.error;
        EXPECT_TRUE(r.commands.empty()) << line;
    }
}

// Seconds become frames at 60 each: 86400 gives 5184000 and 0.5 gives 30. The limit holds for each
// line and not for the script, as two full days in a row are accepted.
TEST(ScriptNumbers, ADayOfFramesIsTheLimit) {
    auto r = hostkit::parseScript("frames 5184000\nseconds 86400\nseconds 0.5\ntouch down -100000 100000\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 4u);
    EXPECT_EQ(r.commands[0].count, 5184000);
    EXPECT_EQ(r.commands[1].count, 5184000);
    EXPECT_EQ(r.commands[2].count, 30);
}

} // namespace
