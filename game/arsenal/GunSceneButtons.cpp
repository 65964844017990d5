// GunScene's controls: which button does what, the panel switches and the ways out.
#include "arsenal/GunScene.h"

#include "app/Global.h"
#include "app/SaveKeys.h"
#include "dialogs/InfoLayer.h"
#include "kestrel/audio.h"
#include "kestrel/settings.h"
#include "player/stats/GunStats.h"
#include "player/stats/Purchases.h"

using namespace kestrel;

// The sound plays when the touch begins and the action runs when it ends, so one press passes
// through here twice. Once leaving_ is set, a press still sounds but starts nothing, so a second
// way out cannot begin during the first.
void GunScene::buttonCallback(ui::Widget* sender, ui::TouchEvent event) {
    if (!sender) return;
    if (event == ui::TouchEvent::Began) {
        const char* sound = "sound1/sound/menu.ogg";
        if (sender == gunTab.get() || sender == carTab.get()) sound = "sound1/sound/menuCar.ogg";
        if (sender == repairBtn.get()) sound = "sound1/sound/menuBlood.ogg";
        if (sender == ammoBtn.get()) sound = "sound1/sound/menuBullet.ogg";
        if (sender == backBtn.get()) sound = "sound1/sound/menuBack.ogg";
        Audio::shared().playSound(sound);
        return;
    }
    if (event != ui::TouchEvent::Ended || leaving_) return;
    if (sender == backBtn.get()) {
        goBack();
    } else if (sender == gunTab.get()) {
        setGunGrowupVisble(true);
    } else if (sender == carTab.get()) {
        setGunGrowupVisble(false);
    } else if (sender == upgradeBtn.get()) {
        setUpgradeView(true);
    } else if (sender == doneBtn.get()) {
        setUpgradeView(false);
    } else if (sender == buyBtn.get()) {
        buyGun();
    } else if (sender == ammoBtn.get()) {
        getBulletNumCallback();
    } else if (sender == repairBtn.get()) {
        repair();
    } else if (sender == awardBtn.get()) {
        openPrizeWheel();
    } else if (sender == listUpBtn.get()) {
        if (ui::ScrollView* v = list.view()) v->scrollToTop(0.2f);
    } else if (sender == listDownBtn.get()) {
        if (ui::ScrollView* v = list.view()) v->scrollToBottom(0.2f);
    }
}

void GunScene::touchGun(int gunIndex) {
    // An index without a row in the list is dropped before it can change selectedGun.
    if (GunList::rowOf(gunIndex) < 0) return;
    Audio::shared().playSound("sound1/sound/selectGun.ogg");
    list.select(gunIndex);
    // The list counts guns from 0, selectedGun and the statistics from 1: index 3 is gun 4.
    selectedGun = gunIndex + 1;
    showGun();
}

// Selects the gun first, then acts on ownership: an owned gun is equipped, and its number saved
// only if equipGun accepts it; the prize gun, while not owned, leads to the wheel; another unowned
// gun is merely selected.
void GunScene::zhuangbei1(int gunIndex) {
    if (leaving_) return;
    touchGun(gunIndex);
    const int gun = gunIndex + 1;
    if (stats::gunOwned(gun)) {
        if (stats::equipGun(gun)) Settings::shared().setInt(save::kSelectGunIndex, gun);
        list.refresh();
    } else if (gunIndex == kPrizeGunIndex) {
        openPrizeWheel();
    }
}

void GunScene::setUpgradeView(bool on) {
    if (!gunPanelShown) return;
    // Opening needs an owned gun that has units. Closing skips this test, so the view can be
    // closed whichever gun is selected.
    if (on && !(stats::gunOwned(selectedGun) && stats::hasUnits(selectedGun))) return;
    if (!on) gunPanel.closePreview();
    gunPanel.setUpgradeViewVisible(on);
    if (ui::ScrollView* v = list.view()) v->setVisible(!on);
    for (ui::Button* b : {listUpBtn.get(), listDownBtn.get()})
        if (b) b->setVisible(!on);
    if (ui::Button* d = doneBtn.get()) d->setVisible(on);
    if (auto* title = dynamic_cast<ui::Image*>(ui::findWidget(this, "panelTitle")))
        title->setPicture(on ? "gun/gun_UI_36.png" : "gun/gun_UI_32.png");
    showGun();
}

void GunScene::setGunGrowupVisble(bool gunPanelWanted) {
    if (gunPanelWanted == gunPanelShown) return;
    gunPanel.closePreview();
    carPanel.closePreview();
    // Must run while gunPanelShown is still true: setUpgradeView returns at once when the gun
    // panel is not shown, so after the assignment below the upgrade view would stay open.
    if (!gunPanelWanted) setUpgradeView(false);
    gunPanelShown = gunPanelWanted;
    loadGrowth(gunPanelWanted);
    setTabs();
    // When switching to the vehicle, setUpgradeView(false) has just shown the list and its arrows
    // again, so they have to be hidden after that call.
    list.view()->setVisible(gunPanelWanted);
    for (ui::Button* b : {listUpBtn.get(), listDownBtn.get()})
        if (b) b->setVisible(gunPanelWanted);
    gunPanel.setVisible(gunPanelWanted);
    carPanel.setVisible(!gunPanelWanted);
    if (!gunPanelWanted) carPanel.refresh();
    if (ui::Button* r = repairBtn.get()) r->setVisible(!gunPanelWanted);
    if (Node* plate = ui::findWidget(this, "powerPlate")) plate->setVisible(gunPanelWanted);
    if (Sprite* b = gunTabBadge.get()) b->setVisible(!gunPanelWanted);
    showGun();
    setRepairBtn();
}

void GunScene::setTabs() {
    if (ui::Button* t = gunTab.get())
        t->setNormalPicture(gunPanelShown ? "gun/UI_gun_28.png" : "gun/UI_gun_288.png");
    if (ui::Button* t = carTab.get())
        t->setNormalPicture(gunPanelShown ? "gun/UI_gun_20.png" : "gun/UI_gun_200.png");
}

void GunScene::openPrizeWheel() {
    if (leaving_) return;
    Global::instance()->awardReturnTo = kAwardReturn;
    leaveFor(ScreenId::PrizeWheel);
}

void GunScene::goBack() {
    Global* g = Global::instance();
    // Leaving the arsenal ends the second guide and starts the third. Both flags change in memory
    // and in the settings, so the step is taken once and a restart does not repeat it.
    if (g->guiding2) {
        Settings& st = Settings::shared();
        g->guiding2 = false;
        st.setBool(save::kIsGuiding2, false);
        g->guiding3 = true;
        st.setBool(save::kIsGuiding3, true);
    }
    leaveFor(ScreenId::LevelSelect);
}

void GunScene::setAllBTNEnable(bool on) {
    for (ui::Button* b :
         {backBtn.get(), gunTab.get(), carTab.get(), upgradeBtn.get(), buyBtn.get(), doneBtn.get(),
          ammoBtn.get(), repairBtn.get(), awardBtn.get(), listUpBtn.get(), listDownBtn.get()})
        if (b) b->setTouchEnabled(on);
    list.setEnabled(on);
    gunPanel.setEnabled(on);
    carPanel.setEnabled(on);
    // The loop has turned the repair button on along with the rest, so setRepairBtn comes last and
    // its decision about that button stands.
    if (on) setRepairBtn();
}
