// A recording's settings line: each value must fit its type, deep nesting is refused, and a refused
// line writes nothing at all to the settings folder.
#include "Session.h"
#include "TypedSettings.h"
#include "kestrel/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>

using kestrel::Settings;

namespace {

// Returns "" when the line is accepted, else the message. The parsed entries are thrown away, so
// this suits only tests that ask whether and why a line is refused.
std::string parseError(const std::string& json) {
    std::vector<Settings::Entry> out;
    std::string error;
    return hostkit::parseTypedSettings(json, out, error) ? "" : error;
}

TEST(TypedSettings, RefusesValuesThatDoNotFitTheirType) {
    // No value is converted to make it fit: "5" is not an int, 1 is not a bool, and 1e3 is refused
    // as an int although it is a whole number. 2147483648 and -2147483649 lie one step outside 32
    // bits, and 1e39 is above the largest float. The later entries have the wrong shape, an
    // unknown type name or broken JSON.
    const char* bad[] = {
        R"({"m":["int",99999999999]})",
        R"({"m":["int",2147483648]})",
        R"({"m":["int",-2147483649]})",
        R"({"m":["int","x"]})",
        R"({"m":["int","5"]})",
        R"({"m":["int",1.5]})",
        R"({"m":["int",1e3]})",
        R"({"m":["int",true]})",
        R"({"m":["int",null]})",
        R"({"m":["bool",1]})",
        R"({"m":["bool","true"]})",
        R"({"m":["bool",null]})",
        R"({"m":["float","x"]})",
        R"({"m":["float","1.5"]})",
        R"({"m":["float",1e39]})",
        R"({"m":["float",false]})",
        R"({"m":["string",5]})",
        R"({"m":["string",true]})",
        R"({"m":["string",["a"]]})",
        R"({"m":["int"]})",
        R"({"m":["int",1,2]})",
        R"({"m":[1,"int"]})",
        R"({"m":"int"})",
        R"({"m":{"int":1}})",
        R"({"m":["colour",1]})",
        R"([["int",1]])",
        R"(5)",
        R"({"m":["int",1]} x)",
        R"({"m":["int",1])",
        R"()",
    };
    for (const char* json : bad)
        EXPECT_NE(parseError(json), "") << json;
}

// Entries come out in the order of their keys in the text, which is what lets the checks below
// address them by index.
TEST(TypedSettings, ReadsEveryTypeAtItsLimits) {
    std::vector<Settings::Entry> out;
    std::string error;
    ASSERT_TRUE(
        hostkit::parseTypedSettings(R"({"a":["int",-2147483648],"b":["int",2147483647],)"
                                    R"("c":["bool",false],"d":["float",-3.4028235e38],)"
                                    R"("e":["float",1],"f":["string","x \"y\" \u00e9"],"g":["string",""]})",
                                    out, error))
        << error;
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0].i, std::numeric_limits<int>::min());
    EXPECT_EQ(out[1].i, std::numeric_limits<int>::max());
    EXPECT_EQ(out[2].type, Settings::Type::Bool);
    EXPECT_FALSE(out[2].b);
    // The decimal text must round to exactly the lowest float, hence the strict comparison with no
    // tolerance.
    EXPECT_EQ(out[3].f, -std::numeric_limits<float>::max());
    // A whole number is accepted where a float is expected; the reverse, 1.5 for an int, is
    // refused above.
    EXPECT_EQ(out[4].f, 1.f);
    EXPECT_EQ(out[5].s, "x \"y\" \xc3\xa9");
    // An empty string is still a value, so the entry must be present with its type.
    EXPECT_EQ(out[6].type, Settings::Type::String);
}

// Reserves the full length first, so that a million copies are appended without the string being
// moved again and again.
std::string repeat(const std::string& s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST(TypedSettings, RefusesDeepNestingWithoutFollowingIt) {
    // Far deeper than any stack would survive if the reader recursed into it.
    const std::size_t depth = 1000000;
    // Three ways to nest: bare arrays, arrays under a key, and objects in the place of a value.
    // None of them is closed properly, yet the message must be about depth, so the limit has to
    // act while brackets are still opening and not after the end is reached.
    for (const std::string& json : {std::string(depth, '['), "{\"a\":" + std::string(depth, '[') + "]]}",
                                    "{\"a\":[\"int\"," + repeat("{\"k\":", depth)}) {
        std::string error = parseError(json);
        EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
    }
    // Within the limit, nesting is only a setting of the wrong shape.
    std::string shallow = "{\"a\":" + std::string(60, '[') + std::string(60, ']') + "}";
    // Sixty arrays inside one object make 61 levels, under the limit of 64. The line is still
    // refused, but for its shape.
    EXPECT_EQ(parseError(shallow).find("deeper"), std::string::npos);
    EXPECT_NE(parseError(shallow), "");
}

// Settings::shared() is a single store for the whole process, so each test opens it on a new
// folder of its own and closes it afterwards.
class RestoreSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the template must be a writable string,
        // and dir_ can be set only after the call.
        std::string tmpl = (std::filesystem::temp_directory_path() / "travun-restore-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        ASSERT_TRUE(Settings::shared().open(dir_));
    }
    void TearDown() override {
        // The store is closed while its folder still exists. The removal takes an error code, so a
        // failure to clean up does not throw.
        Settings::shared().close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string dir_;
};

TEST_F(RestoreSettings, ARefusedLineWritesNothing) {
    auto& st = Settings::shared();
    // A value already in the store, which the three refused lines must leave as it was.
    st.setInt("money", 7);
    // The good keys come first: each would land if values were written as they are read.
    for (const char* json :
         {R"({"a":["int",1],"b":["int",99999999999]})", R"({"a":["bool",true],"b":["int","x"]})",
          R"({"a":["string","s"],"b":["float",1e39]})"}) {
        std::string error;
        EXPECT_FALSE(hostkit::Session::restoreTypedSettings(json, error)) << json;
        // The message must name b, the key at fault, and not a, which was fine.
        EXPECT_NE(error.find("'b'"), std::string::npos) << error;
    }
    // Opens the same folder again, so the check is on what the store finds there. Exactly one
    // entry, money at 7, may remain; an a from any of the refused lines would make it two.
    st.reset();
    ASSERT_TRUE(st.open(dir_));
    auto all = st.all();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].key, "money");
    EXPECT_EQ(all[0].i, 7);
}

TEST_F(RestoreSettings, EveryValueComesBackExactly) {
    // These values are easily lost when written as text: 0.1f has no exact binary form, denorm_min
    // is the smallest positive float, and the string holds quotes, a comma and a line break.
    auto& st = Settings::shared();
    st.setInt("i", std::numeric_limits<int>::min());
    st.setBool("b", true);
    st.setFloat("f", 0.1f);
    st.setFloat("tiny", std::numeric_limits<float>::denorm_min());
    st.setFloat("big", std::numeric_limits<float>::max());
    st.setString("s", "two words, \"quoted\"\n");
    std::string typed = hostkit::Session::typedSettings();
    st.reset();
    // A different folder, so the values can come only from the typed text. It lies inside dir_ and
    // is removed along with it.
    ASSERT_TRUE(st.open(dir_ + "/again"));
    std::string error;
    ASSERT_TRUE(hostkit::Session::restoreTypedSettings(typed, error)) << error;
    // Writing the restored store out again must give the same text, which compares all six keys
    // and their types at once.
    EXPECT_EQ(hostkit::Session::typedSettings(), typed);
    EXPECT_EQ(st.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(st.getString("s"), "two words, \"quoted\"\n");
}

} // namespace
