// GunScene's purchases: every one is made by the statistics, which check the price against the
// money first, so a second press in the same frame finds the money already spent.
#include "arsenal/GunScene.h"

#include "app/Format.h"
#include "app/SaveKeys.h"
#include "dialogs/InfoLayer.h"
#include "kestrel/audio.h"
#include "kestrel/settings.h"
#include "player/stats/CarStats.h"
#include "player/stats/GunStats.h"
#include "player/stats/Purchases.h"
#include "player/stats/StatTables.h"

using namespace kestrel;

namespace {
// The message for a unit or part that cannot go up now; false when it may.
bool refuse(InfoLayer* info, stats::UnitUpgrade why) {
    // Without an info layer the upgrade is still refused, just without a message.
    if (why == stats::UnitUpgrade::Allowed) return false;
    if (info && why == stats::UnitUpgrade::MaxLevel) info->setMyVisible(1);
    if (info && why == stats::UnitUpgrade::UpgradeOrder) info->setMyVisible(0);
    return true;
}
} // namespace

void GunScene::touchGunProp(int unit) {
    if (unit < 0 || unit > 2 || !stats::hasUnits(selectedGun)) return;
    if (refuse(info.get(), stats::checkUnitUpgrade(selectedGun, unit))) return;
    Audio::shared().playSound(fmt("sound1/sound/selectGun%d.ogg", unit));
    gunPanel.togglePreview(unit);
    if (auto* p = powerLabel.get()) p->setString(std::to_string(getZDL()));
}

void GunScene::getGunProp(int unit) {
    if (unit < 0 || unit > 2 || !stats::hasUnits(selectedGun) || !stats::gunOwned(selectedGun)) return;
    if (refuse(info.get(), stats::checkUnitUpgrade(selectedGun, unit))) return;
    // Buying a unit that is not previewed opens its preview first, so a purchase that then fails,
    // say for lack of money, leaves that preview on screen.
    if (gunPanel.previewUnit() != unit) touchGunProp(unit);
    if (stats::upgradeGunUnit(selectedGun, unit) != stats::BuyResult::Bought) return;
    showGun();
    addMoney();
}

void GunScene::touchCarProp(int part) {
    if (part < 0 || part > 2) return;
    // Only the level cap is tested here; gun units can also be refused for their upgrade order.
    if (stats::partLevel(part) >= stats::kMaxPartLevel) {
        if (InfoLayer* i = info.get()) i->setMyVisible(1);
        return;
    }
    Audio::shared().playSound(fmt("sound1/sound/selectGun%d.ogg", part));
    carPanel.togglePreview(part);
}

void GunScene::getCarProp(int part) {
    if (part < 0 || part > 2) return;
    if (stats::partLevel(part) >= stats::kMaxPartLevel) {
        if (InfoLayer* i = info.get()) i->setMyVisible(1);
        return;
    }
    // The panel is toggled directly and not through touchCarProp, so buying a part does not play
    // the selection sound that buying an unpreviewed gun unit does.
    if (carPanel.previewPart() != part) carPanel.togglePreview(part);
    if (stats::upgradePart(part) != stats::BuyResult::Bought) return;
    carPanel.refresh();
    addMoney();
    setRepairBtn();
}

void GunScene::getBulletNumCallback() {
    if (stats::buyAmmo(selectedGun) != stats::BuyResult::Bought) return;
    getBulletNumCallback1();
}

void GunScene::getBulletNumCallback1() {
    setAddBullet();
    addMoney();
}

void GunScene::buyGun() {
    if (leaving_) return;
    // kPrizeGunIndex counts from 0 and selectedGun from 1, hence the added 1. The prize gun never
    // reaches stats::buyGun here: unowned it leads to the wheel, owned the press does nothing.
    if (selectedGun == kPrizeGunIndex + 1) {
        if (!stats::gunOwned(selectedGun)) openPrizeWheel();
        return;
    }
    if (stats::buyGun(selectedGun) != stats::BuyResult::Bought) return;
    // Saved under the same key as in zhuangbei1, so the gun just bought replaces the one chosen
    // there.
    Settings::shared().setInt(save::kSelectGunIndex, selectedGun);
    list.refresh();
    showGun();
    addMoney();
}

void GunScene::repair() {
    // A refused repair returns before the money and the button are refreshed, as it has nothing
    // new to show.
    if (stats::repair() != stats::BuyResult::Bought) return;
    addMoney();
    setRepairBtn();
}
