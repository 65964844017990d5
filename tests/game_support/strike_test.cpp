// The bomb button's fighter strike: the fighter's pass and drop, the bomb's glide, landing and fuse,
// the explosion that hits the field and re-arms the bomb button, and the vehicle's invincibility from
// the button to the explosion, which the strike hands back as it found it.
#include "support_fixture.h"

#include "kestrel/settings.h"
#include "player/support/ZhanDouji.h"
#include "player/support/ZhanDouji_DaoDan.h"
#include "player/support/ZhanDouji_DaoDan_Explode.h"
#include "player/vehicle/MainCar.h"

#include <map>

using namespace kestrel;

namespace {
// Adds a real vehicle to the fake battle, so that the tests can follow its invincibility through
// the link as the strike changes it.
class StrikeTest : public SupportFixture {
protected:
    // The player's vehicle on the battle layer, its invincibility behind the link.
    MainCar* addVehicle(int health = 1000) {
        // The create call takes no health, so the values go into the settings before the vehicle
        // is built.
        settings().setInt("nowBlood", health);
        settings().setInt("blood", health);
        // Only a weak reference is kept: the battle layer owns the vehicle, and removing it from
        // there destroys it, which the last test relies on.
        vehicle = MainCar::create();
        battle->car = vehicle.get();
        return vehicle.get();
    }
    // What the bomb button does: the fighter first, then the vehicle's cover.
    void useBomb() {
        // The order matters: the fighter is created while the vehicle still has its earlier state.
        // The other way round, the strike would meet a vehicle already covered and could not tell
        // that cover from an earlier one.
        ZhanDouji::create("npc20_0.png", link);
        battle->setVehicleInvincible(true);
    }
    Weak<MainCar> vehicle;
};

// Frames after the bomb button at which each step of the strike happens.
constexpr int kDropFrame = 29;               // the fighter's x first above 0: -200 + 7 * 29
// The limit is strict: after 135 steps the bomb is at exactly 180 and still glides, after 136 it
// is at 178. That makes frame 165.
constexpr int kLandFrame = 29 + 136;         // the bomb's y first below 180: 450 - 2 * 136
// At 60 frames a second the fire takes 21 frames and the fuse 24, so the explosion comes at frame
// 210.
constexpr int kBlastFrame = kLandFrame + 45; // 0.35 s of fire, 0.4 s of fuse
constexpr int kReadyFrame = kBlastFrame + 50;
// After 200 frames the fighter is at exactly 1200 and stays; at 201 it is at 1207 and goes, 9
// frames before the explosion.
constexpr int kFighterGoneFrame = 201; // x first above 1200
} // namespace

TEST_F(StrikeTest, FighterBombAndExplosionKeepTheirTimeline) {
    // The fake battle records absolute tick counts, so the expected frames are added to this
    // starting point.
    const std::uint64_t start = now();
    Ptr<ZhanDouji> fighter = ZhanDouji::create("npc20_0.png", link);
    EXPECT_EQ(fighter->getParent(), battleLayer.get());
    EXPECT_EQ(fighter->zOrder(), 999);
    EXPECT_EQ(fighter->getPosition(), Vec2(-200, 450));
    EXPECT_FLOAT_EQ(fighter->getScale(), 0.8f);
    EXPECT_EQ(fighter->getPictureName(), "npc20_0.png");
    Weak<ZhanDouji> flying = fighter.get();
    // Leaves the battle layer as the fighter's owner, so the weak reference empties in the frame
    // the fighter is removed.
    fighter.reset();

    std::map<std::string, int> firstSeen;
    std::map<std::string, Vec2> seenAt;
    int fighterGone = 0, bombGone = 0, blastGone = 0;
    // Counting starts at 1 so that f equals the frames since launch and 0 can mean "not seen yet"
    // in the variables above. The 300 frames reach past the last event, at 260.
    for (int f = 1; f <= 300; ++f) {
        tick();
        for (const char* cls : {"ZhanDouji_DaoDan", "ZhanDouji_DaoDan_Explode"})
            if (Node* n = childOf(cls); n && !firstSeen.count(cls)) {
                firstSeen[cls] = f;
                seenAt[cls] = n->getPosition();
            }
        // Looked up again in each frame, because the bomb does not exist before the drop and is
        // destroyed at the explosion; a kept pointer would dangle.
        auto* bomb = static_cast<ZhanDouji_DaoDan*>(childOf("ZhanDouji_DaoDan"));
        if (bomb && bomb->hasLanded() && !firstSeen.count("landed")) {
            firstSeen["landed"] = f;
            seenAt["landed"] = bomb->getPosition();
            EXPECT_EQ(bomb->getPictureName(), "zhandoujidaodan/ZhanDouji_DaoDan2.png");
            ASSERT_EQ(bomb->childCount(), 1u) << "the fire on the stuck bomb";
            EXPECT_EQ(bomb->getChildren()[0]->getPosition(), Vec2(50 * 2.0f / 3, 10 - 20));
        }
        if (!flying && !fighterGone) fighterGone = f;
        if (firstSeen.count("ZhanDouji_DaoDan") && !bomb && !bombGone) bombGone = f;
        if (firstSeen.count("ZhanDouji_DaoDan_Explode") && !childOf("ZhanDouji_DaoDan_Explode") && !blastGone)
            blastGone = f;
    }

    EXPECT_EQ(firstSeen["ZhanDouji_DaoDan"], kDropFrame);
    EXPECT_EQ(seenAt["ZhanDouji_DaoDan"], Vec2(3, 450));
    EXPECT_EQ(firstSeen["landed"], kLandFrame);
    // From the drop at (3, 450) the bomb moves 2 right and 2 down in each of 136 frames, to x 275
    // and y 178. Landing pushes it 6 further right, to 281.
    EXPECT_EQ(seenAt["landed"], Vec2(3 + 2 * 136 + 6, 178));
    EXPECT_EQ(firstSeen["ZhanDouji_DaoDan_Explode"], kBlastFrame);
    EXPECT_EQ(seenAt["ZhanDouji_DaoDan_Explode"], Vec2(281 + 20, 178 - 10));
    EXPECT_EQ(bombGone, kBlastFrame) << "the bomb leaves with its explosion";
    EXPECT_EQ(fighterGone, kFighterGoneFrame);
    // Comparing whole lists checks the count as well as the frame: one strike, and below it one
    // re-arming, in the same frame the explosion disappears.
    EXPECT_EQ(battle->strikes, std::vector<std::uint64_t>{start + kBlastFrame});
    EXPECT_EQ(battle->bombReadyFrames, std::vector<std::uint64_t>{start + kReadyFrame});
    EXPECT_EQ(blastGone, kReadyFrame);
    EXPECT_EQ(played("sound1/sound/daZhaoExplode.ogg"), 1);
}

TEST_F(StrikeTest, TheBombAndTheExplosionLookAndSitAsTheyShould) {
    Ptr<ZhanDouji_DaoDan> bomb = ZhanDouji_DaoDan::create({3, 450}, link, false);
    EXPECT_EQ(bomb->zOrder(), 380);
    EXPECT_FLOAT_EQ(bomb->getScale(), 0.8f);
    EXPECT_EQ(bomb->getPictureName(), "zhandoujidaodan/ZhanDouji_DaoDan1.png");
    tick();
    EXPECT_EQ(bomb->getPosition(), Vec2(5, 448));
    // With the tick before, this makes the 136 steps that bring the bomb below 180.
    tick(135);
    EXPECT_TRUE(bomb->hasLanded());
    EXPECT_EQ(battleLayer->actionCount(), 1u) << "the landing jolts the battle";
    tick();
    ASSERT_EQ(bomb->childCount(), 1u);
    auto* fire = static_cast<Sprite*>(bomb->getChildren()[0].get());
    EXPECT_EQ(fire->getPictureName(), "zhandoujidaodan/ZhanDouji_DaoDanExplode1_1.png");
    tick(11);
    EXPECT_EQ(battleLayer->getPosition(), Vec2(0, 0));
    // Twelve frames after landing the fuse still has time to run. Left in place, the bomb would
    // set off an explosion of its own and spoil the count of one strike below.
    bomb->removeFromParent(); // before its own fuse runs out

    Ptr<ZhanDouji_DaoDan_Explode> blast = ZhanDouji_DaoDan_Explode::create({301, 168}, link, false);
    EXPECT_EQ(blast->zOrder(), 998);
    EXPECT_FLOAT_EQ(blast->getScale(), 1.6f);
    EXPECT_EQ(blast->pivot(), Vec2(0.5f, 0.3f));
    EXPECT_EQ(blast->getPictureName(), "zhandoujidaodan/ZhanDouji_DaoDanExplode2_1.png");
    EXPECT_EQ(battle->strikes.size(), 1u) << "the strike comes with the explosion";
    // The explosion lasts 50 frames, so after 48 it is still on the layer and its own frame
    // counter can be compared.
    tick(48);
    EXPECT_EQ(blast->frames, 48);
    EXPECT_EQ(battleLayer->getPosition(), Vec2(0, 0)) << "0.8 s of shaking are over";
}

TEST_F(StrikeTest, TheVehicleTakesNoDamageFromTheButtonToTheExplosion) {
    MainCar* car = addVehicle(1000);
    useBomb();
    // Stops at frame 209, one short of the explosion, with a bullet after every tick. The single
    // tick after the loop is the explosion.
    for (int f = 1; f < kBlastFrame; ++f) {
        tick();
        car->collisionWithEnemyBullet(10);
    }
    EXPECT_EQ(car->nowBlood, 1000);
    EXPECT_TRUE(car->isWudi);
    tick(); // the explosion
    EXPECT_FALSE(car->isWudi);
    EXPECT_EQ(car->wudiSprite.get(), nullptr) << "the invincibility glow goes with it";
    car->collisionWithEnemyBullet(10);
    // A bullet of 10 costs this vehicle 6 health, which shows that hits count again.
    EXPECT_EQ(car->nowBlood, 994);
}

TEST_F(StrikeTest, TheStrikeHandsInvincibilityBackAsItFoundIt) {
    enum class Victory { none, byTheStrike, duringTheFlight };
    // The vehicle should end up invincible if it was so before the button or if victory came by
    // the time of the explosion; the plain strike has neither.
    struct Case {
        const char* name;
        bool invincibleBefore;
        Victory victory;
        bool invincibleAfter;
    } const cases[] = {
        {"plain strike", false, Victory::none, false},
        {"the strike kills the last enemy", false, Victory::byTheStrike, true},
        {"the gun kills the last enemy meanwhile", false, Victory::duringTheFlight, true},
        {"already invincible", true, Victory::none, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake battle is shared by the cases, so the victory of one must not carry over into
        // the next.
        battle->victory = false;
        MainCar* car = addVehicle(1000);
        // What the victory banner does to the vehicle when the last enemy dies.
        auto win = [&] {
            battle->victory = true;
            car->isWudi = true;
        };
        // Assigned in every round, with nullptr where it is not wanted, because the callback
        // captures this round's local car by reference and must not survive into the next.
        battle->onStrike = c.victory == Victory::byTheStrike ? std::function<void()>(win) : nullptr;
        if (c.invincibleBefore) car->isWudi = true;

        useBomb();
        tick(100);
        if (c.victory == Victory::duringTheFlight) win();
        // The two waits add up to the explosion's frame, 210, with the victory in flight falling
        // at frame 100.
        tick(kBlastFrame - 100);
        ASSERT_EQ(battle->strikes.size(), 1u);
        EXPECT_EQ(car->isWudi, c.invincibleAfter);
        // Runs on to frame 310, past the re-arming at 260, so a later step of the strike that
        // changed the invincibility would show, and nothing of this strike reaches into the next
        // case.
        tick(100);
        EXPECT_EQ(car->isWudi, c.invincibleAfter);
        car->removeFromParent();
        battle->strikes.clear();
    }
}

TEST_F(StrikeTest, TheStrikeEndsSafelyWhenTheVehicleOrTheBattleGoesMidway) {
    Weak<MainCar> car = addVehicle(1000);
    useBomb();
    tick(100);
    car->removeFromParent();
    tick();
    ASSERT_FALSE(car);
    // Together with the 101 frames already run, this goes well past the re-arming, which must
    // happen even though there is no vehicle left to uncover.
    tick(kReadyFrame);
    EXPECT_EQ(battle->strikes.size(), 1u);
    EXPECT_EQ(battle->bombReadyFrames.size(), 1u) << "the bomb button works again";

    // The battle left while the bomb burns on the ground: nothing of the strike runs any more.
    useBomb();
    // Frame 175 lies between the landing at 165 and the explosion at 210, so the fuse is still
    // burning when the layer is removed.
    tick(kLandFrame + 10);
    battleLayer->removeFromParent();
    battleLayer.reset();
    tick(200);
    // Both counts are still those of the first strike; they can be read because the fixture's
    // battle pointer keeps the removed layer alive.
    EXPECT_EQ(battle->strikes.size(), 1u);
    EXPECT_EQ(battle->bombReadyFrames.size(), 1u);
}
