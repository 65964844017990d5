/*
 * Fills the result widgets of whichever dialog is passed in and keeps weak handles to them, so
 * absent widgets are simply skipped. fill() comes first, since it finds the health widgets and
 * sets the two health values that refill() and showHealth() work on. The award icon is separate:
 * addAwardItem() creates it, and addAwardBadge() then hangs a badge on it.
 */
#include "dialogs/ResultPanel.h"

#include "app/Format.h"
#include "app/Global.h"
#include "app/Pictures.h"
#include "app/SaveKeys.h"
#include "app/SavedMoney.h"
#include "battle/MainScene.h"
#include "dialogs/DialogKit.h"
#include "kestrel/actions.h"
#include "kestrel/settings.h"

#include <algorithm>

using namespace kestrel;

std::string ResultPanel::twoDigits(int n) { return fmt(n > 9 ? "%d" : "0%d", n); }

void ResultPanel::fill(Node& dialog, const MainScene& battle, int spinsEarned, int now, int max) {
    for (int i = 0; i < 5; ++i)
        numAtlas[i] = dialog::find<ui::DigitLabel>(dialog, "numAtlas" + std::to_string(i));
    // Time is counted at 60 frames a second: 7530 frames give 7530 / 3600 = 2 minutes and 330 / 60
    // = 5 seconds, shown as "02" and "05". A negative count shows as zero.
    const int frames = std::max(0, battle.battleFrames);
    // The order here matches the widget numbers, numAtlas0 to numAtlas4.
    const std::array<std::string, 5> shown = {std::to_string(battle.earnedMoney), std::to_string(spinsEarned),
                                              std::to_string(battle.killCount), twoDigits(frames / 3600),
                                              twoDigits((frames % 3600) / 60)};
    for (int i = 0; i < 5; ++i)
        if (auto* l = numAtlas[i].get()) l->setString(shown[i]);

    carBloodBar = dialog::find<ui::ProgressBar>(dialog, "carBloodBar");
    maxBloodAtlas = dialog::find<ui::DigitLabel>(dialog, "maxBloodAtlas");
    nowBloodAtlas = dialog::find<ui::DigitLabel>(dialog, "nowBloodAtlas");
    refillBtn = dialog::find<ui::Button>(dialog, "refillBtn");
    refillTanhao = dialog::find<ui::Widget>(dialog, "refillTanhao");
    if (auto* badge = refillTanhao.get()) Global::instance()->runRotationAction(badge, 0.2f, 0.5f, 15);
    // Both values must be set before showHealth(), which derives the bar and the badge from them.
    maxBlood = max;
    nowBlood = std::max(0, now);
    if (auto* l = maxBloodAtlas.get()) l->setString(std::to_string(maxBlood));
    showHealth();
}

void ResultPanel::showHealth() {
    if (auto* l = nowBloodAtlas.get()) l->setString(std::to_string(nowBlood));
    if (auto* bar = carBloodBar.get()) bar->setPercent(MainScene::healthPercent(nowBlood, maxBlood));
    if (auto* badge = refillTanhao.get()) badge->setVisible(nowBlood != maxBlood);
}

bool ResultPanel::refill(MainScene& battle) {
    // Both conditions are checked before any money moves, so a refused refill changes nothing.
    if (nowBlood >= maxBlood || savedMoney() < kRefillPrice) return false;
    battle.addMoney(-kRefillPrice);
    // The price is the same when the maximum cuts the gain short: 450 of 500 becomes min(500, 650)
    // = 500, so 300 money buys 50 health.
    nowBlood = std::min(maxBlood, nowBlood + kRefillHealth);
    // This replaces the health the defeat dialog stored: with a maximum of 800 it wrote 500, and
    // one refill makes that 700.
    Settings::shared().setInt(save::kNowBlood, nowBlood);
    showHealth();
    return true;
}

void ResultPanel::addAwardItem(Node& dialog, std::function<void()> onPress) {
    Ptr<Sprite> look = pictures::sprite("select/selectPass_aword_1.png");
    look->perform(
        actions::playFlipbook(pictures::frames("select/selectPass_aword_%d.png", 1, 11, 0.15f, -1)));
    // The wrapper allows an empty onPress; the icon then does nothing when pressed.
    Ptr<ui::MenuItem> item = ui::MenuItem::create(look, nullptr, [press = std::move(onPress)](ui::MenuItem*) {
        if (press) press();
    });
    item->setName("awardItem");
    item->setPosition(560, 72);
    Ptr<ui::Menu> menu = ui::Menu::create();
    menu->setPosition(0, 0);
    menu->addChild(item);
    // Inside the layout, so the dialog's touch mask covers it like every other control.
    Node* parent = dialog::find<ui::Widget>(dialog, "Root");
    (parent ? parent : &dialog)->addChild(menu);
    awardItem = item;
}

void ResultPanel::addAwardBadge() {
    Global* g = Global::instance();
    ui::MenuItem* item = awardItem.get();
    // Needs the icon from addAwardItem(); without it no badge is made.
    if (!item || g->guiding1 || g->guiding2 || g->guiding3) return;
    Sprite* badge = g->returnSprite("tanhao.png", item, Vec2(-36, 26), 99999, false);
    if (!badge) return;
    badge->setName("awardBadge");
    g->runRotationAction(badge, 0.2f, 0.5f, 15);
    Settings& st = Settings::shared();
    bool shown = true;
    if (st.getInt(save::kAwardNum) == 0) shown = false;
    // The later test wins: with an award count of 0 the badge still shows once kShaluzhi reaches
    // 100 while the kGunCanUse entry 8 is unset.
    if (st.getInt(save::kShaluzhi) > 99 && !st.getBool(save::key(save::kGunCanUse, 8))) shown = true;
    badge->setVisible(shown);
    awardBadge = badge;
}
