// The wave, survival and victory banners: their timelines frame by frame, mirroring, and what they
// hand back to the battle.
#include "effects_fixture.h"

#include "kestrel/settings.h"
#include "kestrel/ui_widgets.h"
#include "player/effects/StripeBand.h"
#include "player/effects/WarnAwardNode.h"
#include "player/effects/WarnNode.h"
#include "player/effects/WinNode.h"

#include <functional>

namespace effects_test {
namespace {

class Banners : public EffectsTest {
protected:
    // Every picture of the banner (its band's tiles too) has this opacity.
    static bool allAt(Node* node, std::uint8_t opacity) {
        for (const Ptr<Node>& child : node->getChildren()) {
            if (!dynamic_cast<StripeBand*>(child.get()) && child->getOpacity() != opacity) return false;
            if (!allAt(child, opacity)) return false;
        }
        return true;
    }
    static Sprite* pictureAt(Node* banner, Vec2 at) {
        for (const Ptr<Node>& child : banner->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(child.get()); s && s->getPosition() == at) return s;
        return nullptr;
    }
    std::string at(std::uint64_t f) const { return '@' + std::to_string(f); }
};

TEST_F(Banners, WaveBannerTimelineFrameByFrame) {
    battle->addTimer([](float) {}, "addEnemyNext");
    Ptr<WarnNode> warn = WarnNode::create(1);
    ASSERT_TRUE(warn);
    std::uint64_t t0 = frame();
    EXPECT_FALSE(battle->hasTimer("addEnemyNext")); // the wave timer waits for the banner
    EXPECT_EQ(warn->getParent(), battle.get());
    EXPECT_EQ(warn->zOrder(), 10002);
    EXPECT_EQ(warn->getTag(), 123456);
    Sprite* oldCaption = pictureAt(warn, {400, 237});
    Sprite* newCaption = pictureAt(warn, {1100, 237});
    ASSERT_TRUE(oldCaption && newCaption);
    Node* strip = warn->getBand()->upperStrips()[0];

    auto tickTo = [t0](std::uint64_t n) { ticks(static_cast<int>(t0 + n - frame())); };

    // 1 s slide in from the right.
    EXPECT_EQ(warn->getPosition(), Vec2(800, 0));
    tickTo(59);
    EXPECT_GT(warn->getPositionX(), 0);
    tickTo(60);
    EXPECT_EQ(warn->getPosition(), Vec2(0, 0));
    EXPECT_EQ(strip->getPositionX(), 86);
    EXPECT_EQ(warn->getLamp()->getOpacity(), 255);

    // Then the band runs and the lamp blinks: 0.3 s out, 0.3 s in.
    tickTo(61);
    EXPECT_EQ(strip->getPositionX(), 79);
    EXPECT_LT(warn->getLamp()->getOpacity(), 255);
    tickTo(78);
    EXPECT_EQ(warn->getLamp()->getOpacity(), 0);
    tickTo(96);
    EXPECT_EQ(warn->getLamp()->getOpacity(), 255);

    // 1 s after the slide the captions change over in 1 s.
    tickTo(120);
    EXPECT_EQ(newCaption->getPositionX(), 1100);
    tickTo(179);
    EXPECT_GT(newCaption->getPositionX(), 400);
    EXPECT_EQ(newCaption->getOpacity(), 255);
    tickTo(180);
    EXPECT_EQ(newCaption->getPositionX(), 400);
    EXPECT_EQ(oldCaption->getPositionX(), -300);
    // The blinking stops with the lamp lit, and everything fades out over 2 s.
    EXPECT_EQ(warn->getLamp()->getOpacity(), 255);
    tickTo(181);
    EXPECT_LT(newCaption->getOpacity(), 255);
    EXPECT_LT(warn->getLamp()->getOpacity(), 255);
    tickTo(299);
    EXPECT_FALSE(allAt(warn, 0));
    tickTo(300);
    EXPECT_TRUE(allAt(warn, 0));
    EXPECT_FALSE(battle->hasTimer("addEnemyNext"));

    // 3 s after the fade began the waves go on: the timer first, then the next wave.
    tickTo(359);
    EXPECT_TRUE(calls.empty());
    EXPECT_NE(warn->getParent(), nullptr);
    tickTo(360);
    EXPECT_EQ(calls, (std::vector<std::string>{"startWaveTimer" + at(t0 + 360), "addEnemy" + at(t0 + 360)}));
    EXPECT_EQ(warn->getParent(), nullptr);
}

TEST_F(Banners, WaveBannerOfAnotherValueLeavesTheTimerAlone) {
    Ptr<WarnNode> warn = WarnNode::create(0);
    std::uint64_t t0 = frame();
    ticks(360);
    EXPECT_EQ(calls, (std::vector<std::string>{"addEnemy" + at(t0 + 360)}));
}

TEST_F(Banners, WaveBannerZeroesTheTimerOnlyWhileInfantryIsLeft) {
    for (int left : {0, 3}) {
        SCOPED_TRACE(left);
        std::vector<Ptr<ui::DigitLabel>> labels;
        for (int i = 0; i < 2; ++i) {
            labels.push_back(ui::DigitLabel::create("17", "tishi0_1.png", 11, 15));
            battle->battleHud.waveTimerWidgets[i] = labels.back().get();
        }
        battle->waveRemaining = left;
        Ptr<WarnNode> warn = WarnNode::create(1);
        for (auto& l : labels)
            EXPECT_EQ(l->getString(), left ? "00" : "17");
        warn->removeFromParent();
    }
}

TEST_F(Banners, SurvivalBannerFadesInAndOutThenStartsTheVehicleWaves) {
    Ptr<WarnAwardNode> warn = WarnAwardNode::create();
    ASSERT_TRUE(warn);
    std::uint64_t t0 = frame();
    EXPECT_EQ(warn->getParent(), battle.get());
    EXPECT_EQ(warn->getTag(), 123456);
    EXPECT_EQ(warn->getPosition(), Vec2(10000, 0));
    EXPECT_TRUE(allAt(warn, 0));
    auto tickTo = [t0](std::uint64_t n) { ticks(static_cast<int>(t0 + n - frame())); };
    tickTo(5);
    EXPECT_EQ(warn->getPositionX(), 10000);
    tickTo(6);
    EXPECT_EQ(warn->getPosition(), Vec2(0, 0));
    tickTo(125);
    EXPECT_FALSE(allAt(warn, 255));
    tickTo(126);
    EXPECT_TRUE(allAt(warn, 255)); // 2 s fading in
    tickTo(246);
    EXPECT_TRUE(allAt(warn, 255)); // 4 s on screen
    tickTo(247);
    EXPECT_FALSE(allAt(warn, 255));
    tickTo(365);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(allAt(warn, 0));
    tickTo(366);
    EXPECT_TRUE(allAt(warn, 0)); // 2 s fading out, then the survival stage starts
    EXPECT_EQ(calls, (std::vector<std::string>{"startSurvival" + at(t0 + 366)}));
    EXPECT_EQ(warn->getParent(), nullptr);
}

TEST_F(Banners, MirroredBannersEndAtTheRightEdge) {
    struct Case {
        const char* name;
        std::function<Ptr<Node>()> make;
        int entrance; // frames until the banner is in place
    };
    const Case cases[] = {
        {"wave", [] { return Ptr<Node>(WarnNode::create(1)); }, 60},
        {"survival", [] { return Ptr<Node>(WarnAwardNode::create()); }, 6},
        {"victory", [] { return Ptr<Node>(WinNode::create()); }, 6},
    };
    for (bool mirrored : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mirrored ? " mirrored" : ""));
            battle->isMirror = mirrored;
            Ptr<Node> banner = c.make();
            ASSERT_TRUE(banner);
            ticks(c.entrance);
            EXPECT_EQ(banner->getPosition(), Vec2(mirrored ? 800 : 0, 0));
            EXPECT_FLOAT_EQ(banner->getRotationSkewY(), mirrored ? 180 : 0);
            // Inside the battle, which itself is drawn mirrored: a point at x 120 of the banner
            // lies at 680 of the battle, so on screen it is back at 120.
            EXPECT_FLOAT_EQ(banner->toWorld({120, 240}).x, mirrored ? 680 : 120);
            banner->removeFromParent();
        }
    }
}

TEST_F(Banners, VictorySavesAtLeastOneHealthAndMakesTheVehicleInvincible) {
    struct Case {
        int nowBlood, saved;
    };
    for (Case c : {Case{-40, 1}, Case{0, 1}, Case{1, 1}, Case{250, 250}}) {
        SCOPED_TRACE(c.nowBlood);
        Ptr<MainCar> car = addVehicle(300, 300);
        car->nowBlood = c.nowBlood;
        Ptr<WinNode> win = WinNode::create();
        ASSERT_TRUE(win);
        EXPECT_EQ(settings().getInt("nowBlood"), c.saved);
        EXPECT_TRUE(car->isWudi);
        EXPECT_EQ(battle->winNode.get(), win.get());
        // A shot still in flight after the last kill does nothing.
        car->collisionWithEnemyBullet(100);
        EXPECT_EQ(car->nowBlood, c.nowBlood);
        win->removeFromParent();
        car->removeFromParent();
    }
}

TEST_F(Banners, VictoryBannerRatesTheStageThenOpensTheDialog) {
    settings().setInt("passIndex", 1);
    settings().setInt("littlePassIndex", 3); // rated by time: a quick win earns three stars
    battle->battleFrames = 100;
    Ptr<WinNode> win = WinNode::create();
    std::uint64_t t0 = frame();
    EXPECT_TRUE(allAt(win, 0));
    ticks(365);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Global::instance()->starLevel, 0);
    EXPECT_EQ(battle->winNode.get(), win.get());
    ticks(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"openWinLayer" + at(t0 + 366)}));
    EXPECT_EQ(Global::instance()->starLevel, 3);
    EXPECT_EQ(battle->winNode.get(), nullptr);
    EXPECT_EQ(win->getParent(), nullptr);
}

TEST_F(Banners, WithoutABattleThereIsNoBanner) {
    Global::instance()->mainScene.reset();
    EXPECT_FALSE(WarnNode::create(1));
    EXPECT_FALSE(WarnAwardNode::create());
    EXPECT_FALSE(WinNode::create());
}

TEST_F(Banners, VictoryWithoutAVehicleLeavesTheSavedHealthAlone) {
    settings().setInt("nowBlood", 120);
    Ptr<WinNode> win = WinNode::create();
    ASSERT_TRUE(win);
    EXPECT_EQ(settings().getInt("nowBlood"), 120);
}

} // namespace
} // namespace effects_test
