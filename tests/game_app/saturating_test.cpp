// Money, counts and scores at the ends of int stop there instead of wrapping, and a damaged save's
// negative money reads as none.
#include "app_fixture.h"

#include "app/Saturating.h"
#include "app/SaveKeys.h"
#include "app/SavedMoney.h"
#include "kestrel/log.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Results that fit stay exact, and the others stop at the nearer end. For 0 minus INT_MIN the true
// result is 2147483648, one above INT_MAX, while -1 minus INT_MAX is exactly INT_MIN and needs no
// clamping.
TEST(Saturating, SumsAndDifferencesStopAtTheEndsOfInt) {
    struct Case {
        int a, b, sum, difference;
    } cases[] = {
        {INT_MAX - 1, 5, INT_MAX, INT_MAX - 6},
        {INT_MAX, 1, INT_MAX, INT_MAX - 1},
        {INT_MAX, INT_MAX, INT_MAX, 0},
        {INT_MIN, -1, INT_MIN, INT_MIN + 1},
        {INT_MIN + 1, -5, INT_MIN, INT_MIN + 6},
        {INT_MIN, INT_MIN, INT_MIN, 0},
        {INT_MAX, INT_MIN, -1, INT_MAX},
        {-1, INT_MAX, INT_MAX - 1, INT_MIN},
        {0, INT_MIN, INT_MIN, INT_MAX}, // minus INT_MIN does not fit
        {5, -7, -2, 12},
        {-5, -7, -12, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
        EXPECT_EQ(saturating::add(c.a, c.b), c.sum);
        // Addition is tried in both orders because the clamp must not depend on which operand is
        // the large one.
        EXPECT_EQ(saturating::add(c.b, c.a), c.sum);
        EXPECT_EQ(saturating::subtract(c.a, c.b), c.difference);
        // addTo changes its first argument and also returns the new value, so both are compared.
        int count = c.a;
        EXPECT_EQ(saturating::addTo(count, c.b), c.sum);
        EXPECT_EQ(count, c.sum);
    }
}

// Floats just below 2^31 are 128 apart, and INT_MAX itself rounds up to 2^31 as a float. That
// makes 2147483520 the last value converted unchanged, and 2147483648 already clamps. NaN has no
// nearest int and gives 0.
TEST(Saturating, TruncationGoesTowardZeroAndStaysInRange) {
    struct Case {
        float v;
        int expected;
    } cases[] = {{2.9f, 2},
                 {-2.9f, -2},
                 {2147483520.0f, 2147483520}, // the largest float below 2^31
                 {2147483648.0f, INT_MAX},
                 {1e10f, INT_MAX},
                 {-2147483648.0f, INT_MIN},
                 {-1e10f, INT_MIN},
                 {INFINITY, INT_MAX},
                 {-INFINITY, INT_MIN},
                 {NAN, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(saturating::truncate(c.v), c.expected) << c.v;
}

class SavedMoneyTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Lines of every tag are kept, with the tag in front, so an unexpected message from
        // elsewhere also breaks the count.
        previous_ =
            kestrel::log::setSink([this](kestrel::log::Level, const std::string& tag,
                                         const std::string& text) { lines_.push_back(tag + ": " + text); });
    }
    void TearDown() override {
        kestrel::log::setSink(previous_);
        AppFixture::TearDown();
    }
    std::vector<std::string> lines_;
    kestrel::log::Sink previous_;
};

TEST_F(SavedMoneyTest, ANegativeBalanceReadsAsZeroWithOneLogLine) {
    struct Case {
        int saved, read;
        bool logged;
    } cases[] = {
        {0, 0, false}, {1234, 1234, false}, {INT_MAX, INT_MAX, false}, {-1, 0, true}, {INT_MIN, 0, true}};
    for (const Case& c : cases) {
        // Cleared for each balance: INT_MIN must be reported again even though -1 was reported
        // just before.
        lines_.clear();
        settings().setInt(save::kMoney, c.saved);
        // Three reads of the same negative balance may produce one line in total.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(savedMoney(), c.read) << c.saved;
        EXPECT_EQ(lines_.size(), c.logged ? 1u : 0u) << c.saved;
        if (c.logged && !lines_.empty()) {
            EXPECT_NE(lines_[0].find(std::to_string(c.saved)), std::string::npos);
        }
        EXPECT_EQ(settings().getInt(save::kMoney), c.saved) << "reading leaves the save as it is";
    }
}

} // namespace
