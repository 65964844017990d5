// Kill icons: their flight to the HUD and what they count when they land.
#include "effects_fixture.h"

#include "player/effects/KillIcon.h"

namespace effects_test {
namespace {

// Creates kill icons and steps through their sixty-frame flight, checking the battle's counters
// and its call log at the end. A landing reaches the battle through killIconLanded, which
// TestBattle both carries out and logs with the frame, so a late or repeated count shows up. The
// later tests take away the HUD layer or the battle to see what an icon does without them.
class KillIcons : public EffectsTest {};

TEST_F(KillIcons, EachKindFliesToItsCounterAndCountsOnArrival) {
    struct Case {
        KillIconType kind;
        const char* picture;
        Vec2 target;
        const char* task; // the mission event reported on arrival, "" for none
    };
    const Case cases[] = {
        {killIcon_body, "killIcon_9.png", {555, 385}, ""},
        {killIcon_fatal, "killIcon_7.png", {625, 385}, "setTaskNum 1"},
        {killIcon_blast, "killIcon_8.png", {693, 385}, "setTaskNum 4"},
        {killIcon_turret, "killIcon_11.png", {757, 385}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // One battle serves all the cases, so the log and counters are emptied or the previous
        // kind's landing would be counted again.
        calls.clear();
        battle->battleHud.killTypeCounts = {};
        Ptr<KillIcon> icon = KillIcon::create(c.kind);
        ASSERT_TRUE(icon);
        std::uint64_t start = frame();
        EXPECT_EQ(icon->getParent(), ui.get());
        EXPECT_EQ(icon->zOrder(), 1000);
        EXPECT_EQ(icon->getPictureName(), c.picture);
        EXPECT_EQ(icon->getPosition(), Vec2(400, 140));
        EXPECT_EQ(icon->getOpacity(), 0);

        ticks(30); // faded in, not yet moving
        EXPECT_EQ(icon->getOpacity(), 255);
        EXPECT_EQ(icon->getPosition(), Vec2(400, 140));
        // This makes 30 + 29 = 59 ticks, the last frame before the landing.
        ticks(29); // still in flight: nothing counted
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(battle->battleHud.killTypeCounts[c.kind], 0);
        EXPECT_NE(icon->getParent(), nullptr);

        ticks(1);
        std::string at = '@' + std::to_string(start + 60);
        // The count is logged before the mission event, both on the landing frame, so the order of
        // the expected strings matters.
        std::vector<std::string> expected = {"showKillCount " + std::to_string(c.kind) + " 1" + at};
        if (*c.task) expected.push_back(c.task + at);
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(icon->getPosition(), c.target);
        // Each comparison gives 1 for the landed kind and 0 for the others, so a count in the
        // wrong slot fails too.
        EXPECT_EQ(battle->battleHud.killTypeCounts,
                  (std::array<int, 4>{c.kind == 0, c.kind == 1, c.kind == 2, c.kind == 3}));
        EXPECT_EQ(icon->getParent(), nullptr);
    }
}

TEST_F(KillIcons, IconsInFlightTogetherEachAddOne) {
    Ptr<KillIcon> a = KillIcon::create(killIcon_blast);
    ticks(6);
    Ptr<KillIcon> b = KillIcon::create(killIcon_blast);
    // The first icon is now 6 + 54 = 60 ticks old and has landed; the second is at 54 and needs
    // the 6 ticks below.
    ticks(54);
    EXPECT_EQ(battle->battleHud.killTypeCounts[killIcon_blast], 1);
    ticks(6);
    EXPECT_EQ(battle->battleHud.killTypeCounts[killIcon_blast], 2);
    EXPECT_EQ(calls.back(), "setTaskNum 4@" + std::to_string(frame()));
}

TEST_F(KillIcons, FindsTheHudOnTheRootSceneAndRefusesWhatItCannotShow) {
    // The counters have slots 0 to 3, so 4 and -1 are the nearest values outside on either side.
    EXPECT_FALSE(KillIcon::create(static_cast<KillIconType>(4)));
    EXPECT_FALSE(KillIcon::create(static_cast<KillIconType>(-1)));
    battle->uiLayer.reset();
    Ptr<KillIcon> icon = KillIcon::create(killIcon_body);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getParent(), ui.get()); // the root scene's child tagged 123456
    // With the battle's own reference already cleared, this removes the other way to find the
    // layer.
    ui->removeFromParent();
    EXPECT_FALSE(KillIcon::create(killIcon_body));
}

TEST_F(KillIcons, AnIconLandingAfterTheBattleHasGoneCountsNowhere) {
    Ptr<KillIcon> icon = KillIcon::create(killIcon_fatal);
    ticks(10);
    // The battle goes while the icon flies; the HUD layer it flies in stays meanwhile.
    Weak<TestBattle> gone(battle.get());
    // The root scene and the fixture both hold the battle, so both must let go before it is
    // destroyed.
    battle->removeFromParent();
    battle.reset();
    ticks(1);
    ASSERT_FALSE(gone);
    ASSERT_FALSE(Global::instance()->mainScene.live());
    // The icon is 10 + 1 + 59 = 70 ticks old after this, well past its landing at 60.
    ticks(59);
    EXPECT_EQ(icon->getParent(), nullptr); // it landed
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace effects_test
