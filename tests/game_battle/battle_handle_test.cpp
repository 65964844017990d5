// The weak handle through which battle objects reach their battle: it names the battle while it lives
// and reads as the null link afterwards; the game context holds the live one.
#include "app_fixture.h"
#include "fake_battle.h"

#include "app/Global.h"
#include "battle/MainScene.h"
#include "battle/NullBattleLink.h"

using namespace kestrel;

namespace {

using BattleHandleTest = AppFixture;

TEST_F(BattleHandleTest, NamesTheBattleWhileItLivesAndNothingAfterwards) {
    Ptr<FakeBattle> fake = FakeBattle::create();
    fake->stage = 4;
    BattleHandle handle = fake->handle();
    EXPECT_TRUE(handle.live());
    EXPECT_EQ(&handle.link(), static_cast<BattleLink*>(fake.get()));
    EXPECT_EQ(handle.link().stageNumber(), 4);
    EXPECT_EQ(handle.get(), nullptr); // a fake is no battle scene

    BattleHandle copy = handle;
    fake.reset();
    EXPECT_FALSE(handle.live());
    EXPECT_FALSE(copy);
    EXPECT_EQ(&handle.link(), static_cast<BattleLink*>(&NullBattleLink::shared()));
    EXPECT_EQ(copy.link().battleLayer(), nullptr);
    EXPECT_EQ(BattleHandle().link().stageNumber(), 0);
}

TEST_F(BattleHandleTest, TheNullLinkAnswersNothing) {
    BattleLink& none = NullBattleLink::shared();
    EXPECT_TRUE(none.missileList().empty());
    EXPECT_TRUE(none.enemyList().empty());
    EXPECT_TRUE(none.bodyBoxList(0).empty());
    EXPECT_FALSE(none.vehicleView().present);
    EXPECT_EQ(none.nextKillChain(), 1);
}

TEST_F(BattleHandleTest, TheContextHandsOutTheLiveBattleSceneAsItsLink) {
    Global* g = Global::instance();
    EXPECT_EQ(&currentBattle(), static_cast<BattleLink*>(&NullBattleLink::shared()));
    Ptr<MainScene> scene = MainScene::create();
    ASSERT_TRUE(scene);
    EXPECT_EQ(g->mainScene.get(), scene.get());
    EXPECT_EQ(&currentBattle(), static_cast<BattleLink*>(scene.get()));
    EXPECT_EQ(currentBattle().battleLayer(), scene.get());
    EXPECT_EQ(currentBattle().stageNumber(), scene->littlePassIndex);

    // A fake in the context replaces it for everything that asks the context.
    Ptr<FakeBattle> fake = FakeBattle::create();
    g->mainScene = fake.get();
    EXPECT_EQ(&currentBattle(), static_cast<BattleLink*>(fake.get()));
    EXPECT_EQ(g->mainScene.get(), nullptr);
}

} // namespace
