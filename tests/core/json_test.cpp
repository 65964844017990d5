// The one JSON parse every reader goes through: bounded nesting, and numbers narrowed without overflow.
#include "hostile_input.h"
#include "kestrel/json.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>

namespace {

using namespace kestrel;

// Joins the copies with no separator, so a caller that needs one puts it in the part, as the comma
// in "[[]]," below.
std::string repeated(const std::string& part, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += part;
    return s;
}
// The innermost array is empty and still counts as a level: arrays(2) is "[[]]".
std::string arrays(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }
// Wraps a plain 0, which adds no level of its own: objects(2) is {"a":{"a":0}}.
std::string objects(int levels) { return repeated("{\"a\":", levels) + "0" + std::string(levels, '}'); }

TEST(Json, NestingUpToSixtyFourLevelsParsesAndDeeperIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        std::string text;
        bool parses;
    };
    // 64 and 65 pin both sides of the limit for arrays and objects alike. The buried case mixes
    // the two kinds: 2 objects plus 70 arrays make 72 levels. The siblings stay 3 levels deep
    // however many there are, so the depth count has to drop again when a bracket closes.
    const Case cases[] = {
        {"64 arrays", arrays(64), true},
        {"64 objects", objects(64), true},
        {"65 arrays", arrays(65), false},
        {"65 objects", objects(65), false},
        {"a million open arrays", hostile::deeplyNested(), false},
        {"a million open objects", repeated("{\"a\":", 1000000), false},
        {"deep inside a shallow file", "{\"frames\": {\"a\": " + arrays(70) + "}}", false},
        {"many shallow siblings", std::string("[").append(repeated("[[]],", 100000)).append("[]]"), true},
    };
    for (const Case& c : cases) {
        // The limit must hold in both number modes, so each text is parsed once per mode.
        for (auto numbers : {json::Numbers::AsValues, json::Numbers::AsText}) {
            SCOPED_TRACE(c.what);
            rapidjson::Document doc;
            std::string problem;
            EXPECT_EQ(json::parse(doc, c.text, problem, numbers), c.parses) << problem;
            if (c.parses) continue;
            EXPECT_TRUE(doc.IsNull());
            // The million open objects are also bad syntax, since nothing closes them. Asking for
            // the depth message shows that the limit stopped the parse before the end of the text
            // was reached.
            EXPECT_NE(problem.find("nested deeper than 64 levels"), std::string::npos) << problem;
        }
    }
}

TEST(Json, ParsesWhatTheReadersNeedAndNamesSyntaxErrors) {
    rapidjson::Document doc;
    std::string problem;
    ASSERT_TRUE(json::parse(doc, R"({"a": [1, 2.5, "x", true, null], "b": {"c": -3}})", problem));
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc["a"][0].GetInt(), 1);
    EXPECT_EQ(doc["a"][1].GetDouble(), 2.5);
    EXPECT_STREQ(doc["a"][2].GetString(), "x");
    EXPECT_EQ(doc["b"]["c"].GetInt(), -3);

    // Numbers as text read back exactly as written.
    ASSERT_TRUE(
        json::parse(doc, R"(["int", 0.1000000000000000055511151231257827])", problem, json::Numbers::AsText));
    ASSERT_TRUE(doc[1].IsString());
    // A double keeps about 17 significant digits, so a detour through one would lose the tail of
    // this number.
    EXPECT_STREQ(doc[1].GetString(), "0.1000000000000000055511151231257827");

    // A failed parse leaves nothing of the document before it.
    for (const char* bad : {"", "{\"a\": ", "[1,,]", "{} {}", "nul"}) {
        SCOPED_TRACE(bad);
        // Fills the document first; without this, the null check below could pass on a document
        // that was empty all along.
        ASSERT_TRUE(json::parse(doc, "[1]", problem));
        // Drops any earlier message, so the offset found below comes from this failure.
        problem.clear();
        EXPECT_FALSE(json::parse(doc, bad, problem));
        EXPECT_TRUE(doc.IsNull());
        EXPECT_NE(problem.find("offset"), std::string::npos) << problem;
    }
    // The text need not end in a NUL: only the given length is read.
    std::string padded = "[7]xyz";
    // The view covers "[7]" alone. Reading on into "xyz" would fail as text after the root value,
    // like "{} {}" above.
    ASSERT_TRUE(json::parse(doc, std::string_view(padded).substr(0, 3), problem));
    EXPECT_EQ(doc[0].GetInt(), 7);
}

TEST(Json, NumbersNarrowToTheNearestValueOfTheType) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct IntCase {
        double in;
        int out;
        bool clamped;
    };
    // Fractions are cut toward zero before the range counts: 2147483647.9 becomes INT_MAX without
    // being clamped, while 2147483648.0 is the first whole number past the end and is. NaN has no
    // nearest value, so it gives 0 and reports a clamp.
    const IntCase ints[] = {
        {0, 0, false},
        {3.7, 3, false},
        {-3.7, -3, false},
        {2147483647.0, INT_MAX, false},
        {2147483647.9, INT_MAX, false},
        {-2147483648.9, INT_MIN, false},
        {2147483648.0, INT_MAX, true},
        {-2147483649.0, INT_MIN, true},
        {1e10, INT_MAX, true},
        {-1e10, INT_MIN, true},
        {1e308, INT_MAX, true},
        {inf, INT_MAX, true},
        {-inf, INT_MIN, true},
        {nan, 0, true},
    };
    for (const IntCase& c : ints) {
        // Starts as the opposite of what is expected, so toInt must write the flag in both
        // outcomes, not just when it clamps.
        bool clamped = !c.clamped;
        EXPECT_EQ(json::toInt(c.in, clamped), c.out) << c.in;
        EXPECT_EQ(clamped, c.clamped) << c.in;
    }
    struct FloatCase {
        double in;
        float out;
        bool clamped;
    };
    // Too small is not out of range: 1e-50 rounds to zero unclamped. 1e39 is past FLT_MAX, about
    // 3.4e38, and stops there instead of turning into infinity.
    const FloatCase floats[] = {
        {1.5, 1.5f, false},        {1e-50, 0.0f, false},   {-1e-50, -0.0f, false},
        {FLT_MAX, FLT_MAX, false}, {1e39, FLT_MAX, true},  {-1e300, -FLT_MAX, true},
        {inf, FLT_MAX, true},      {-inf, -FLT_MAX, true}, {nan, 0.0f, true},
    };
    for (const FloatCase& c : floats) {
        bool clamped = !c.clamped;
        EXPECT_EQ(json::toFloat(c.in, clamped), c.out) << c.in;
        EXPECT_EQ(clamped, c.clamped) << c.in;
    }
}

// A reader that parses on its own would bring the stack overflow back; every one goes through json::parse.
TEST(Json, NoSourceParsesJsonAroundTheBoundedParse) {
    namespace fs = std::filesystem;
    // Two steps up from the fixtures folder is the source root, so moving that folder to another
    // depth breaks the scan.
    const fs::path root = fs::path(TRAVUN_FIXTURES_DIR).parent_path().parent_path();
    // Matches member calls such as doc.Parse<0>(text) or doc->ParseStream(in), and the reader
    // classes by name. json::parse( passes, being lower case and called through a namespace. The
    // search is over plain text, so a match inside a comment counts too.
    const std::regex direct(R"((\.|->)Parse(Insitu|Stream)?\s*[<(]|GenericReader|rapidjson::Reader\b)");
    std::vector<std::string> offenders;
    int scanned = 0;
    for (const char* folder : {"engine", "game", "hosts"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp")) continue;
            // The one exemption: json.cpp may call the parser directly.
            if (entry.path() == root / "engine/src/base/json.cpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            ++scanned;
            if (std::regex_search(text.str(), direct)) offenders.push_back(entry.path().string());
        }
    }
    // A scan that read next to nothing would find no offenders and pass, hence the minimum.
    EXPECT_GT(scanned, 100) << "the source tree was not found under " << root;
    std::string list;
    for (const auto& f : offenders)
        list += "\n  " + f;
    EXPECT_TRUE(offenders.empty()) << "parsing JSON on their own:" << list;
}

} // namespace
