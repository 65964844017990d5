// The HUD's seams: coins, kill icons, banners and the vehicle reach the HUD through the shared hooks
// while the battle runs, and the hooks are taken back when it is left.
#include "hud_fixture.h"

#include "player/effects/KillIcon.h"

namespace {

// Drives the battle through the functions it puts into the shared EffectHooks and EnemyHooks, and
// checks what arrives in its counters, labels, timers and settings. The hooks outlive a single
// battle, so the order of opening and leaving matters: a battle that goes must take its own
// functions back but leave those of a newer battle in place. The last two tests follow the revive
// offer, from the damaged vehicle to the dialog and without one.
class Hooks : public HudFixture {};

TEST_F(Hooks, CoinsAndKillIconsLandOnTheHud) {
    settings().setInt(save::kMoney, 100);
    MainScene& s = open(1, 1);
    EnemyHooks::shared().addMoney(s, 24);
    EXPECT_EQ(settings().getInt(save::kMoney), 124);
    EXPECT_EQ(s.moneyAtlas->getString(), "124");

    KillIcon::create(killIcon_fatal);
    KillIcon::create(killIcon_blast);
    frames(62); // fade in 0.5 s, fly 0.5 s
    // The index is the kind of kill: the fatal icon raises entry 1 and the blast icon entry 2.
    EXPECT_EQ(s.killTypeCounts, (std::array<int, 4>{0, 1, 1, 0}));
    EXPECT_EQ(s.killTypeAtlas[1]->getString(), "1");
    EXPECT_EQ(s.killTypeAtlas[2]->getString(), "1");
    EXPECT_EQ(s.killTypeAtlas[0]->getString(), "0");
    EXPECT_EQ(s.taskCountAtlas->getString(), "4"); // only the weak-spot kill counts in 1-1
}

TEST_F(Hooks, CoinsBeforeTheHudIsBuiltAddToTheSavedMoney) {
    settings().setInt(save::kMoney, 1000);
    settings().setInt(save::kLastPassIndex, 1);
    settings().setInt(save::kLittlePassIndex, 3);
    // The scene is created by hand because open() would also call initUILayer(). With no money
    // label to update, the hook still has to reach the saved amount.
    battle_ = MainScene::create();
    ASSERT_TRUE(battle_);
    EnemyHooks::shared().addMoney(*battle_, 30);
    EXPECT_EQ(settings().getInt(save::kMoney), 1030);
}

TEST_F(Hooks, BannerEndsStartTheTimersAndTheVictoryRequestIsCounted) {
    MainScene& s = open(1, 3);
    EffectHooks& h = EffectHooks::shared();
    // The calls below need these hooks filled, so the test stops here if one is empty.
    ASSERT_TRUE(h.startWaveTimer && h.startSurvival && h.openWinLayer && h.setTaskNum && h.showKillCount);
    h.startWaveTimer();
    EXPECT_TRUE(s.isScheduled("addEnemyNext"));
    h.startSurvival();
    EXPECT_TRUE(s.isScheduled("updateWin"));
    h.openWinLayer();
    h.openWinLayer();
    EXPECT_EQ(s.winLayerRequests, 2);
}

TEST_F(Hooks, LeavingTheBattleTakesEveryHookBack) {
    MainScene& s = open(1, 1);
    // Shows that the hook was filled while the battle ran, so finding it empty after leave() means
    // something.
    ASSERT_TRUE(EffectHooks::shared().setTaskNum);
    EXPECT_EQ(s.taskKind, 1);
    leave();
    EffectHooks& h = EffectHooks::shared();
    EXPECT_FALSE(h.setTaskNum || h.showKillCount || h.startWaveTimer || h.startSurvival || h.openWinLayer ||
                 h.collisionWithBomb);
    // The money hook is not emptied but goes back to a default. target() returns null unless the
    // hook holds exactly a plain function of this signature, so a lambda left by the battle would
    // fail here.
    auto* stand_in = EnemyHooks::shared().addMoney.target<void (*)(MainScene&, int)>();
    ASSERT_TRUE(stand_in);
    EXPECT_EQ(*stand_in, &EnemyHooks::defaultAddMoney);
}

TEST_F(Hooks, ALeftBattleDoesNotTakeTheHooksOfTheNextOne) {
    MainScene& first = open(1, 1);
    // Keeps the first battle alive past battle_.reset(), so that it goes only after the second has
    // filled the hooks.
    kestrel::Ptr<MainScene> keep(&first);
    battle_.reset();
    MainScene& second = open(1, 3); // built while the first is still in the root scene
    keep->removeFromParent();
    keep.reset();
    // Had the first battle cleared the hooks regardless of whose they were, this one would be
    // empty now.
    ASSERT_TRUE(EffectHooks::shared().openWinLayer);
    EffectHooks::shared().openWinLayer();
    EXPECT_EQ(second.winLayerRequests, 1);
}

TEST_F(Hooks, TheVehicleWarnsTheHudAndAsksForTheReviveOffer) {
    int shown = 0;
    kestrel::Node* shownDialog = nullptr;
    // Set before open(), because the dialog is made while the battle is being built: reviveLayer
    // already exists right after it.
    MainScene::setReviveOffer({[](MainScene&) { return kestrel::Node::create(); },
                               [&](kestrel::Node& dialog) {
                                   ++shown;
                                   shownDialog = &dialog;
                               }});
    carry(1000, 1000);
    MainScene& s = open(1, 3);
    ASSERT_TRUE(s.reviveLayer);
    EXPECT_FALSE(s.reviveLayer->isVisible());
    EXPECT_EQ(s.reviveLayer->getParent(), s.uiLayer.get());
    EXPECT_EQ(s.reviveLayer->getLocalZOrder(), 10003);

    frames(1);
    car().collisionWithEnemyBullet(1500); // straight to the warning, which takes this hit
    EXPECT_TRUE(s.lowHealthShown);
    car().collisionWithEnemyBullet(1500); // dead
    frames(5 * 30 + 2);                   // five blasts half a second apart
    EXPECT_EQ(s.reviveRequests, 1);
    EXPECT_EQ(shown, 1);
    // The node handed over for showing must be the one kept in the HUD layer, not a second dialog.
    EXPECT_EQ(shownDialog, s.reviveLayer.get());

    car().revive();
    EXPECT_FALSE(s.lowHealthShown);
}

// The slot is still filled with a node, so code using reviveLayer finds one. The request is
// counted, but nothing becomes visible.
TEST_F(Hooks, WithoutADefeatDialogTheReviveSlotIsAHiddenPlaceholder) {
    carry(1, 1000);
    MainScene& s = open(1, 3);
    ASSERT_TRUE(s.reviveLayer);
    EXPECT_FALSE(s.reviveLayer->isVisible());
    s.showReviveOffer();
    EXPECT_EQ(s.reviveRequests, 1);
    EXPECT_FALSE(s.reviveLayer->isVisible());
}

} // namespace
