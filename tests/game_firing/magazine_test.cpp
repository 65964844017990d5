// The magazine cycle, switching guns and the gun sounds.
#include "firing_fixture.h"

#include <algorithm>
#include <vector>

using namespace kestrel;

namespace {

// Each test opens a battle, waits until the gun is up, then drives it frame by frame. A reload or
// a switch keeps isReloading set until the gun is back up, hence the calls to ready() in between.
class Magazine : public FiringFixture {
protected:
    // The HUD's reload ring as the battle sees it: eight hidden nodes.
    void giveRing(MainScene& s) {
        // Taken by reference so the nodes land in the battle's own slots. Hidden at first, they
        // become visible only through the reload.
        for (auto& seg : s.battleHud.reloadSegments) {
            Ptr<Node> n = Node::create();
            n->setVisible(false);
            s.addChild(n);
            seg = n;
        }
    }
    // Returns the frames it took, or -1 after 200. A frame runs before the first check, so the
    // result is at least 1 even when no reload is running.
    int ready(MainScene& s) {
        return framesUntil([&] { return !s.gun.isReloading; }, 200);
    }
    // Reads the saved reserve, not the one in hand. Saved keys count from 0, so gun 10 is at index
    // 9.
    int lastBullets(int gunNumber) {
        return settings().getInt(save::key(save::kLastBulletNum, gunNumber - 1));
    }
    bool played(const std::string& sound) {
        auto all = audio_->playedSounds();
        return std::find(all.begin(), all.end(), sound) != all.end();
    }
};

TEST_F(Magazine, ReloadLightsTheRingThenFillsFromTheReserve) {
    struct Case {
        float reloadTime;
        int clipLeft, reserve;
        std::vector<int> segmentFrames; // first frame each of segments 1..8 is lit
        int refillFrame;
        int clipAfter, reserveAfter;
    };
    // A segment lights at each eighth of the reload time, on the first frame past the mark. For
    // 0.5 s that is 3.75 frames: the third comes at 12 (past 11.25) and the fill at 34 (past
    // 33.75).
    const std::vector<int> second = {8, 16, 23, 31, 38, 46, 53, 61};
    const std::vector<int> half = {4, 8, 12, 16, 19, 23, 27, 31};
    // With 6 of 10 rounds left, the refill takes 4 and the reserve drops from 100 to 96. With 3
    // left it needs 7 but gets the last 4.
    const Case cases[] = {
        {1.0f, 0, 25, second, 68, 10, 15}, // enough in reserve
        {1.0f, 0, 4, second, 68, 4, 0},    // the reserve runs dry
        {1.0f, 6, 100, second, 68, 10, 96}, {0.5f, 3, 4, half, 34, 7, 0},
        {0.5f, 0, 0, half, 34, 0, 0}, // nothing left at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reloadTime << " " << c.clipLeft << " " << c.reserve);
        giveGun({.number = 1, .magazine = 10, .reloadTime = c.reloadTime, .reserve = c.reserve});
        Ptr<MainScene> s = open(1, 1);
        ASSERT_TRUE(s);
        untilRisen(*s);
        giveRing(*s);
        s->gun.clipAmmo = c.clipLeft;
        s->reload();
        EXPECT_TRUE(s->gun.isReloading);
        EXPECT_TRUE(played("sound1/sound/gunReloadSound_1.ogg"));

        std::vector<int> lit(8, -1);
        int refilled = -1;
        // Ends at the fill; 80 frames leave room beyond the slowest case's 68.
        for (int n = 1; n <= 80 && refilled < 0; ++n) {
            frames(1);
            for (int k = 0; k < 8; ++k)
                if (lit[k] < 0 && s->battleHud.reloadSegments[k]->isVisible()) lit[k] = n;
            if (!s->hasTimer("reloadDone")) refilled = n;
            if (refilled < 0) {
                EXPECT_EQ(s->gun.clipAmmo, c.clipLeft) << n;
            }
        }
        EXPECT_EQ(lit, c.segmentFrames);
        EXPECT_EQ(refilled, c.refillFrame);
        EXPECT_EQ(s->gun.clipAmmo, c.clipAfter);
        EXPECT_EQ(s->gun.reserveAmmo, c.reserveAfter);
        EXPECT_EQ(lastBullets(1), c.reserveAfter);
        EXPECT_EQ(s->gun.reloadFrames, 0);
        for (auto& seg : s->battleHud.reloadSegments)
            EXPECT_FALSE(seg->isVisible());
        // Still reloading while the gun comes back up; then it fires again.
        EXPECT_TRUE(s->gun.isReloading);
        EXPECT_GT(ready(*s), 0);
        // Takes the battle out of the running root, so the next case's battle runs alone.
        s->removeFromParent();
    }
}

// Gun 10 fills up without drawing on a reserve: the 9999999 in hand stays as it is, and the saved
// 3 is not overwritten.
TEST_F(Magazine, TheStartingGunAlwaysRefillsAndKeepsItsReserve) {
    giveGun({.number = 10, .magazine = 7, .reloadTime = 0.5f, .reserve = 3});
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    untilRisen(*s);
    EXPECT_TRUE(s->gun.unlimitedAmmo);
    EXPECT_EQ(s->gun.reserveAmmo, 9999999);
    s->gun.clipAmmo = 0;
    s->reload();
    frames(34);
    EXPECT_EQ(s->gun.clipAmmo, 7);
    EXPECT_EQ(s->gun.reserveAmmo, 9999999);
    EXPECT_EQ(lastBullets(10), 3);
}

TEST_F(Magazine, HoldingFireThroughAnEmptyMagazineReloadsAndCarriesOn) {
    giveGun({.number = 1, .interval = 5, .magazine = 4, .reloadTime = 0.5f, .reserve = 100});
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    untilRisen(*s);
    s->fireTouchDownAction(nullptr, ui::HoldEvent::TouchDown);
    ASSERT_GT(framesUntil([&] { return s->shotsFired == 4; }, 60), 0);
    EXPECT_TRUE(s->gun.isReloading);
    // Letting go and pressing again while reloading fires nothing.
    s->fireTouchDragExit(nullptr, ui::HoldEvent::DragExit);
    s->gun.fireCounter = 0;
    s->fireTouchDownAction(nullptr, ui::HoldEvent::TouchDown);
    // Twenty frames fall short of the 34 a half-second reload needs, so a shot in this time would
    // come from a gun still reloading.
    frames(20);
    EXPECT_EQ(s->shotsFired, 4);
    // The trigger is still held from the second press, so the fifth shot needs no new one. The
    // refill took 4 of 100, and this shot leaves 3 in the magazine.
    ASSERT_GT(framesUntil([&] { return s->shotsFired == 5; }, 120), 0);
    EXPECT_EQ(s->gun.clipAmmo, 3);
    EXPECT_EQ(s->gun.reserveAmmo, 96);
}

TEST_F(Magazine, AGunWithNothingLeftStaysSilentUntilSwitchedAway) {
    giveGun({.number = 4, .interval = 2, .magazine = 3, .reloadTime = 0.2f, .reserve = 0});
    giveGun({.number = 10, .interval = 2, .magazine = 7});
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    untilRisen(*s);
    ASSERT_EQ(s->gun.gunNumber, 4);
    s->fireTouchDownAction(nullptr, ui::HoldEvent::TouchDown);
    // A 0.2 s reload is long over after 300 frames, yet with no reserve the gun stays at its first
    // three shots.
    frames(300);
    EXPECT_EQ(s->shotsFired, 3);
    EXPECT_EQ(s->gun.clipAmmo, 0);
    EXPECT_EQ(s->gun.reserveAmmo, 0);

    ASSERT_GT(ready(*s), 0);
    s->changeWeapon(0, false);
    ASSERT_GT(ready(*s), 0);
    ASSERT_EQ(s->gun.gunNumber, 10);
    frames(10);
    EXPECT_GT(s->shotsFired, 3);

    s->fireTouchDragExit(nullptr, ui::HoldEvent::DragExit);
    ASSERT_GT(ready(*s), 0); // the next-gun button waits for a running reload
    s->changeWeapon(0, false);
    ASSERT_GT(ready(*s), 0);
    ASSERT_EQ(s->gun.gunNumber, 4);
    EXPECT_EQ(s->gun.clipAmmo, 0);
    // shotsFired runs on across guns, so gun 4's silence is measured against the count at this
    // point.
    const int fired = s->shotsFired;
    s->fireTouchDownAction(nullptr, ui::HoldEvent::TouchDown);
    frames(200);
    EXPECT_EQ(s->shotsFired, fired);
}

TEST_F(Magazine, ChangeWeaponCyclesThroughTheEquippedGuns) {
    struct Case {
        std::vector<int> equipped; // gun indexes
        std::vector<int> guns;     // gun in hand at set-up, then after each change
    };
    const Case cases[] = {
        {{3, 9}, {4, 10, 4, 10}}, {{0, 5, 9}, {1, 6, 10, 1}}, {{9}, {10, 10}}, {{8}, {9, 9}},
        {{}, {10, 10}}, // a damaged save: the starting gun, and nothing to switch to
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.equipped));
        // Settings outlast a case, so all ten guns are cleared first. A gun the case does not give
        // then loads a magazine of 0.
        for (int i = 0; i <= 9; ++i) {
            settings().setBool(save::key(save::kGunEquip, i), false);
            settings().setInt(save::key(save::kBulletNum, i), 0);
        }
        for (int i : c.equipped)
            giveGun({.number = i + 1, .magazine = 5 + i});
        // Each switch saves its choice under this key, and the previous case's would otherwise
        // carry over.
        settings().setInt(save::kSelectGunIndex, 0);
        Ptr<MainScene> s = open(1, 1);
        ASSERT_TRUE(s);
        untilRisen(*s);
        EXPECT_EQ(s->gun.gunNumber, c.guns[0]);
        for (std::size_t k = 1; k < c.guns.size(); ++k) {
            audio_->clearEvents();
            s->changeWeapon(0, false);
            EXPECT_TRUE(s->gun.isReloading);
            // The number changes at once, before the new gun is up. After gun 10 the cycle wraps
            // round, as in 1, 6, 10, 1.
            EXPECT_EQ(s->gun.gunNumber, c.guns[k]);
            // The key holds the gun's number, counted from 1, not its index.
            EXPECT_EQ(settings().getInt(save::kSelectGunIndex), c.guns[k]);
            EXPECT_GT(ready(*s), 0);
            // The new gun's numbers are loaded by the time it is up (magazine 4 + number when given).
            const bool given =
                std::find(c.equipped.begin(), c.equipped.end(), c.guns[k] - 1) != c.equipped.end();
            EXPECT_EQ(s->gun.clipSize, given ? 4 + c.guns[k] : 0);
        }
        s->removeFromParent();
    }
}

TEST_F(Magazine, EachGunKeepsItsMagazineAcrossSwitches) {
    giveGun({.number = 4, .magazine = 10, .reserve = 50});
    giveGun({.number = 10, .magazine = 7});
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    untilRisen(*s);
    ASSERT_EQ(s->gun.gunNumber, 4);
    for (int i = 0; i < 3; ++i)
        s->attack();
    s->changeWeapon(0, false);
    ASSERT_GT(ready(*s), 0);
    // 10 - 3 = 7, in the slot at gun number minus one. The switch leaves the saved reserve at 50.
    EXPECT_EQ(s->gun.perGunClip[3], 7);
    EXPECT_EQ(lastBullets(4), 50);
    EXPECT_EQ(s->gun.clipAmmo, 7); // the starting gun's magazine from the HUD's set-up
    s->attack();
    s->attack();
    s->changeWeapon(0, false);
    ASSERT_GT(ready(*s), 0);
    EXPECT_EQ(s->gun.perGunClip[9], 5); // gun 10 keeps its entry in the last slot
    EXPECT_EQ(s->gun.gunNumber, 4);
    // 7, not 10: coming back restores the magazine as it was left instead of filling it.
    EXPECT_EQ(s->gun.clipAmmo, 7);
    EXPECT_EQ(s->gun.reserveAmmo, 50);
    s->changeWeapon(0, false);
    ASSERT_GT(ready(*s), 0);
    EXPECT_EQ(s->gun.clipAmmo, 5);
}

// Sounds at set-up and after a switch back may differ: gun 6 reloads with sound 4, then with 6;
// gun 9 attacks with 9, then with 4. Gun 10 is equipped to have something to switch to.
TEST_F(Magazine, GunSoundsAtSetUpAndAfterASwitch) {
    struct Case {
        int gun;
        int attack, reload;                 // at set-up
        int switchedAttack, switchedReload; // when switched back to
    };
    const Case cases[] = {
        {1, 1, 1, 1, 1},
        {6, 6, 4, 6, 6},
        {9, 9, 4, 4, 4},
        {5, 5, 5, 5, 5},
    };
    auto attackOf = [](int n) { return "sound1/sound/gunAttackSound_" + std::to_string(n) + ".ogg"; };
    auto reloadOf = [](int n) { return "sound1/sound/gunReloadSound_" + std::to_string(n) + ".ogg"; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        for (int i = 0; i <= 9; ++i)
            settings().setBool(save::key(save::kGunEquip, i), false);
        giveGun({.number = c.gun, .magazine = 20});
        giveGun({.number = 10, .magazine = 20});
        Ptr<MainScene> s = open(1, 1);
        ASSERT_TRUE(s);
        untilRisen(*s);
        EXPECT_EQ(s->gun.attackSound, attackOf(c.attack));
        EXPECT_EQ(s->gun.reloadSound, reloadOf(c.reload));
        s->changeWeapon(0, false);
        ASSERT_GT(ready(*s), 0);
        EXPECT_EQ(s->gun.attackSound, attackOf(10));
        s->changeWeapon(0, false);
        ASSERT_GT(ready(*s), 0);
        EXPECT_EQ(s->gun.attackSound, attackOf(c.switchedAttack));
        EXPECT_EQ(s->gun.reloadSound, reloadOf(c.switchedReload));
        // With the log emptied, comparing the whole list shows that one shot plays exactly one
        // sound.
        audio_->clearEvents();
        s->attack();
        EXPECT_EQ(audio_->playedSounds(), std::vector<std::string>{attackOf(c.switchedAttack)});
        s->removeFromParent();
    }
}

TEST_F(Magazine, MissingSoundsAreHarmless) {
    // Gun 7 has no sound files.
    audio_->setAllExist(false);
    giveGun({.number = 7, .magazine = 2, .reloadTime = 0.2f});
    Ptr<MainScene> s = open(1, 1);
    ASSERT_TRUE(s);
    untilRisen(*s);
    s->attack();
    s->attack(); // the last round starts the reload
    EXPECT_TRUE(s->gun.isReloading);
    ASSERT_GT(ready(*s), 0);
    EXPECT_EQ(s->gun.clipAmmo, 2);
    // Clearing the name adds a second case: the shot must still count, as the third after the two
    // that emptied the first magazine.
    s->gun.attackSound.clear();
    s->attack();
    EXPECT_EQ(s->shotsFired, 3);
    EXPECT_TRUE(audio_->playedSounds().empty());
}

} // namespace
