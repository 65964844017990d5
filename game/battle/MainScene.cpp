#include "battle/MainScene.h"

#include "app/Global.h"

using namespace kestrel;

Ptr<MainScene> MainScene::create() {
    Ptr<MainScene> scene(new MainScene());
    return scene->init() ? scene : nullptr;
}

MainScene::MainScene() = default;

bool MainScene::init() {
    Global::instance()->mainScene = this;
    Global::instance()->inBattle = true;
    return true;
}

BattleResult readBattleResult(MainScene* scene) {
    BattleResult r;
    if (!scene) return r;
    r.battleFrames = scene->battleFrames;
    r.shotsFired = scene->shotsFired;
    r.carsEscaped = scene->carsEscaped;
    return r;
}
