#include "battle_fixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using kestrel::Node;
using kestrel::Ptr;

struct Span {
    double left, right;
};

// Where a piece covers the screen in x: the picture (anchored at its right edge) and the pictures
// it carries, which are placed in its own space (origin at its left edge).
Span spanOf(const BackGround::Piece& p) {
    const Node* s = p.sprite.get();
    double w = s->size().width;
    Span span{p.x - w, p.x};
    for (const auto& c : s->getChildren()) {
        double right = p.x - w + c->getPositionX();
        span.left = std::min(span.left, right - c->size().width);
        span.right = std::max(span.right, right);
    }
    return span;
}

class Background : public BattleFixture {
protected:
    void scrollAndCheck(MainScene& s, int count);
};

// Runs a battle for many frames, slowing down and speeding up in between, and checks after every
// frame that each pair of pieces joins without a gap and covers the whole screen.
void Background::scrollAndCheck(MainScene& s, int count) {
    std::vector<bool> wrapped(s.background.pairs().size(), false);
    for (int n = 1; n <= count; ++n) {
        if (n % 1500 == 300) s.setSlow();
        if (n % 1500 == 1000) s.setFast();
        frames(1);
        const auto& pairs = s.background.pairs();
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto& pair = pairs[i];
            SCOPED_TRACE(testing::Message() << "frame " << n << ", layer " << pair.layer);
            Span a = spanOf(pair.pieces[0]), b = spanOf(pair.pieces[1]);
            if (a.left > b.left) std::swap(a, b);
            double seam = b.left - a.right;
            if (std::abs(std::abs(pair.pieces[0].x - pair.pieces[1].x) - pair.wrapBy) < 1e-6)
                wrapped[i] = true;
            // Pieces touch exactly once a wrap has set them (the posts start 2 points into each other).
            if (wrapped[i])
                ASSERT_NEAR(seam, 0.0, 1e-6);
            else
                ASSERT_LE(seam, 1e-6);
            ASSERT_LE(a.left, 0.0);
            ASSERT_GE(b.right, 800.0);
            // What the sprites show follows the kept positions.
            ASSERT_NEAR(pair.pieces[0].sprite->getPositionX(), pair.pieces[0].x, 1e-3);
        }
    }
    for (bool w : wrapped)
        EXPECT_TRUE(w);
}

TEST_F(Background, EveryChapterScrollsWithoutGaps) {
    for (int chapter = 1; chapter <= 4; ++chapter) {
        SCOPED_TRACE(chapter);
        Ptr<MainScene> s = open(chapter, 3, false);
        ASSERT_TRUE(s);
        ASSERT_FALSE(s->background.pairs().empty());
        scrollAndCheck(*s, 4000);
        s->removeFromParent();
    }
}

TEST_F(Background, LayersScrollAtTheirSpeeds) {
    Ptr<MainScene> s = open(3, 1, false);
    ASSERT_TRUE(s);
    const auto& pairs = s->background.pairs();
    ASSERT_EQ(pairs.size(), 2u);
    frames(1);
    EXPECT_EQ(pairs[0].layer, "far");
    EXPECT_DOUBLE_EQ(pairs[0].pieces[0].x, 799.5); // half the distant speed
    EXPECT_DOUBLE_EQ(pairs[1].pieces[0].x, 794.0);
    EXPECT_TRUE(s->hasTimer("bgMove3"));
    EXPECT_FALSE(s->hasTimer("bgMove1"));
}

TEST_F(Background, SlowDownReachesAThirdOfThePaceWithinFiftyFrames) {
    Ptr<MainScene> s = open(1, 1, false);
    ASSERT_TRUE(s);
    frames(1);
    EXPECT_EQ(s->bgSpeeds[0], 6.0f);
    s->setSlow();
    frames(50);
    EXPECT_NEAR(s->bgSpeeds[0], 2.4f, 1e-4);
    EXPECT_NEAR(s->bgSpeeds[1], 0.4f, 1e-4);
    frames(1);
    EXPECT_EQ(s->bgSpeed, 2.5f);
    EXPECT_FALSE(s->hasTimer("updateSlow"));
    float slow = s->bgSpeeds[0];
    frames(20);
    EXPECT_EQ(s->bgSpeeds[0], slow);

    s->setFast();
    frames(60);
    EXPECT_EQ(s->bgSpeed, 1.0f);
    EXPECT_EQ(s->bgSpeeds, s->bgBaseSpeeds);
    EXPECT_FALSE(s->hasTimer("updateFast"));
}

TEST_F(Background, SwitchingRampsMidwayNeverSticks) {
    Ptr<MainScene> s = open(2, 1, false);
    ASSERT_TRUE(s);
    s->setSlow();
    frames(20);
    s->setFast(); // freed while still slowing down
    frames(100);
    EXPECT_EQ(s->bgSpeed, 1.0f);
    EXPECT_EQ(s->bgSpeeds, s->bgBaseSpeeds);
    EXPECT_FALSE(s->hasTimer("updateSlow"));
    EXPECT_FALSE(s->hasTimer("updateFast"));

    s->setSlow();
    frames(60);
    s->setFast();
    frames(10);
    s->setSlow(); // hooked again while speeding up
    frames(100);
    EXPECT_EQ(s->bgSpeed, 2.5f);
    // The last step keeps the speeds of the step before it, whatever the float steps add up to.
    EXPECT_NEAR(s->bgSpeeds[0], 2.4f, 0.05f);
    EXPECT_FALSE(s->hasTimer("updateFast"));
    EXPECT_FALSE(s->hasTimer("updateSlow"));
}

} // namespace
