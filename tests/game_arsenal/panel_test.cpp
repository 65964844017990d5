// What the gun panel shows for gun 7 at its starting levels (2, 2, 2): the values, bars and steps of
// each unit, the combat power, and the next level's figures while a unit picture previews it.
#include "arsenal_fixture.h"

#include "player/stats/StatTables.h"

#include <cmath>
#include <vector>

namespace arsenal_test {
namespace {

// Gun 7 of the shipped data: magazine 70, attack 20, interval 7, each level adding 10, 3 and 1.
constexpr int kPowerAtStart = 80 * 80 + 23 * 23 * 20 + 8 * 8 * 100;

// At level 2 the units stand at 70 + 10 = 80, 20 + 3 = 23 and 7 + 1 = 8, which gives a power of
// 6400 + 10580 + 6400 = 23380. Each preview swaps one of these terms for its value at level 3 and
// leaves the other two alone.
TEST_F(Arsenal, GunSevensUnitsShowTheirValuesAndThePreviewShowsTheNextLevel) {
    GunScene& s = open([&] { setInt("money", 50000); });
    selectGun(s, 6);
    // The third unit is shown on another scale than it is stored: an interval of 8 reads 40 and
    // one of 9 reads 50, hence its shown step of 10 for a stored step of 1.
    const int shownValue[3] = {80, 23, 40};
    const int shownStep[3] = {10, 3, 10};
    for (int u = 0; u < 3; ++u) {
        SCOPED_TRACE(u);
        EXPECT_EQ(s.gunPanel.row(u).valueLabel()->getString(), std::to_string(shownValue[u]));
        EXPECT_EQ(s.gunPanel.row(u).stepLabel()->getString(), std::to_string(shownStep[u]));
    }
    // target() is the value the bar is heading for and is right at once, here 50 percent. The
    // drawn percentage creeps towards it frame by frame.
    EXPECT_FLOAT_EQ(s.gunPanel.row(0).bar().target(), 80 * 100 / 160.0f);
    EXPECT_FLOAT_EQ(s.gunPanel.row(1).bar().target(), 23 * 100 / 50.0f);
    EXPECT_FLOAT_EQ(s.gunPanel.row(2).bar().target(), 40);
    EXPECT_EQ(s.powerLabel->getString(), std::to_string(kPowerAtStart));
    frames(30);
    // Thirty frames at 0.1 percent each give 3 percent, still far from the target of 50.
    EXPECT_NEAR(s.gunPanel.row(0).bar().bar()->getPercent(), 3.0f, 0.01f) << "a tenth of a percent a frame";

    struct Preview {
        int unit;
        float bar;
        int value;
        int power;
    };
    // For the first unit the bar goes to 56.25 percent and the power to 23380 - 6400 + 8100 =
    // 25080. The previews follow one another without being closed, so each one also has to undo
    // the one before it.
    for (Preview p : std::vector<Preview>{{0, 90 * 100 / 160.0f, 90, kPowerAtStart - 6400 + 8100},
                                          {1, 26 * 100 / 50.0f, 26, kPowerAtStart - 10580 + 26 * 26 * 20},
                                          {2, 50, 50, kPowerAtStart - 6400 + 9 * 9 * 100}}) {
        SCOPED_TRACE(p.unit);
        ASSERT_TRUE(press("unitPic" + std::to_string(p.unit)));
        EXPECT_EQ(s.gunPanel.previewUnit(), p.unit) << "an open preview on another unit closes first";
        EXPECT_FLOAT_EQ(s.gunPanel.row(p.unit).previewBar()->getPercent(), p.bar);
        EXPECT_EQ(s.gunPanel.row(p.unit).valueLabel()->getString(), std::to_string(p.value));
        EXPECT_EQ(s.powerLabel->getString(), std::to_string(p.power));
        for (int other = 0; other < 3; ++other)
            if (other != p.unit) {
                EXPECT_FLOAT_EQ(s.gunPanel.row(other).previewBar()->getPercent(), 0) << other;
            }
    }
    // Unit 2 was the last one previewed, so this press acts as a toggle and restores the value and
    // the power of the current levels.
    ASSERT_TRUE(press("unitPic2"));
    EXPECT_EQ(s.gunPanel.previewUnit(), -1) << "the same picture again closes it";
    EXPECT_EQ(s.gunPanel.row(2).valueLabel()->getString(), "40");
    EXPECT_EQ(s.powerLabel->getString(), std::to_string(kPowerAtStart));
    EXPECT_EQ(levels(7), "222") << "looking buys nothing";
    EXPECT_EQ(money(), 50000);
}

TEST_F(Arsenal, GunEightIsAtItsMaximumEverywhere) {
    // The money is ample, so a refusal can only come from the level.
    GunScene& s = open([&] { setInt("money", 50000); });
    selectGun(s, 7);
    press("upgradeBtn");
    for (int u = 0; u < 3; ++u) {
        SCOPED_TRACE(u);
        kestrel::ui::Button* up = s.gunPanel.upgradeControl(u);
        EXPECT_TRUE(up->childNamed("max")->isVisible());
        EXPECT_FALSE(up->childNamed("price")->isVisible());
        ASSERT_TRUE(press("unitPic" + std::to_string(u)));
        EXPECT_EQ(message(s), InfoLayer::kMessages[1]);
        // -1 stands for no open preview: a unit at its maximum has no next level to show.
        EXPECT_EQ(s.gunPanel.previewUnit(), -1);
        closeMessage(s);
    }
    EXPECT_EQ(money(), 50000);
}

TEST_F(Arsenal, APreviewedPartFliesIntoItsPlaceAtFiveHundredPointsASecond) {
    GunScene& s = open([&] { setInt("money", 50000); });
    ASSERT_TRUE(press("carTab"));
    struct Flight {
        int part;
        const char* button;
        float fromX, fromY, toX, toY; // the vehicle at (246, 80) in its preview, parts at their places
    };
    // The first armour comes 200 from the side; the first turret drops from 150 above its place.
    for (const Flight f : {Flight{stats::kPartH, "partBtn0", 123 - 200, 86, 123, 86},
                           Flight{stats::kPartW, "partBtn1", 167, 139 + 150, 167, 139}}) {
        SCOPED_TRACE(f.button);
        ASSERT_TRUE(press(f.button));
        // The vehicle starts with parts of level 1, so the preview shows the picture for level 2.
        kestrel::Sprite* p = s.carPanel.partPicture(f.part, 2);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isVisible());
        const float distance = std::hypot(f.toX - f.fromX, f.toY - f.fromY);
        // The armour has 200 points to fly, which takes 24 frames at 60 a second. After 12 of them
        // it should be at x = (-77 + 123) / 2 = 23. The turret needs 18 frames for its 150 points.
        frames(static_cast<int>(distance / 500 * 60 / 2));
        EXPECT_NEAR(p->getPosition().x, (f.fromX + f.toX) / 2, 5) << "half way at half the time";
        EXPECT_NEAR(p->getPosition().y, (f.fromY + f.toY) / 2, 5);
        // Two frames are added to the second half to make up for truncated frame counts. The exact
        // comparison below then also proves that the part stops at its place and does not
        // overshoot.
        frames(static_cast<int>(distance / 500 * 60 / 2) + 2);
        EXPECT_FLOAT_EQ(p->getPosition().x, f.toX);
        EXPECT_FLOAT_EQ(p->getPosition().y, f.toY);
        ASSERT_TRUE(press(f.button)); // closes the preview
    }
}

} // namespace
} // namespace arsenal_test
