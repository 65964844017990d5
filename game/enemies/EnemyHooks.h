#pragma once
// EnemyHooks: the battle operations an enemy starts that the battle scene does not offer as members
// yet. Each hook starts out with a small stand-in that keeps the battle consistent; the battle
// replaces it with its own operation once it has one.
#include <functional>

class MainScene;

struct EnemyHooks {
    // Money from a landed kill coin: the battle's money total, its HUD counter and the saved "money"
    // key, all at once.
    std::function<void(MainScene& scene, int amount)> addMoney = defaultAddMoney;

    static EnemyHooks& shared();
    // Back to the stand-ins (tests, a battle that is left).
    void restoreDefaults() { *this = EnemyHooks(); }

    // The stand-in: the total and its counter, and the saved key grown by the amount (so money saved
    // before the HUD read it is never lost).
    static void defaultAddMoney(MainScene& scene, int amount);
};
