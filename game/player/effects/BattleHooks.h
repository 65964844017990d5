#pragma once
// EffectHooks: the battle operations that the effects and banners start but the battle scene does not
// offer as members yet. The battle fills them in at set-up; an empty hook does nothing. Also the
// look-ups every effect shares: the live battle, its vehicle and its HUD layer.
#include "kestrel/geometry.h"
#include "kestrel/node.h"

#include <functional>

class MainScene;
class MainCar;

struct EffectHooks {
    // Area blast: every enemy whose box meets rect takes the damage (the chain explosion).
    std::function<void(kestrel::Rect rect, int damage)> collisionWithBomb;
    // One event for the stage's mission (1 weak-spot kill, 4 blast kill).
    std::function<void(int kind)> setTaskNum;
    // The HUD's kill counter of a kind shows its new value.
    std::function<void(int kind, int count)> showKillCount;
    // The wave timer addEnemyNext runs every frame again.
    std::function<void()> startWaveTimer;
    // Survival stage: addCar2, addCar and updateWin run every frame.
    std::function<void()> startSurvival;
    // The victory dialog opens over the battle.
    std::function<void()> openWinLayer;

    static EffectHooks& shared();
    // Back to all empty (tests, a battle that is left).
    void clear() { *this = EffectHooks(); }
};

namespace effects {
// The battle of the game context, or null.
MainScene* battle();
// Its vehicle, or null.
MainCar* vehicle();
// Its HUD layer: the scene's uiLayer, else the root scene's child tagged 123456; null without either.
kestrel::Node* hudLayer();
} // namespace effects
