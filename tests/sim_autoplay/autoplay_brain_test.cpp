// The bot's choices and its aiming finger, on battles described by hand. The game itself is played in
// the CTest battle next to this file; here the rules are pinned down case by case.
#include "Autoplay.h"

#include <gtest/gtest.h>

#include <optional>

using hostkit::AutoplayBrain;
using hostkit::BattleSeen;
using hostkit::Button;
using hostkit::Decision;
using hostkit::DragFinger;
using hostkit::EnemySeen;
using kestrel::Rect;
using kestrel::Vec2;

namespace {

// The battle's reading of one finger: the crosshair moves by the finger's movement times 1.5, against
// the finger along x in a mirrored battle. Returns false when a move comes without a finger down or a
// touch leaves the screen.
struct Crosshair {
    Vec2 at;
    bool mirrored = false;
    // A plain flag rather than std::optional: GCC 12 at -O3 takes the optional's value for uninitialised.
    bool down = false;
    Vec2 finger{};
    bool apply(const std::vector<DragFinger::Event>& events) {
        for (const auto& e : events) {
            if (e.at.x < 0 || e.at.x > 800 || e.at.y < 0 || e.at.y > 480) return false;
            std::string phase = e.phase;
            if (phase == "down") {
                down = true;
                finger = e.at;
            } else if (phase == "move") {
                if (!down) return false;
                Vec2 d = (e.at - finger) * DragFinger::kGain;
                at = at + Vec2(mirrored ? -d.x : d.x, d.y);
                finger = e.at;
            } else {
                down = false;
            }
        }
        return true;
    }
};

EnemySeen enemy(const void* id, Rect box, int health, float vx = 0) {
    EnemySeen e;
    e.id = id;
    e.box = box;
    e.aim = {box.midX(), box.maxY() - 8};
    e.aimHits = true;
    e.aimValue = 1;
    e.healthLeft = health;
    e.vx = vx;
    return e;
}

BattleSeen battle() {
    BattleSeen b;
    b.canAim = true;
    b.crosshair = {400, 240};
    b.clip = 7;
    b.clipSize = 7;
    b.reserve = 9999999;
    b.unlimited = true;
    b.vehiclePresent = true;
    b.health = 1000;
    b.maxHealth = 1000;
    b.vehicle = {510, 156};
    b.healthPacks = 1;
    b.bombs = 1;
    b.bombReady = true;
    return b;
}

const int kIds[8] = {};

} // namespace

TEST(DragFinger, MovesTheCrosshairAsTheBattleReadsTheFinger) {
    struct Case {
        Vec2 from, to;
        bool mirrored;
    } cases[] = {
        {{400, 240}, {420, 250}, false}, {{400, 240}, {380, 230}, true},  {{0, 0}, {800, 480}, false},
        {{800, 480}, {0, 0}, true},      {{400, 240}, {400, 480}, false}, {{10, 470}, {790, 10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from.x << "," << c.from.y << " to " << c.to.x << ","
                                        << c.to.y << (c.mirrored ? " mirrored" : ""));
        DragFinger finger;
        Crosshair ch{c.from, c.mirrored};
        // Each step goes at most one step length towards the target, and the strokes stay on screen.
        for (int frame = 0; frame < 40 && ch.at.distance(c.to) > 0.01f; ++frame) {
            float before = ch.at.distance(c.to);
            ASSERT_TRUE(ch.apply(finger.step(ch.at, c.to, c.mirrored, AutoplayBrain::kMaxAimStep)));
            float moved = before - ch.at.distance(c.to);
            EXPECT_NEAR(moved, std::min(before, AutoplayBrain::kMaxAimStep), 0.01f);
        }
        EXPECT_NEAR(ch.at.distance(c.to), 0, 0.05f);
        EXPECT_TRUE(finger.isDown());
        EXPECT_TRUE(ch.apply(finger.lift()));
        EXPECT_FALSE(ch.down);
    }
}

TEST(DragFinger, StandsStillOnTargetAndLiftsOnlyWhenDown) {
    DragFinger finger;
    EXPECT_TRUE(finger.step({300, 200}, {300, 200}, false, 60).empty());
    EXPECT_TRUE(finger.lift().empty());
    auto first = finger.step({300, 200}, {330, 200}, false, 60);
    ASSERT_EQ(first.size(), 2u); // a new stroke: down, then the move
    EXPECT_STREQ(first[0].phase, "down");
    EXPECT_STREQ(first[1].phase, "move");
    EXPECT_EQ(finger.step({330, 200}, {360, 200}, false, 60).size(), 1u); // the same stroke goes on
}

TEST(AutoplayBrain, RunnerAboutToReachTheVehicleComesFirst) {
    BattleSeen b = battle();
    b.crosshair = {330, 180};
    // A soldier under the crosshair and nearer the vehicle; a runner a second away from it.
    b.enemies = {enemy(&kIds[0], {300, 140, 60, 60}, 40), enemy(&kIds[1], {150, 140, 60, 60}, 23, 4)};
    AutoplayBrain brain;
    EXPECT_EQ(brain.chooseTarget(b), 1);
    Decision d = brain.decide(b);
    EXPECT_EQ(d.target, &kIds[1]);
    ASSERT_TRUE(d.aim);
    EXPECT_FLOAT_EQ(d.aimAt.x, b.enemies[1].aim.x + 4); // one frame ahead
}

TEST(AutoplayBrain, KeepsItsTargetAgainstAnEqualOne) {
    BattleSeen b = battle();
    b.enemies = {enemy(&kIds[0], {200, 140, 60, 60}, 40), enemy(&kIds[1], {205, 300, 60, 60}, 40)};
    b.crosshair = b.enemies[1].aim;
    AutoplayBrain brain;
    EXPECT_EQ(brain.decide(b).target, &kIds[1]);
    b.crosshair = b.enemies[0].aim + Vec2(0, 40); // now nearer the other one, but not by much
    EXPECT_EQ(brain.decide(b).target, &kIds[1]);
}

TEST(AutoplayBrain, FiresOnlyWhenTheShotWouldLand) {
    struct Case {
        const char* what;
        Vec2 crosshair;
        bool aimHits, reloading, canAim;
        bool fire, keep;
    } cases[] = {
        {"on target", {230, 192}, true, false, true, true, false},
        {"one step away", {230 - 50, 192}, true, false, true, true, false},
        {"far away", {600, 400}, true, false, true, false, false},
        {"nothing to hit there yet", {230, 192}, false, false, true, false, false},
        {"reloading", {230, 192}, true, true, true, false, true},
        {"gun not up", {230, 192}, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BattleSeen b = battle();
        b.crosshair = c.crosshair;
        b.reloading = c.reloading;
        b.canAim = c.canAim;
        b.enemies = {enemy(&kIds[0], {200, 140, 60, 60}, 40)};
        b.enemies[0].aimHits = c.aimHits;
        Decision d = AutoplayBrain().decide(b);
        EXPECT_EQ(d.fire, c.fire);
        EXPECT_EQ(d.keepFire, c.keep);
        EXPECT_EQ(d.aim, c.canAim);
    }
}

TEST(AutoplayBrain, TapsTheRightButton) {
    struct Case {
        const char* what;
        int health, packs, bombs;
        bool bombReady;
        int onField;
        int clip, reserve;
        bool unlimited, reloading;
        std::optional<Button> press;
    } cases[] = {
        {"all well", 1000, 1, 1, true, 2, 7, 99, false, false, std::nullopt},
        {"low health", 300, 1, 1, true, 2, 7, 99, false, false, Button::HealthPack},
        {"low health, no pack", 300, 0, 0, true, 2, 7, 99, false, false, std::nullopt},
        {"dead", 0, 1, 0, true, 2, 7, 99, false, false, std::nullopt},
        {"crowd", 1000, 1, 1, true, 6, 7, 99, false, false, Button::Bomb},
        {"crowd, strike still running", 1000, 1, 1, false, 6, 7, 99, false, false, std::nullopt},
        {"crowd, no bomb", 1000, 1, 0, true, 6, 7, 99, false, false, std::nullopt},
        {"three and half health", 450, 0, 1, true, 3, 7, 99, false, false, Button::Bomb},
        {"gun empty", 1000, 1, 1, true, 2, 0, 0, false, false, Button::NextGun},
        {"gun empty, still reloading", 1000, 1, 1, true, 2, 0, 0, false, true, std::nullopt},
        {"unlimited gun never empty", 1000, 1, 1, true, 2, 0, 0, true, false, std::nullopt},
        {"quiet, magazine low", 1000, 1, 1, true, 0, 2, 99, false, false, Button::Reload},
        {"quiet, nothing to reload with", 1000, 1, 1, true, 0, 2, 0, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BattleSeen b = battle();
        b.health = c.health;
        b.healthPacks = c.packs;
        b.bombs = c.bombs;
        b.bombReady = c.bombReady;
        b.clip = c.clip;
        b.reserve = c.reserve;
        b.unlimited = c.unlimited;
        b.reloading = c.reloading;
        for (int i = 0; i < c.onField; ++i)
            b.enemies.push_back(enemy(&kIds[i], {100.0f + 40 * i, 140, 40, 60}, 40));
        Decision d = AutoplayBrain().decide(b);
        ASSERT_EQ(d.press, c.press.has_value());
        if (c.press) {
            EXPECT_EQ(d.button, *c.press);
        }
    }
}

TEST(AutoplayBrain, BombsACrowdOnlyOnceItIsClose) {
    BattleSeen b = battle();
    for (int i = 0; i < 8; ++i) // still walking in at the left edge
        b.enemies.push_back(enemy(&kIds[i], {5.0f * i, 140, 40, 60}, 40, 4));
    EXPECT_FALSE(AutoplayBrain().decide(b).press);
    for (auto& e : b.enemies)
        e.box.origin.x += 200;
    Decision d = AutoplayBrain().decide(b);
    EXPECT_TRUE(d.press);
    EXPECT_EQ(d.button, Button::Bomb);
}

TEST(AutoplayBrain, WaitsBeforeTappingTheSameButtonAgain) {
    BattleSeen b = battle();
    b.health = 200;
    b.healthPacks = 3;
    AutoplayBrain brain;
    int taps = 0;
    for (long frame = 0; frame < 120; ++frame) {
        b.frame = frame;
        Decision d = brain.decide(b);
        if (d.press && d.button == Button::HealthPack) ++taps;
    }
    EXPECT_EQ(taps, 2); // frames 0 and 60: the pack has time to show before the next tap
}
