#include "battle/BattleEntry.h"

#include "app/GameApplication.h"
#include "app/Global.h"
#include "battle/BattlePictures.h"
#include "battle/MainScene.h"
#include "enemies/EnemyKinds.h"
#include "kestrel/armature_library.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"
#include "screens/LoadingScene.h"
#include "screens/ScreenFlow.h"
#include "tutorial/HelpMainScene.h"

using namespace kestrel;

namespace {
constexpr int kUiLayerTag = 123456;
} // namespace

const std::vector<BattleAnimationFile>& battleAnimationFiles() {
    static const std::vector<BattleAnimationFile> files = [] {
        std::vector<BattleAnimationFile> f;
        // The enemies' files first, from the registry, then the effects' and the vehicle's.
        for (const EnemyAnimationSheet& e : enemyAnimationSheets(kEnemyKinds))
            f.push_back({e.base, e.sheet});
        f.push_back({"VDRX_Explode_Animation", 0});
        f.push_back({"VDRX_Effect_BulletEffect1_Animation", 0});
        f.push_back({"VDRX_Effect_BulletEffect2_Animation", 0});
        for (int s : {0, 1})
            f.push_back({"VDRX_Player_GunEffect_Animation", s});
        for (int s : {0, 1})
            f.push_back({"VDRX_Bomb_Animation", s});
        f.push_back({"VDRX_Player_MainCar_Animation", 0});
        f.push_back({"VDRX_Bomb_Animation", 2});
        return f;
    }();
    return files;
}

// Start-up loads these sheets; a battle opened before start-up got to them loads what is missing.
void loadBattleSheets() {
    auto& frames = FrameSheets::shared();
    for (const std::string& base : LoadingScene::startUpSheets())
        if (!frames.isLoaded(base + ".plist")) frames.load(base + ".plist");
}

void loadBattleAnimations() {
    loadBattleSheets();
    auto& lib = ArmatureLibrary::shared();
    for (const auto& f : battleAnimationFiles()) {
        std::string n = std::to_string(f.sheet);
        lib.addEntry(f.base + n + ".png", f.base + n + ".plist", f.base + ".ExportJson");
    }
}

void closeBattle() {
    Node* root = myScene;
    if (!root) return;
    std::vector<Ptr<Node>> battles, huds;
    for (const auto& c : root->getChildren()) {
        if (dynamic_cast<MainScene*>(c.get()))
            battles.push_back(c);
        else if (c->getTag() == kUiLayerTag)
            huds.push_back(c);
    }
    for (const auto& n : battles)
        n->removeFromParent();
    for (const auto& n : huds)
        n->removeFromParent();
}

Ptr<MainScene> openBattle() {
    closeBattle();
    loadBattleAnimations();
    Ptr<MainScene> battle;
    if (Global::instance()->guiding1) {
        // A new player's first battle is the guided one, until its guide has been followed to the end.
        Ptr<HelpMainScene> guided = HelpMainScene::create();
        if (!guided) return nullptr;
        guided->initUILayer();
        guided->addGuideNode();
        battle = guided;
    } else {
        battle = MainScene::create();
        if (!battle) return nullptr;
        battle->initUILayer();
    }
    if (myScene) myScene->addChild(battle);
    if (Renderer* r = Stage::shared().getRenderer()) prepareBattlePictures(*r);
    return battle;
}

ScreenMaker battleScreen() {
    ScreenMaker m;
    // The flow's root is myScene, where the battle and its HUD go.
    m.build = [](Node&, const ScreenArgs&) -> Ptr<Node> { return openBattle(); };
    m.leave = [](Node&, Node&) { closeBattle(); };
    return m;
}

bool enterBattle() {
    ScreenFlow* flow = GameApplication::screenFlow();
    if (!flow) return false;
    // The loading screen's battle work, all of it now; no curtain stands over the battle.
    LoadingScene::create(kLoadingBattle)->loadAllNow();
    return flow->show(ScreenId::Battle);
}
