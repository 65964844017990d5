// The HUD's buttons: pause, health pack, next gun and reload, locking all six (tutorial), the sound
// switch of the pause dialog, and the kill counters.
#include "battle/MainScene.h"

#include "app/Global.h"
#include "app/SaveKeys.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"
#include "player/vehicle/MainCar.h"

#include <string>

using namespace kestrel;

// Turns a finished touch into one HUD action by matching the sender against the buttons; the other
// methods lock those buttons, flip the sound and show kill counts. The health pack count lives in
// the saved settings, and its label mirrors it.
void MainScene::buttonCallback(ui::Widget* sender, ui::TouchEvent event) {
    if (!sender || event != ui::TouchEvent::Ended) return;
    if (sender == battleHud.pauseButton.get()) {
        if (!Stage::shared().isPaused()) openPauseDialog();
    } else if (sender == battleHud.bloodButton.get()) {
        MainCar* car = mainCar.get();
        Settings& st = Settings::shared();
        int packs = st.getInt(save::kBloodNum);
        // All refusals come before the spending, so a dead or fully healed vehicle costs no pack;
        // with 3 packs, a valid use saves and shows 2, then heals.
        if (!car || car->isDead || car->state == mainCar_dead || car->nowBlood >= car->maxBlood || packs < 1)
            return;
        st.setInt(save::kBloodNum, packs - 1);
        if (auto* l = battleHud.bloodNumAtlas.get()) l->setString(std::to_string(packs - 1));
        addBlood(false);
    } else if (sender == battleHud.gunButton.get()) {
        // changeWeapon also sets isReloading, so a switch under way blocks both this button and
        // the reload button.
        if (!gun.isReloading) changeWeapon(0, false);
    } else if (sender == battleHud.reloadButton.get()) {
        if (!gun.isReloading) reload();
    }
}

void MainScene::setAllBTNEnable(bool enable) {
    for (ui::Button* b : {battleHud.pauseButton.get(), battleHud.gunButton.get(), battleHud.bloodButton.get(),
                          battleHud.reloadButton.get()})
        if (b) b->setEnabled(enable);
    for (ui::HoldButton* b : {battleHud.fireButton.get(), battleHud.boomButton.get()})
        if (b) b->setEnabled(enable);
}

void MainScene::setSound() {
    bool on = !soundOn;
    // The saved setting, the global flag and the scene's flag change together; the next toggle
    // starts from the scene's.
    Settings::shared().setBool(save::kSound, on);
    Global::instance()->soundOn = on;
    soundOn = on;
}

void MainScene::showKillCount(int kind, int count) {
    if (kind < 0 || kind >= static_cast<int>(battleHud.killTypeAtlas.size())) return;
    if (auto* l = battleHud.killTypeAtlas[kind].get()) l->setString(std::to_string(count));
}
