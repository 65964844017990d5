/*
 * Adds a payment to the running battle total and its label, if one exists, and separately to the
 * saved amount, so neither figure overwrites the other.
 */
#include "enemies/EnemyHooks.h"

#include "app/SaveKeys.h"
#include "battle/MainScene.h"
#include "kestrel/settings.h"

#include <string>

using namespace kestrel;

EnemyHooks& EnemyHooks::shared() {
    static EnemyHooks hooks;
    return hooks;
}

void EnemyHooks::defaultAddMoney(MainScene& scene, int amount) {
    scene.money += amount;
    if (auto* label = scene.moneyAtlas.get()) label->setString(std::to_string(scene.money));
    Settings& st = Settings::shared();
    st.setInt(save::kMoney, st.getInt(save::kMoney) + amount);
}
