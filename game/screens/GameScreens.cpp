#include "screens/GameScreens.h"

#include "app/Global.h"
#include "arsenal/GunScene.h"
#include "battle/BattleEntry.h"
#include "rewards/AwardScene.h"
#include "screens/FirstScene.h"
#include "screens/LoadingScene.h"
#include "screens/ScreenFactory.h"
#include "screens/SelectScene.h"
#include "screens/StartScene.h"
#include "tutorial/HelpGunScene.h"
#include "tutorial/HelpSelectScene.h"

using namespace kestrel;

namespace {
template <class S> ScreenMaker plain() {
    ScreenMaker m;
    m.build = [](Node&, const ScreenArgs&) -> Ptr<Node> { return S::create(); };
    return m;
}

ScreenMaker loadingScreen() {
    ScreenMaker m;
    m.build = [](Node&, const ScreenArgs& args) -> Ptr<Node> {
        return LoadingScene::create(args.mode == kLoadingBattle ? kLoadingBattle : kLoadingStartUp);
    };
    // Once its work is done the curtain stays over the next screen and removes itself; cut short, it goes.
    m.leave = [](Node&, Node& screen) {
        auto* loading = dynamic_cast<LoadingScene*>(&screen);
        if (!loading || !loading->isOpening()) screen.removeFromParent();
    };
    return m;
}

// The level select with its guide while a first-run step is pending.
ScreenMaker levelSelect() {
    ScreenMaker m;
    m.build = [](Node&, const ScreenArgs&) -> Ptr<Node> {
        if (HelpSelectScene::anyPending()) return HelpSelectScene::create();
        return SelectScene::create();
    };
    return m;
}

// The arsenal with its walk-through on the first visit after the guided battle.
ScreenMaker arsenal() {
    ScreenMaker m;
    m.build = [](Node&, const ScreenArgs&) -> Ptr<Node> {
        if (Global::instance()->guiding2) return HelpGunScene::create();
        return GunScene::create();
    };
    return m;
}
} // namespace

void addGameScreens(ScreenFactory& factory) {
    factory.add(ScreenId::Loading, loadingScreen());
    factory.add(ScreenId::Title, plain<FirstScene>());
    factory.add(ScreenId::Start, plain<StartScene>());
    factory.add(ScreenId::LevelSelect, levelSelect());
    factory.add(ScreenId::Battle, battleScreen());
    factory.add(ScreenId::Arsenal, arsenal());
    factory.add(ScreenId::PrizeWheel, plain<AwardScene>());
}
