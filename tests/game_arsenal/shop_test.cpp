// Every purchase of the arsenal made through its controls, against the prices and limits of the
// statistics: guns bought and equipped, units raised to their maximum, ammunition up to its limit,
// repair, vehicle parts; the money and the saved keys after each step.
#include "arsenal_fixture.h"

#include <vector>

namespace arsenal_test {
namespace {

// Prices of the data files the game ships.
constexpr int kGunCost[10] = {8000, 8000, 8000, 16000, 26000, 34000, 45000, 58000, 80000, 0};

TEST_F(Arsenal, AGunForSaleIsBoughtOnlyWithItsPriceAndIsEquippedAtOnce) {
    struct Case {
        int gunIndex;
        int money;
        bool bought;
    };
    // The cases sit on the edges of the price: the exact sum buys, one coin less does not, and one
    // coin more leaves that coin over.
    for (Case c : std::vector<Case>{{0, 8000, true},
                                    {0, 7999, false},
                                    {3, 16000, true},
                                    {3, 15999, false},
                                    {4, 26001, true},
                                    {4, 0, false}}) {
        SCOPED_TRACE("gun index " + std::to_string(c.gunIndex) + " with " + std::to_string(c.money));
        const std::string gun = std::to_string(c.gunIndex);
        GunScene& s = open([&] { setInt("money", c.money); });
        selectGun(s, c.gunIndex);
        EXPECT_TRUE(shown("buyBtn"));
        EXPECT_FALSE(shown("upgradeBtn"));
        // The press comes first and the flag is read after it. The line fails only when the tag
        // took the press and the gun became owned, so a tag that swallows the press without effect
        // is accepted.
        EXPECT_FALSE(press("gunState" + gun) && getBool("gunCanUse" + gun)) << "the price tag sells nothing";
        // The buy button takes the press even when the money is short. The refusal happens in its
        // handler, so the outcome has to be read from the saved keys.
        ASSERT_TRUE(press("buyBtn"));
        frames(1);
        EXPECT_EQ(getBool("gunCanUse" + gun), c.bought);
        EXPECT_EQ(getBool("gunEquip" + gun), c.bought);
        EXPECT_EQ(money(), c.bought ? c.money - kGunCost[c.gunIndex] : c.money);
        // The key holds the gun number counted from one: buying index 3 writes 4. Without a
        // purchase it keeps 10, the starting gun at index 9.
        EXPECT_EQ(getInt("selectGunIndex"), c.bought ? c.gunIndex + 1 : 10);
        EXPECT_TRUE(getBool("gunEquip9")) << "the starting gun stays equipped";
        EXPECT_EQ(shown("buyBtn"), !c.bought);
        EXPECT_EQ(shown("upgradeBtn"), c.bought);
        EXPECT_EQ(shown("ammoBtn"), c.bought);
        EXPECT_EQ(s.list.stateButton(c.gunIndex)->isTouchEnabled(), c.bought);
        restart(false);
    }
}

TEST_F(Arsenal, ADamagedNegativePriceSellsTheGunForNothingAndPaysNothing) {
    GunScene& s = open([&] {
        setInt("money", 100);
        // The price is read from the save, so it can hold a bad value. Subtracting it as it stands
        // would turn 100 into 5100, but a price below zero has to count as zero.
        setInt("gunCost0", -5000);
    });
    selectGun(s, 0);
    ASSERT_TRUE(press("buyBtn"));
    EXPECT_TRUE(getBool("gunCanUse0"));
    EXPECT_EQ(money(), 100);
}

TEST_F(Arsenal, EquippingMovesTheOneEquippedGunAndWritesTheGunTakenIntoBattle) {
    GunScene& s = open();
    // The order ends on the gun it began with, so a flag that was cleared by another gun is also
    // seen to be set again.
    for (int index : {5, 7, 6, 5}) {
        SCOPED_TRACE(index);
        selectGun(s, index);
        ASSERT_TRUE(press("gunState" + std::to_string(index)));
        // The check stops at index 8, because the starting gun at index 9 keeps its own flag
        // whichever other gun is equipped.
        for (int other = 0; other <= 8; ++other)
            EXPECT_EQ(getBool("gunEquip" + std::to_string(other)), other == index) << other;
        EXPECT_EQ(getInt("selectGunIndex"), index + 1);
        EXPECT_EQ(money(), 0);
    }
    // A gun not owned is not equipped by its button.
    selectGun(s, 3);
    // The result of the press is ignored, since the state button of a gun for sale is only a price
    // tag and takes no touch.
    press("gunState3");
    EXPECT_FALSE(getBool("gunEquip3"));
}

// A unit may not rise again while the others lag behind it. From 121 a second press on unit 1 is
// refused with the order message, and it goes through once the levels are 222. At 232 unit 1 is
// both ahead and at its maximum, and the maximum message wins, so that check has to come first.
TEST_F(Arsenal, TheUnitsOfGunOneRiseTogetherToTheirMaximumEachStepPaid) {
    GunScene& s = open([&] {
        setInt("money", 20000);
        // Ownership is written straight into the save, so the whole 20000 goes into units: 1500 +
        // 1000 + 1500 + 3500 + 3500 + 2500 leaves 6500.
        settings().setBool("gunCanUse0", true);
    });
    selectGun(s, 0);
    ASSERT_TRUE(press("upgradeBtn"));
    EXPECT_TRUE(shown("unitUp0"));
    EXPECT_FALSE(shown("gunList")) << "the upgrade controls stand in place of the list";
    struct Step {
        int unit;
        const char* levels;
        int money;
        const char* message;
    };
    const char* order = InfoLayer::kMessages[0];
    const char* max = InfoLayer::kMessages[1];
    for (Step st : std::vector<Step>{{1, "121", 18500, ""},
                                     {1, "121", 18500, order},
                                     {0, "221", 17500, ""},
                                     {2, "222", 16000, ""},
                                     {1, "232", 12500, ""},
                                     {1, "232", 12500, max},
                                     {2, "233", 9000, ""},
                                     {0, "333", 6500, ""},
                                     {0, "333", 6500, max}}) {
        SCOPED_TRACE("unit " + std::to_string(st.unit) + " to " + st.levels);
        ASSERT_TRUE(press("unitUp" + std::to_string(st.unit)));
        EXPECT_EQ(levels(1), st.levels);
        EXPECT_EQ(money(), st.money);
        EXPECT_EQ(message(s), st.message);
        // The gun's level is the mean of its three units, rounded down. Taking '0' off each digit
        // turns 121 into 4 / 3 = 1 and 233 into 8 / 3 = 2, so the level reaches 3 only at 333.
        EXPECT_EQ(s.gunLevel, (st.levels[0] + st.levels[1] + st.levels[2] - 3 * '0') / 3);
        // This runs after successful steps too, where the message is empty, so closeMessage() has
        // to cope with there being nothing to close.
        closeMessage(s);
    }
    ASSERT_TRUE(press("doneBtn"));
    EXPECT_TRUE(shown("gunList"));
    EXPECT_TRUE(shown("upgradeBtn"));
}

TEST_F(Arsenal, AUnitUpgradeShortOfMoneyChangesNothingAndTheUnitPictureOnlyPreviews) {
    GunScene& s = open([&] {
        // One coin short of the 1000 that the first step of unit 0 costs.
        setInt("money", 999);
        settings().setBool("gunCanUse0", true);
    });
    selectGun(s, 0);
    // A preview needs no money, so it opens even though the upgrade below is refused.
    ASSERT_TRUE(press("unitPic0"));
    EXPECT_EQ(s.gunPanel.previewUnit(), 0);
    EXPECT_EQ(levels(1), "111");
    ASSERT_TRUE(press("upgradeBtn"));
    ASSERT_TRUE(press("unitUp0"));
    EXPECT_EQ(levels(1), "111");
    EXPECT_EQ(money(), 999);
}

TEST_F(Arsenal, AmmunitionIsBoughtTwoHundredAtATimeUpToNineNineNine) {
    GunScene& s = open([&] {
        setInt("money", 1500);
        settings().setBool("gunCanUse0", true);
    });
    selectGun(s, 0);
    ASSERT_EQ(getInt("lastBulletNum0"), 180);
    // From 980 a further 200 would pass the limit, so the reserve stops at 999. The last purchase
    // still costs the full 200, taking the money from 700 to 500.
    for (auto [reserve, left] :
         std::vector<std::pair<int, int>>{{380, 1300}, {580, 1100}, {780, 900}, {980, 700}, {999, 500}}) {
        ASSERT_TRUE(press("ammoBtn"));
        EXPECT_EQ(getInt("lastBulletNum0"), reserve);
        EXPECT_EQ(money(), left);
        EXPECT_EQ(s.reserveLabel->getString(), std::to_string(reserve));
    }
    EXPECT_FALSE(shown("ammoBtn")) << "a full reserve is not offered more";
    // The reserve is put back below its limit, so that only the missing coin can stop the
    // purchase.
    setInt("lastBulletNum0", 900);
    setInt("money", 199);
    // The button is hidden by now, so the handler is called directly. It must check the money
    // itself and not rely on the button being out of reach.
    s.getBulletNumCallback();
    EXPECT_EQ(getInt("lastBulletNum0"), 900);
    EXPECT_EQ(money(), 199);
}

TEST_F(Arsenal, RepairIsRefusedAtFullHealthAndAtTwoNinetyNineAndNeverPassesTheMaximum) {
    struct Case {
        int damage;
        int money;
        int healthAfter; // below the maximum of 1000
        int moneyAfter;
    };
    // Despite its name healthAfter is the health still missing. One repair costs 300 and gives
    // back up to 200: with 500 missing and 300 coins, 300 stay missing and the health is 700. With
    // 5 missing the full price is still taken, and the health stops at 1000.
    for (Case c : std::vector<Case>{{0, 5000, 0, 5000},
                                    {500, 299, 500, 299},
                                    {500, 300, 300, 0},
                                    {5, 1000, 0, 700},
                                    {200, 301, 0, 1}}) {
        SCOPED_TRACE("damage " + std::to_string(c.damage) + " money " + std::to_string(c.money));
        GunScene& s = open([&] {
            setInt("money", c.money);
            setInt("nowBlood", 1000 - c.damage);
        });
        ASSERT_TRUE(press("carTab"));
        ASSERT_TRUE(press("repairBtn"));
        EXPECT_EQ(getInt("nowBlood"), 1000 - c.healthAfter);
        EXPECT_EQ(getInt("blood"), 1000);
        EXPECT_EQ(money(), c.moneyAfter);
        EXPECT_EQ(s.repairBadge->isVisible(), c.healthAfter != 0);
        // Once nothing is missing the button no longer takes touches, even if there is money left.
        EXPECT_EQ(s.repairBtn->isTouchEnabled(), c.healthAfter != 0);
        restart(false);
    }
}

TEST_F(Arsenal, VehiclePartsGoUpToLevelFourAndArmourAndTracksRaiseTheMaximumHealth) {
    struct Step {
        int part;
        int level;
        int money;
        int blood;
    };
    // The nine paid steps cost 33900 in all, so 6100 remain. The rows repeated at level 4 must
    // change neither the money nor the maximum.
    GunScene& s = open([&] { setInt("money", 40000); });
    ASSERT_TRUE(press("carTab"));
    // The keys stand in the order of the partUp buttons, so one index picks both.
    const char* keys[3] = {"H_level", "W_level", "L_level"};
    for (Step st : std::vector<Step>{{0, 2, 38500, 1500},
                                     {0, 3, 35500, 2200},
                                     {0, 4, 30500, 3200},
                                     {0, 4, 30500, 3200},
                                     {1, 2, 28500, 3200},
                                     {1, 3, 24500, 3200},
                                     {1, 4, 17500, 3200},
                                     {2, 2, 15700, 3800},
                                     {2, 3, 12100, 4700},
                                     {2, 4, 6100, 6000},
                                     {2, 4, 6100, 6000}}) {
        SCOPED_TRACE(std::string(keys[st.part]) + " to " + std::to_string(st.level));
        // Read before the press, because the step from 3 to 4 also ends at level 4 but must give
        // no message. Only a press that starts at level 4 is refused.
        const bool wasMax = getInt(keys[st.part]) == 4;
        ASSERT_TRUE(press("partUp" + std::to_string(st.part)));
        EXPECT_EQ(getInt(keys[st.part]), st.level);
        EXPECT_EQ(money(), st.money);
        EXPECT_EQ(getInt("blood"), st.blood);
        EXPECT_EQ(message(s), wasMax ? InfoLayer::kMessages[1] : "");
        closeMessage(s);
    }
    EXPECT_EQ(getInt("nowBlood"), 1000) << "a new part adds to the maximum, not to the health";
    EXPECT_TRUE(s.repairBadge->isVisible());
}

// Before each later double press the money is set to the price of a single purchase. A handler
// that checked the money once for both presses would buy twice or go below zero, so each press has
// to see what the one before it left.
TEST_F(Arsenal, TwoPressesInOneFrameBuyOnceWhenTheMoneyIsForOne) {
    GunScene& s = open([&] {
        // The sum is 11000, so a single gun at 8000 leaves 3000.
        setInt("money", 8000 + 1000 + 200 + 300 + 1500);
        setInt("nowBlood", 500);
    });
    selectGun(s, 0);
    ASSERT_TRUE(press("buyBtn", 2));
    EXPECT_EQ(money(), 3000);
    setInt("money", 1000);
    press("upgradeBtn");
    ASSERT_TRUE(press("unitUp0", 2));
    // The first press takes unit 0 to level 2 and spends all the money, so the second finds
    // nothing to pay with.
    EXPECT_EQ(levels(1), "211");
    EXPECT_EQ(money(), 0);
    // The upgrade controls are closed again before the ammunition is bought.
    press("doneBtn");
    setInt("money", 200);
    ASSERT_TRUE(press("ammoBtn", 2));
    EXPECT_EQ(getInt("lastBulletNum0"), 380);
    EXPECT_EQ(money(), 0);
    ASSERT_TRUE(press("carTab"));
    setInt("money", 300);
    ASSERT_TRUE(press("repairBtn", 2));
    // One repair adds 200 to the saved 500. A second would have shown 900.
    EXPECT_EQ(getInt("nowBlood"), 700);
    EXPECT_EQ(money(), 0);
    setInt("money", 1500);
    ASSERT_TRUE(press("partUp0", 2));
    EXPECT_EQ(getInt("H_level"), 2);
    EXPECT_EQ(money(), 0);
    // The label is read after a frame has passed, so it may catch up with the saved money then
    // instead of during the press.
    frames(1);
    EXPECT_EQ(s.moneyLabel->getString(), "0");
}

} // namespace
} // namespace arsenal_test
