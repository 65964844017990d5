// The battle's random helpers: one draw each from lrand48, in call order, with the arithmetic a seeded
// replay depends on.
#include "app/GameRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

std::vector<long> rawDraws(long seed, int n) {
    srand48(seed);
    std::vector<long> r;
    for (int i = 0; i < n; ++i)
        r.push_back(lrand48());
    return r;
}

} // namespace

TEST(GameRandom, EachHelperTakesOneDrawWithItsArithmetic) {
    const std::vector<long> r = rawDraws(42, 7);
    srand48(42);
    EXPECT_EQ(game_random::below(240), r[0] % 240);
    EXPECT_EQ(game_random::coin(), r[1] % 2 != 0);
    EXPECT_DOUBLE_EQ(game_random::uniformDouble(), static_cast<double>(r[2]) / 2147483648.0);
    EXPECT_FLOAT_EQ(game_random::uniform(), static_cast<float>(static_cast<double>(r[3]) / 2147483648.0));
    EXPECT_FLOAT_EQ(game_random::signedUniform(),
                    static_cast<float>(static_cast<double>(r[4]) / 2147483648.0) * 2 - 1);
    // No range draws nothing: the next helper still gets the sixth draw.
    EXPECT_EQ(game_random::below(0), 0);
    EXPECT_EQ(game_random::below(-5), 0);
    EXPECT_EQ(game_random::below(1000), r[5] % 1000);
    EXPECT_FLOAT_EQ(game_random::signedBelowOne(),
                    static_cast<float>(static_cast<double>(r[6]) / 2147483648.0) * 2 - 1);
}

TEST(GameRandom, BoundedValuesStayInTheirRanges) {
    srand48(3);
    float lo = 1, hi = -1;
    for (int i = 0; i < 5000; ++i) {
        const float u = game_random::uniformBelowOne();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        const float s = game_random::signedBelowOne();
        ASSERT_GE(s, -1.0f);
        ASSERT_LT(s, 1.0f);
        const int b = game_random::below(7);
        ASSERT_GE(b, 0);
        ASSERT_LT(b, 7);
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    // Both halves of the signed range are used.
    EXPECT_LT(lo, -0.9f);
    EXPECT_GT(hi, 0.9f);
}
