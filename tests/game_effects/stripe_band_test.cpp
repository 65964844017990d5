// The banners' moving band: its strips keep together however long it runs.
#include "effects_fixture.h"

#include "player/effects/StripeBand.h"

#include <algorithm>

namespace effects_test {
namespace {

class Band : public EffectsTest {
protected:
    // The span a strip covers in the band's space: its own tile and the four on it.
    static std::pair<float, float> span(Node* strip) {
        Rect box = strip->getBoundingBox();
        float lo = box.minX(), hi = box.maxX();
        for (const Ptr<Node>& tile : strip->getChildren()) {
            Rect b = strip->toParentTransform().applyRect(tile->getBoundingBox());
            lo = std::min(lo, b.minX());
            hi = std::max(hi, b.maxX());
        }
        return {lo, hi};
    }
    // The pair's strips overlap (no hole between them) and together cover x 0..765 of the banner.
    static void expectWhole(const std::array<Node*, 2>& pair, int frameNo) {
        auto a = span(pair[0]), b = span(pair[1]);
        if (a.first > b.first) std::swap(a, b);
        ASSERT_LE(b.first, a.second) << "hole between the strips on frame " << frameNo;
        ASSERT_LE(a.first, 0) << "frame " << frameNo;
        ASSERT_GE(b.second, 765) << "frame " << frameNo;
    }
};

TEST_F(Band, StripsStartInTwoRowsOfFiveAbuttingTiles) {
    Ptr<StripeBand> band = StripeBand::create("tishi/tishi1_2.png");
    for (Node* s : band->upperStrips())
        EXPECT_EQ(s->getPositionY(), 280);
    for (Node* s : band->lowerStrips())
        EXPECT_EQ(s->getPositionY(), 199);
    Node* strip = band->upperStrips()[0];
    EXPECT_EQ(strip->getPositionX(), 86);
    ASSERT_EQ(strip->childCount(), 4u);
    // Five 170-point tiles end to end from x 1 to 851.
    EXPECT_EQ(span(strip), std::make_pair(1.0f, 851.0f));
    EXPECT_EQ(band->upperStrips()[1]->getPositionX(), 935);
}

TEST_F(Band, NeverOpensAHoleOverThousandsOfFrames) {
    Ptr<StripeBand> band = StripeBand::create("help/help_28.png");
    root->addChild(band);
    band->setMoving(true);
    int upperWraps = 0, lowerWraps = 0;
    float upperX = band->upperStrips()[0]->getPositionX(), lowerX = band->lowerStrips()[0]->getPositionX();
    for (int f = 1; f <= 10000; ++f) {
        ticks(1);
        expectWhole(band->upperStrips(), f);
        expectWhole(band->lowerStrips(), f);
        float u = band->upperStrips()[0]->getPositionX(), l = band->lowerStrips()[0]->getPositionX();
        if (u > upperX)
            ++upperWraps;
        else
            ASSERT_EQ(u, upperX - 7);
        if (l < lowerX)
            ++lowerWraps;
        else
            ASSERT_EQ(l, lowerX + 5);
        upperX = u;
        lowerX = l;
    }
    // Upper strips come round every 1530 / 7 frames, lower ones every 1530 / 5.
    EXPECT_NEAR(upperWraps, 10000 * 7 / 1530, 1);
    EXPECT_NEAR(lowerWraps, 10000 * 5 / 1530, 1);
}

TEST_F(Band, StandsStillUntilToldToMove) {
    Ptr<StripeBand> band = StripeBand::create("help/help_28.png");
    root->addChild(band);
    ticks(5);
    EXPECT_EQ(band->upperStrips()[0]->getPositionX(), 86);
    band->setMoving(true);
    ticks(2);
    EXPECT_EQ(band->upperStrips()[0]->getPositionX(), 72);
    band->setMoving(false);
    ticks(2);
    EXPECT_EQ(band->upperStrips()[0]->getPositionX(), 72);
}

TEST_F(Band, MissingTilePictureKeepsTheLayout) {
    Ptr<StripeBand> band = StripeBand::create("no/such_tile.png");
    ASSERT_EQ(band->childCount(), 4u);
    EXPECT_EQ(band->lowerStrips()[1]->getPosition(), Vec2(935, 199));
    band->step();
    EXPECT_EQ(band->lowerStrips()[1]->getPositionX(), 91 - 765); // wrapped behind its partner at once
}

} // namespace
} // namespace effects_test
