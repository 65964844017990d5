/*
 * Checks the purchases that change the save: gun units, parts, ammunition, repair, guns and
 * equipping. The tests put the save into a chosen state, make the purchase, and compare its
 * BuyResult with the money and the saved values afterwards. A refusal has to leave the money as it
 * was, while a purchase takes the price and makes its change together. Several tests keep one save
 * through a whole table, so the order of their rows matters.
 */
#include "stats_fixture.h"

#include "player/stats/GunStats.h"
#include "player/stats/Purchases.h"
#include "player/stats/StatTables.h"

#include <climits>
#include <functional>

namespace {

using namespace stats;

class PurchasesTest : public StatsFixture {
protected:
    // Gun numbers start at 1 but the saved keys at 0, so gun 6 is gunEquip5.
    bool equipped(int gun) { return settings().getBool("gunEquip" + std::to_string(gun - 1)); }
    // Sets ownership directly, without the payment and the equipping that buyGun brings.
    void own(int gun) { settings().setBool("gunCanUse" + std::to_string(gun - 1), true); }
};

TEST_F(PurchasesTest, UnitsRiseTogetherAndEachStepIsPaid) {
    own(1);
    setInt("money", 20000);
    struct Step {
        int unit;
        BuyResult result;
        std::vector<int> levels;
    };
    int spent = 0;
    // Each row starts from the levels left by the row before. Attack reaches 2 first and must wait
    // for both other units before it can go to 3. In the seventh row attack is at 3 while the
    // others are at 2, and the answer is MaxLevel, so the maximum takes precedence over the
    // upgrade order.
    for (Step s : std::vector<Step>{{kAttack, BuyResult::Bought, {1, 2, 1}},
                                    {kAttack, BuyResult::UpgradeOrder, {1, 2, 1}},
                                    {kMagazine, BuyResult::Bought, {2, 2, 1}},
                                    {kAttack, BuyResult::UpgradeOrder, {2, 2, 1}},
                                    {kInterval, BuyResult::Bought, {2, 2, 2}},
                                    {kAttack, BuyResult::Bought, {2, 3, 2}},
                                    {kAttack, BuyResult::MaxLevel, {2, 3, 2}},
                                    {kMagazine, BuyResult::Bought, {3, 3, 2}},
                                    {kInterval, BuyResult::Bought, {3, 3, 3}}}) {
        // Read before the purchase, because the level it raises also changes the price.
        int price = unitUpgradePrice(1, s.unit);
        int before = money();
        EXPECT_EQ(upgradeGunUnit(1, s.unit), s.result) << "unit " << s.unit;
        EXPECT_EQ(levels(1), s.levels) << "unit " << s.unit;
        EXPECT_EQ(money(), s.result == BuyResult::Bought ? before - price : before);
        spent += before - money();
    }
    // Six purchases went through: 1500 + 1000 + 1500 + 3500 + 2500 + 3500.
    EXPECT_EQ(spent, 13500);
}

TEST_F(PurchasesTest, OnlyOwnedGunsWithUnitsAreUpgraded) {
    setInt("money", 100000);
    EXPECT_EQ(upgradeGunUnit(1, kMagazine), BuyResult::NotOffered) << "gun 1 is not owned yet";
    own(9);
    // Gun 9 is owned by now, so it is refused for having no units.
    EXPECT_EQ(upgradeGunUnit(9, kMagazine), BuyResult::NotOffered);
    EXPECT_EQ(upgradeGunUnit(10, kMagazine), BuyResult::NotOffered);
    EXPECT_EQ(upgradeGunUnit(6, 5), BuyResult::NotOffered);
    // Gun 8 is owned from the first run with its units at level 3, so it gets past the ownership
    // check and stops at the maximum.
    EXPECT_EQ(upgradeGunUnit(8, kMagazine), BuyResult::MaxLevel);
    EXPECT_EQ(money(), 100000);
}

// Each operation is set up so that it would go ahead, then tried one money short and with exactly
// enough: short changes nothing at all, exact leaves 0.
TEST_F(PurchasesTest, PriceAboveMoneyChangesNothing) {
    struct Case {
        const char* name;
        int price;
        std::function<void()> setup;
        std::function<BuyResult()> buy;
    };
    // Setup removes every other reason for refusal: the unit needs an owned gun, and repair needs
    // health below the maximum. Part, ammunition and gun can be bought from the first-run save.
    std::vector<Case> cases = {
        {"unit", 1000, [&] { own(1); }, [] { return upgradeGunUnit(1, kMagazine); }},
        {"part", 1500, [] {}, [] { return upgradePart(kPartH); }},
        {"ammo", 200, [] {}, [] { return buyAmmo(6); }},
        {"repair", 300, [&] { setInt("nowBlood", 100); }, [] { return repair(); }},
        {"gun", 8000, [] {}, [] { return buyGun(1); }},
    };
    for (auto& c : cases) {
        // Gives each case a new save, so that an earlier purchase cannot affect it. The calls stay
        // paired with the framework's own: its SetUp is closed by the first TearDown here, and the
        // last SetUp here by its final TearDown.
        TearDown();
        SetUp();
        c.setup();
        setInt("money", c.price - 1);
        // Taken after the money is set, so a difference can come only from the purchase.
        auto before = snapshot();
        EXPECT_EQ(c.buy(), BuyResult::NotEnoughMoney) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
        setInt("money", c.price);
        EXPECT_EQ(c.buy(), BuyResult::Bought) << c.name;
        EXPECT_EQ(money(), 0) << c.name;
    }
}

TEST_F(PurchasesTest, AmmunitionStopsAt999) {
    struct Case {
        int reserve;
        BuyResult result;
        int after;
    };
    // A purchase adds 200 rounds for 200 money and is cut off at 999, at full price: 900 becomes
    // 999, not 1100. Exactly 999 is not offered, but a larger saved value is, and buying brings it
    // down to 999. The last row also needs the limit applied without first adding 200 to the int
    // maximum, which would overflow.
    for (Case c : std::vector<Case>{{900, BuyResult::Bought, 999},
                                    {799, BuyResult::Bought, 999},
                                    {780, BuyResult::Bought, 980},
                                    {0, BuyResult::Bought, 200},
                                    {999, BuyResult::NotOffered, 999},
                                    {2147483647, BuyResult::Bought, 999}}) {
        setInt("money", 200);
        setInt("lastBulletNum5", c.reserve);
        EXPECT_EQ(ammoOffered(6), c.result == BuyResult::Bought) << c.reserve;
        EXPECT_EQ(buyAmmo(6), c.result) << c.reserve;
        EXPECT_EQ(getInt("lastBulletNum5"), c.after) << c.reserve;
        EXPECT_EQ(money(), c.result == BuyResult::Bought ? 0 : 200) << c.reserve;
    }
    setInt("money", 200);
    EXPECT_EQ(buyAmmo(1), BuyResult::NotOffered) << "gun 1 is not owned";
    // Still the first-run reserve of gun 1, untouched by the refusal.
    EXPECT_EQ(getInt("lastBulletNum0"), 180);
}

TEST_F(PurchasesTest, RepairAddsUpTo200AndNeverPastTheMaximum) {
    struct Case {
        int now;
        BuyResult result;
        int after;
    };
    // The price is 300 however little is missing, so going from 995 to 1000 costs as much as a
    // full 200. Negative health is not raised to 0 first: -50 becomes 150. Health above the
    // maximum is neither offered a repair nor cut down.
    for (Case c : std::vector<Case>{{995, BuyResult::Bought, 1000},
                                    {700, BuyResult::Bought, 900},
                                    {-50, BuyResult::Bought, 150},
                                    {1000, BuyResult::NotOffered, 1000},
                                    {1200, BuyResult::NotOffered, 1200}}) {
        setInt("money", 300);
        setInt("nowBlood", c.now);
        EXPECT_EQ(repairOffered(), c.result == BuyResult::Bought) << c.now;
        EXPECT_EQ(repair(), c.result) << c.now;
        EXPECT_EQ(getInt("nowBlood"), c.after) << c.now;
        EXPECT_EQ(money(), c.result == BuyResult::Bought ? 0 : 300) << c.now;
    }
}

TEST_F(PurchasesTest, PartUpgradesRaiseTheLevelAndHealthPartsTheMaximum) {
    setInt("money", 100000);
    struct Step {
        int part;
        BuyResult result;
        int blood, paid;
    };
    // Health parts add their step to the stored maximum: 1000 + 500, then 600 for L, then 700 and
    // 1000 for H, ending at 3800. W costs 2000 and leaves health alone. Part 3 does not exist and
    // is refused without payment.
    for (Step s : std::vector<Step>{{kPartH, BuyResult::Bought, 1500, 1500},
                                    {kPartW, BuyResult::Bought, 1500, 2000},
                                    {kPartL, BuyResult::Bought, 2100, 1800},
                                    {kPartH, BuyResult::Bought, 2800, 3000},
                                    {kPartH, BuyResult::Bought, 3800, 5000},
                                    {kPartH, BuyResult::MaxLevel, 3800, 0},
                                    {3, BuyResult::NotOffered, 3800, 0}}) {
        int before = money();
        EXPECT_EQ(upgradePart(s.part), s.result) << s.part;
        EXPECT_EQ(getInt("blood"), s.blood) << s.part;
        EXPECT_EQ(before - money(), s.paid) << s.part;
    }
    EXPECT_EQ(getInt("H_level"), 4);
    EXPECT_EQ(getInt("W_level"), 2);
    EXPECT_EQ(getInt("L_level"), 2);
}

// A damaged save's negative balance counts as none: nothing can be bought and nothing is written.
TEST_F(PurchasesTest, ANegativeBalanceBuysNothing) {
    own(1);
    setInt("nowBlood", 100);
    setInt("lastBulletNum5", 0);
    // Damage, an empty reserve and an owned gun 1 leave money as the only reason to refuse.
    // INT_MIN also covers price arithmetic, where subtracting from the raw balance would overflow.
    for (int saved : {-1, -300, INT_MIN}) {
        setInt("money", saved);
        EXPECT_EQ(money(), 0) << saved;
        auto before = snapshot();
        EXPECT_EQ(repair(), BuyResult::NotEnoughMoney) << saved;
        EXPECT_EQ(buyAmmo(6), BuyResult::NotEnoughMoney) << saved;
        EXPECT_EQ(buyGun(4), BuyResult::NotEnoughMoney) << saved;
        EXPECT_EQ(upgradePart(kPartH), BuyResult::NotEnoughMoney) << saved;
        EXPECT_EQ(upgradeGunUnit(1, kMagazine), BuyResult::NotEnoughMoney) << saved;
        // The damaged balance itself must also stay as saved; reading it as 0 does not write a 0
        // back.
        EXPECT_EQ(snapshot(), before) << saved;
    }
}

TEST_F(PurchasesTest, AHealthStepAtTheTopOfTheRangeStopsThere) {
    // The first H step adds 500 to the maximum health for 1500.
    setInt("money", INT_MAX);
    // Only 100 below the limit, so the step of 500 cannot fit. The result also shows that the
    // upgrade adds to the stored value: working it out again from the levels would give 1500.
    setInt("blood", INT_MAX - 100);
    EXPECT_EQ(upgradePart(kPartH), BuyResult::Bought);
    EXPECT_EQ(getInt("blood"), INT_MAX);
    EXPECT_EQ(money(), INT_MAX - 1500);
}

TEST_F(PurchasesTest, OnlyGuns1To5AreSoldAndBuyingEquips) {
    setInt("money", 1000000);
    // Refused here are guns already owned, such as 6, guns that are not sold, such as 2 and 3, and
    // the numbers 0 and 11 outside the range.
    for (int gun : {2, 3, 6, 7, 8, 9, 10, 0, 11}) {
        EXPECT_FALSE(gunForSale(gun)) << gun;
        EXPECT_EQ(buyGun(gun), BuyResult::NotOffered) << gun;
    }
    EXPECT_EQ(money(), 1000000);
    // Gives the purchase of gun 4 an equipped gun to replace. Gun 10 stays equipped beside either
    // of them.
    ASSERT_TRUE(equipGun(6));
    EXPECT_EQ(buyGun(4), BuyResult::Bought);
    EXPECT_EQ(money(), 1000000 - 16000);
    EXPECT_TRUE(gunOwned(4));
    EXPECT_TRUE(equipped(4));
    EXPECT_FALSE(equipped(6));
    EXPECT_TRUE(equipped(10));
    EXPECT_EQ(buyGun(4), BuyResult::NotOffered) << "sold once";
}

TEST_F(PurchasesTest, OneGunBesideTheStartingGunIsEquipped) {
    // A damaged save with two guns equipped is repaired by the next equip.
    settings().setBool("gunEquip5", true);
    settings().setBool("gunEquip6", true);
    own(9);
    struct Case {
        int gun;
        bool accepted;
        int equippedAfter; // of 1..9, 0 for none
    };
    // Accepting gun 8 must clear both flags set above, for guns 6 and 7. Gun 1 is not owned, gun
    // 10 is the starting gun and 0 is no gun, so these three are refused and gun 9 stays equipped.
    for (Case c : std::vector<Case>{
             {8, true, 8}, {9, true, 9}, {1, false, 9}, {10, false, 9}, {0, false, 9}, {7, true, 7}}) {
        EXPECT_EQ(equipGun(c.gun), c.accepted) << c.gun;
        // Looks at all nine flags, so a second gun left equipped fails the test as well as a
        // missing one.
        for (int gun = 1; gun <= 9; ++gun)
            EXPECT_EQ(equipped(gun), gun == c.equippedAfter) << c.gun << " " << gun;
        EXPECT_TRUE(equipped(10));
    }
}

} // namespace
