// Every missile kind joins the battle and bossMissiles when it is launched and leaves both when it
// goes; without its picture, or without a battle, it is never launched at all.
#include "projectile_fixture.h"

#include "app/Global.h"
#include "player/projectiles/Boss1DaoDan1.h"
#include "player/projectiles/Boss1DaoDan2.h"
#include "player/projectiles/Boss1_DaoDan_Explode.h"
#include "player/projectiles/Boss24_DaoDan.h"
#include "player/projectiles/Boss29_DaoDan.h"
#include "player/projectiles/Boss2_DaoDan.h"
#include "player/projectiles/Boss3_DaoDan.h"
#include "player/projectiles/BossFireEffect.h"
#include "player/projectiles/BossVsDaoDan.h"
#include "player/projectiles/BossVsDaoDan3.h"
#include "player/projectiles/EnemyDaoDan.h"
#include "player/projectiles/Laser.h"
#include "player/projectiles/LianZi.h"

#include <functional>

using namespace kestrel;

namespace {
// Pairs a launcher with the class name expected from it. The launch is deferred so that a test can
// first take away the sheet or the battle. The name must match className() exactly, since the
// tests compare it and also use it to look up expected values.
struct Kind {
    const char* name;
    std::function<Ptr<DaoDan>()> launch;
};

// Launched well away from the vehicle, so none strikes in the frames the tests run.
std::vector<Kind> allKinds() {
    return {
        {"EnemyDaoDan",
         [] {
             return Ptr<DaoDan>(EnemyDaoDan::create({100, 400}));
         }},
        {"Boss1DaoDan1",
         [] {
             return Ptr<DaoDan>(Boss1DaoDan1::create({100, 400}));
         }},
        {"Boss1DaoDan2",
         [] {
             return Ptr<DaoDan>(Boss1DaoDan2::create({100, 400}));
         }},
        {"Boss2_DaoDan",
         [] {
             return Ptr<DaoDan>(Boss2_DaoDan::create({100, 400}, 0, 180, {600, 240}));
         }},
        {"Boss3_DaoDan",
         [] {
             return Ptr<DaoDan>(Boss3_DaoDan::create("npc11_5.png", {100, 400}, 10, 0));
         }},
        {"Boss24_DaoDan",
         [] {
             return Ptr<DaoDan>(Boss24_DaoDan::create({100, 400}));
         }},
        {"Boss29_DaoDan",
         [] {
             return Ptr<DaoDan>(Boss29_DaoDan::create({100, 400}, 0, {600, 240}));
         }},
        {"BossVsDaoDan",
         [] {
             return Ptr<DaoDan>(BossVsDaoDan::create({100, 400}));
         }},
        {"BossVsDaoDan3",
         [] {
             return Ptr<DaoDan>(BossVsDaoDan3::create({100, 400}));
         }},
        {"LianZi",
         [] {
             return Ptr<DaoDan>(LianZi::create({100, 400}));
         }},
    };
}
} // namespace

class Registration : public ProjectileFixture {};

// Each missile is taken out before the next is launched, so a list size of exactly 1 shows both
// that the new one registered once and that the last one left. The local Ptr keeps the missile
// alive after removeQuietly(), which is what lets its parent still be read.
TEST_F(Registration, EveryKindJoinsTheBattleAndTheListOnce) {
    for (const Kind& k : allKinds()) {
        SCOPED_TRACE(k.name);
        Ptr<DaoDan> m = k.launch();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->className(), k.name);
        EXPECT_EQ(m->getParent(), battle.get());
        EXPECT_EQ(battle->bossMissiles.size(), 1u);
        EXPECT_TRUE(battle->bossMissiles.contains(m.get()));
        EXPECT_EQ(m->battle.get(), battle.get());
        EXPECT_EQ(m->damageTaken, 0);
        m->removeQuietly();
        EXPECT_EQ(m->getParent(), nullptr);
        EXPECT_TRUE(battle->bossMissiles.empty());
    }
}

// Boss1DaoDan1 has no row in the table because its draw order depends on a landing height that is
// not fixed; it is checked against its own landY instead. The other kinds are matched by name, and
// one without a row would pass unchecked, so a new kind needs a row.
TEST_F(Registration, HitPointsAndDrawOrderPerKind) {
    struct Expect {
        const char* name;
        int hitPoints;
        int z;
    };
    // Launched from y 400: the trooper's rocket draws at 580 - y, the falling bomb at 360 - its
    // landing height, which lies in 160..240.
    const Expect table[] = {{"EnemyDaoDan", 1, 180},   {"Boss1DaoDan2", 1, 800},   {"Boss2_DaoDan", 1, 998},
                            {"Boss3_DaoDan", 1, 998},  {"Boss24_DaoDan", 1, 998},  {"Boss29_DaoDan", 1, 150},
                            {"BossVsDaoDan", 1, 1000}, {"BossVsDaoDan3", 1, 1000}, {"LianZi", 150, 231}};
    for (const Kind& k : allKinds()) {
        SCOPED_TRACE(k.name);
        Ptr<DaoDan> m = k.launch();
        ASSERT_TRUE(m);
        if (std::string(k.name) == "Boss1DaoDan1") {
            auto* bomb = static_cast<Boss1DaoDan1*>(m.get());
            EXPECT_GE(bomb->landY, 160);
            EXPECT_LE(bomb->landY, 240);
            // A landY of 160 gives a draw order of 200, and 240 gives 120.
            EXPECT_EQ(m->zOrder(), 360 - bomb->landY);
            EXPECT_EQ(m->hitPoints, 1);
        } else {
            for (const Expect& e : table) {
                if (std::string(e.name) != k.name) continue;
                EXPECT_EQ(m->hitPoints, e.hitPoints);
                EXPECT_EQ(m->zOrder(), e.z);
            }
        }
        m->removeQuietly();
    }
}

TEST_F(Registration, MissingPictureLaunchesNothing) {
    FrameSheets::shared().unload(kProjectileSheet);
    // Counted after the unload and before the first launch, so a node added by a failed launch
    // would show as a difference.
    const std::size_t children = battle->childCount();
    for (const Kind& k : allKinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(k.launch());
        EXPECT_TRUE(battle->bossMissiles.empty());
        EXPECT_EQ(battle->childCount(), children);
    }
    // A launcher's picture that does not exist at all.
    EXPECT_FALSE(Boss3_DaoDan::create("no_such_missile.png", {100, 400}, 10, 0));
    EXPECT_FALSE(Laser::create({56, 31}));
    EXPECT_FALSE(BossFireEffect::create({250, 12}));
    EXPECT_EQ(battle->childCount(), children);
    EXPECT_TRUE(battle->bossMissiles.empty());
    tick(5);
    EXPECT_EQ(childrenOf("Trail"), 0);
}

TEST_F(Registration, AnExplosionWithoutItsFramesStillHurts) {
    FrameSheets::shared().unload(kProjectileSheet);
    const std::size_t children = battle->childCount();
    // create() returns null without the frames, yet the damage is dealt: 20 nominal costs 12 after
    // armour, as 1000 - 20 * 0.6 leaves 988.
    EXPECT_FALSE(Boss1_DaoDan_Explode::create({600, 240}, 20));
    EXPECT_EQ(lost(), afterArmour(20));
    EXPECT_EQ(battle->childCount(), children);
}

TEST_F(Registration, NoBattleLaunchesNothing) {
    // Only the global pointer is cleared. The fixture still holds the battle, so its children and
    // list can be checked for strays.
    Global::instance()->mainScene = nullptr;
    const std::size_t children = battle->childCount();
    for (const Kind& k : allKinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(k.launch());
    }
    // Unlike the case of missing frames, no battle means no damage either, which lost() confirms
    // below.
    EXPECT_FALSE(Boss1_DaoDan_Explode::create({600, 240}, 20));
    EXPECT_EQ(battle->childCount(), children);
    EXPECT_TRUE(battle->bossMissiles.empty());
    EXPECT_EQ(lost(), 0);
}

// Weak references watch the missiles and streaks without keeping them alive, and the local Ptr
// goes at the end of each pass, so the test itself holds no missile once the loop is done.
TEST_F(Registration, MissilesInFlightGoWithTheBattle) {
    std::vector<Weak<DaoDan>> flying;
    std::vector<Weak<Trail>> streaks;
    for (const Kind& k : allKinds()) {
        Ptr<DaoDan> m = k.launch();
        ASSERT_TRUE(m);
        flying.emplace_back(m.get());
        // The chain has no streak, so the trail can be null.
        if (m->trail) streaks.emplace_back(m->trail.get());
    }
    tick(5);
    // Leaving the battle: the scene is taken off the root and let go.
    root->removeChild(battle);
    // The fixture's own references have to go too, or the battle would outlive its removal from
    // the root and the checks below would fail.
    battle.reset();
    car.reset();
    tick(2);
    for (const auto& m : flying)
        EXPECT_FALSE(m);
    for (const auto& s : streaks)
        EXPECT_FALSE(s);
}
