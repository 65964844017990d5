// The HUD behind the battle's link: coins, kill icons, banners and the vehicle reach the HUD through
// the battle scene's link while the battle runs; once it has gone they reach nothing.
#include "hud_fixture.h"

#include "player/effects/KillIcon.h"

namespace {

class HudLink : public HudFixture {
protected:
    BattleLink& link() { return Global::instance()->mainScene.link(); }
};

TEST_F(HudLink, CoinsAndKillIconsLandOnTheHud) {
    settings().setInt(save::kMoney, 100);
    MainScene& s = open(1, 1);
    link().creditCoin(24);
    EXPECT_EQ(settings().getInt(save::kMoney), 124);
    EXPECT_EQ(s.battleHud.moneyAtlas->getString(), "124");
    EXPECT_EQ(s.earnedMoney, 24);

    KillIcon::create(killIcon_fatal);
    KillIcon::create(killIcon_blast);
    frames(62); // fade in 0.5 s, fly 0.5 s
    EXPECT_EQ(s.battleHud.killTypeCounts, (std::array<int, 4>{0, 1, 1, 0}));
    EXPECT_EQ(s.battleHud.killTypeAtlas[1]->getString(), "1");
    EXPECT_EQ(s.battleHud.killTypeAtlas[2]->getString(), "1");
    EXPECT_EQ(s.battleHud.killTypeAtlas[0]->getString(), "0");
    EXPECT_EQ(s.taskCountAtlas->getString(), "4"); // only the weak-spot kill counts in 1-1
}

TEST_F(HudLink, CoinsBeforeTheHudIsBuiltAddToTheSavedMoney) {
    settings().setInt(save::kMoney, 1000);
    settings().setInt(save::kLastPassIndex, 1);
    settings().setInt(save::kLittlePassIndex, 3);
    battle_ = MainScene::create();
    ASSERT_TRUE(battle_);
    link().creditCoin(30);
    EXPECT_EQ(settings().getInt(save::kMoney), 1030);
}

TEST_F(HudLink, BannerEndsStartTheTimersAndTheVictoryRequestIsCounted) {
    MainScene& s = open(1, 3);
    s.waveIndex = 2; // the first wave, the banner, has been shown
    link().waveBannerDone(true);
    EXPECT_TRUE(s.hasTimer("addEnemyNext"));
    link().survivalBannerDone();
    EXPECT_TRUE(s.hasTimer("updateWin"));
    link().victoryBannerDone(nullptr);
    link().victoryBannerDone(nullptr);
    EXPECT_EQ(s.winLayerRequests, 2);
}

TEST_F(HudLink, ALeftBattleLeavesTheContextToTheNextOne) {
    MainScene& first = open(1, 1);
    kestrel::Ptr<MainScene> keep(&first);
    battle_.reset();
    MainScene& second = open(1, 3); // built while the first is still in the root scene
    keep->removeFromParent();
    keep.reset();
    EXPECT_EQ(Global::instance()->mainScene.get(), &second);
    link().victoryBannerDone(nullptr);
    EXPECT_EQ(second.winLayerRequests, 1);
}

TEST_F(HudLink, TheVehicleWarnsTheHudAndAsksForTheReviveOffer) {
    carry(1000, 1000);
    MainScene& s = open(1, 3);
    ASSERT_TRUE(s.reviveLayer);
    EXPECT_FALSE(s.reviveLayer->isVisible());
    EXPECT_EQ(s.reviveLayer->getParent(), s.uiLayer.get());
    EXPECT_EQ(s.reviveLayer->zOrder(), 10003);

    frames(1);
    car().collisionWithEnemyBullet(1500); // straight to the warning, which takes this hit
    EXPECT_TRUE(s.battleHud.lowHealthShown);
    car().collisionWithEnemyBullet(1500); // dead
    frames(5 * 30 + 2);                   // five blasts half a second apart
    EXPECT_EQ(s.reviveRequests, 1);
    EXPECT_TRUE(s.reviveLayer->isVisible());

    car().revive();
    EXPECT_FALSE(s.battleHud.lowHealthShown);
}

} // namespace
