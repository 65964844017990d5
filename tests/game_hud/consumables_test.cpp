// Health packs, the red low-health overlay, money and bombs, driven through the HUD's buttons the way
// a player (or the headless driver) presses them.
#include "hud_fixture.h"

#include "player/support/ZhanDouji.h"

#include <cmath>

namespace {

using kestrel::Sprite;

// Checks what health packs, bombs, money, revive props and ammunition boxes do to the vehicle, the
// saved counts and the numbers on the HUD. A test that needs given health or stock writes it to
// the settings with carry() before open(), because the battle takes its values from there, and
// then presses a button by name or calls the scene directly. It then compares the setting, the
// label and the played sound, since one action has to keep them in step. Tests that open several
// battles leave each one before the next, so no row inherits the values of the last.
class Consumables : public HudFixture {
protected:
    // Counts the overlay pictures among the HUD layer's direct children, so one stacked on another
    // shows up as 2, which the lowHealthShown flag alone could not tell.
    int hongSprites() const {
        int n = 0;
        for (const auto& c : battle_->uiLayer->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->getPictureName() == "hong.png") ++n;
        return n;
    }
};

// Each row isolates one rule of the heal: 250 + 200 would be 450 and stops at the maximum of 300,
// while 500 + 200 gives 700 of 1000. In the refused rows both health and packs stay as they were.
TEST_F(Consumables, AHealthPackHealsBy200UpToTheMaximumAndIsRefusedWhenItCannotHelp) {
    struct Case {
        const char* why;
        int now, max, packs;
        bool dead;
        int healedTo, packsLeft;
    } cases[] = {
        {"half health", 150, 300, 2, false, 300, 1},
        {"capped at the maximum", 250, 300, 2, false, 300, 1},
        {"short of the maximum", 500, 1000, 1, false, 700, 0},
        {"full health", 300, 300, 2, false, 300, 2},
        {"no packs", 150, 300, 0, false, 150, 0},
        {"dead vehicle", 150, 300, 2, true, 150, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        carry(c.now, c.max, c.packs);
        MainScene& s = open(1, 3);
        frames(1);
        // Set straight on the vehicle once it is running, so health is still 150 of 300 with packs
        // in stock and death is the one reason left to refuse.
        car().isDead = c.dead;
        audio_->clearEvents();
        ASSERT_TRUE(press("bloodBtn"));
        EXPECT_EQ(car().nowBlood, c.healedTo);
        EXPECT_EQ(settings().getInt(save::kBloodNum), c.packsLeft);
        EXPECT_EQ(s.battleHud.bloodNumAtlas->getString(), std::to_string(c.packsLeft));
        EXPECT_EQ(s.battleHud.bloodAtlas->getString(), std::to_string(c.healedTo));
        EXPECT_FLOAT_EQ(s.battleHud.bloodBar->getPercent(), 100.0f * c.healedTo / c.max);
        // The sound belongs to a spent pack, so a refused press has to stay silent.
        EXPECT_EQ(played("sound1/sound/addBlood.ogg"), c.packsLeft < c.packs ? 1 : 0);
        // The old HUD has to go before the next open(), because press() looks the button up by
        // name from the root scene.
        leave();
    }
}

// Takes the health across the line, 600 of 2000, in both directions: 1000 to 400, 600, 800 and
// then 200. The flag, the overlay sprite and the pulses of both buttons have to change together at
// a crossing.
TEST_F(Consumables, TheRedOverlayFollowsTheThirtyPercentLine) {
    carry(1000, 2000, 3);
    MainScene& s = open(1, 3);
    frames(1);
    car().collisionWithEnemyBullet(1000); // 60 % of it: 400 of 2000 left, below the line
    EXPECT_TRUE(s.battleHud.lowHealthShown);
    EXPECT_EQ(hongSprites(), 1);
    EXPECT_EQ(s.battleHud.hongSprite->zOrder(), 10004);
    EXPECT_EQ(s.battleHud.bloodButton->actionCount(), 1u);
    EXPECT_EQ(s.battleHud.boomButton->actionCount(), 1u);

    s.addBlood(false); // 600: exactly 30 %, which is still low
    EXPECT_EQ(car().nowBlood, 600);
    EXPECT_TRUE(s.battleHud.lowHealthShown);
    EXPECT_EQ(hongSprites(), 1);
    EXPECT_EQ(car().hongShown, 1);

    s.addBlood(false); // 800: above the line
    EXPECT_FALSE(s.battleHud.lowHealthShown);
    EXPECT_EQ(hongSprites(), 0);
    EXPECT_EQ(car().hongShown, 0); // the vehicle may warn again
    EXPECT_EQ(s.battleHud.bloodButton->actionCount(), 0u);
    // A pulse stopped partway would leave the button at the scale it had reached, so ending the
    // warning must also put the scale back to 1.
    EXPECT_EQ(s.battleHud.bloodButton->getScale(), 1.0f);
    EXPECT_EQ(s.battleHud.boomButton->actionCount(), 0u);

    car().collisionWithEnemyBullet(1000); // down again: the warning comes back
    EXPECT_TRUE(s.battleHud.lowHealthShown);
    EXPECT_EQ(hongSprites(), 1);
}

// Exactly 30 % is still low, yet 601 of 2000, which is 30.05 %, is above, so the comparison may
// not round to whole percents. A maximum of zero or less counts as not above. In the last row
// multiplying the health by 100 would overflow a 32-bit int.
TEST_F(Consumables, TheLowHealthLineIsComparedExactly) {
    struct Case {
        int now, max;
        bool above;
    } cases[] = {{600, 2000, false}, {601, 2000, true}, {30, 100, false},
                 {31, 100, true},    {3, 10, false},    {0, 0, false},
                 {5, 0, false},      {5, -10, false},   {2147483647, 2147483647, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.now) + "/" + std::to_string(c.max));
        EXPECT_EQ(MainScene::aboveLowHealth(c.now, c.max), c.above);
    }
}

TEST_F(Consumables, SwitchingTheOverlayTwiceNeverStacksAndSwitchingItOffWhenOffDoesNothing) {
    carry(1000, 1000);
    MainScene& s = open(1, 3);
    frames(1);
    s.runDaZhaoBtn(); // a boss: the bomb button pulses for good
    ASSERT_EQ(s.battleHud.boomButton->actionCount(), 1u);

    // The overlay is off here, so this call must not take the pulse from the bomb button: that one
    // belongs to the boss.
    s.addHongSpr(false);
    EXPECT_FALSE(s.battleHud.lowHealthShown);
    EXPECT_EQ(s.battleHud.boomButton->actionCount(), 1u);
    EXPECT_EQ(hongSprites(), 0);

    s.addHongSpr(true);
    frames(5);
    s.addHongSpr(true);
    EXPECT_EQ(hongSprites(), 1);
    // The boss's pulse and the warning share this button, so it must hold one action and not two
    // running on top of each other.
    EXPECT_EQ(s.battleHud.boomButton->actionCount(), 1u);
    EXPECT_EQ(s.battleHud.bloodButton->actionCount(), 1u);

    s.addHongSpr(false);
    s.addHongSpr(false);
    EXPECT_EQ(hongSprites(), 0);
    EXPECT_EQ(s.battleHud.bloodButton->actionCount(), 0u);
    EXPECT_EQ(s.battleHud.boomButton->actionCount(), 1u); // the boss's pulse stays
}

// With a maximum of 0 the heal is capped at 0, and the bar would have to show 0 / 0, which is NaN
// in floating point; the percentage has to come out as 0 instead.
TEST_F(Consumables, AVehicleWithoutMaximumHealthHealsWithoutDividingByZero) {
    carry(0, 0, 1);
    MainScene& s = open(1, 3);
    frames(1);
    s.addBlood(true);
    EXPECT_EQ(car().nowBlood, 0);
    EXPECT_EQ(s.battleHud.bloodBar->getPercent(), 0.0f);
    EXPECT_FALSE(std::isnan(MainScene::healthPercent(5, 0)));
    // 5 / 0 in floating point is infinity, which is not NaN, so it takes this comparison as well
    // to pin the result to 0.
    EXPECT_EQ(MainScene::healthPercent(5, 0), 0.0f);
}

TEST_F(Consumables, MoneyIsSavedAtOnceAndShownWithItsSign) {
    settings().setInt(save::kMoney, 1000);
    MainScene& s = open(1, 3);
    s.addMoney(-50);
    EXPECT_EQ(settings().getInt(save::kMoney), 950);
    EXPECT_EQ(s.money, 950);
    EXPECT_EQ(s.battleHud.moneyAtlas->getString(), "950");
    s.addMoney(30);
    EXPECT_EQ(settings().getInt(save::kMoney), 980);

    // The floating amounts have no name and are recognised by their starting point. They are
    // collected before any frame runs, because they move up from there.
    std::vector<std::pair<std::string, std::string>> floating; // text, sign
    for (const auto& c : s.uiLayer->getChildren()) {
        auto* label = dynamic_cast<kestrel::ui::DigitLabel*>(c.get());
        if (!label || label->getPosition() != kestrel::Vec2(360, 410)) continue;
        ASSERT_EQ(label->childCount(), 1u);
        // The digit label carries the bare amount, 50 for a change of -50; the sign is a picture
        // attached as its child.
        auto* sign = dynamic_cast<Sprite*>(label->getChildren().front().get());
        ASSERT_TRUE(sign);
        floating.emplace_back(label->getString(), sign->getPictureName());
    }
    EXPECT_EQ(floating, (std::vector<std::pair<std::string, std::string>>{{"50", "jianhao.png"},
                                                                          {"30", "jiahao.png"}}));
    // One frame more than the 60 of a second, so the removal at the end of the movement has run
    // too.
    frames(61); // up by 50 in a second, then gone
    for (const auto& c : s.uiLayer->getChildren()) {
        if (auto* label = dynamic_cast<kestrel::ui::DigitLabel*>(c.get())) {
            EXPECT_NE(label->getString(), "50");
        }
    }
}

TEST_F(Consumables, ABombCallsOneFighterStrikeAndASecondTapIsIgnored) {
    carry(1000, 1000, 0, 2);
    MainScene& s = open(1, 3);
    frames(60); // the vehicle has parked
    audio_->clearEvents();
    ASSERT_TRUE(press("boomBtn"));
    EXPECT_EQ(settings().getInt(save::kBoomNum), 1);
    EXPECT_EQ(s.battleHud.boomNumAtlas->getString(), "1");
    EXPECT_FALSE(s.bombReady);
    ASSERT_EQ(inBattle<ZhanDouji>().size(), 1u);
    // The fighter was made before the vehicle turned invincible, so the strike will end it.
    EXPECT_FALSE(inBattle<ZhanDouji>().front()->wudiBefore);
    EXPECT_TRUE(car().isWudi);
    EXPECT_EQ(played("sound1/sound/callDaZhao.ogg"), 1);
    EXPECT_EQ(played("sound1/sound/planeFly.ogg"), 0);
    frames(31);
    EXPECT_EQ(played("sound1/sound/planeFly.ogg"), 1);

    // One bomb is still in stock, so it is the cleared bombReady that refuses this tap. press()
    // returns true because the button is visible, whatever the battle does with the touch.
    ASSERT_TRUE(press("boomBtn"));
    EXPECT_EQ(settings().getInt(save::kBoomNum), 1);
    EXPECT_EQ(inBattle<ZhanDouji>().size(), 1u);
}

// The rows separate the two reasons to refuse: a living vehicle with 0 bombs, then a dead one with
// 3. A refusal must leave bombReady set, or a later tap would be ignored as well.
TEST_F(Consumables, ABombIsNotSpentWithoutStockOrWithADeadVehicle) {
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead vehicle" : "no bombs");
        carry(1000, 1000, 0, dead ? 3 : 0);
        MainScene& s = open(1, 3);
        frames(1);
        car().isDead = dead;
        audio_->clearEvents();
        ASSERT_TRUE(press("boomBtn"));
        EXPECT_EQ(settings().getInt(save::kBoomNum), dead ? 3 : 0);
        EXPECT_TRUE(s.bombReady);
        EXPECT_TRUE(inBattle<ZhanDouji>().empty());
        EXPECT_FALSE(car().isWudi);
        EXPECT_EQ(played("sound1/sound/callDaZhao.ogg"), 0);
        leave();
    }
}

// The first argument picks the consumable, 1 for health packs and 2 for bombs, and the amount is
// added to the saved count: 1 + 5 = 6 and 2 + 5 = 7. Kind 3 must change neither.
TEST_F(Consumables, PropsFromTheReviveAddToTheSavedCounts) {
    carry(1000, 1000, 1, 2);
    MainScene& s = open(1, 3);
    s.addPropNum(1, 5);
    s.addPropNum(2, 5);
    s.addPropNum(3, 5); // no such consumable
    EXPECT_EQ(settings().getInt(save::kBloodNum), 6);
    EXPECT_EQ(settings().getInt(save::kBoomNum), 7);
    EXPECT_EQ(s.battleHud.bloodNumAtlas->getString(), "6");
    EXPECT_EQ(s.battleHud.boomNumAtlas->getString(), "7");
}

// The box fills the magazine up to clipSize and does not add to what is left: 4 rounds become 30.
TEST_F(Consumables, AFullMagazineFromAnAmmunitionBox) {
    MainScene& s = open(1, 3);
    s.gun.clipSize = 30;
    s.gun.clipAmmo = 4;
    s.addBullet();
    EXPECT_EQ(s.gun.clipAmmo, 30);
    EXPECT_EQ(s.battleHud.clipAtlas->getString(), "30");
    EXPECT_EQ(played("sound1/sound/addBullet.ogg"), 1);
}

} // namespace
