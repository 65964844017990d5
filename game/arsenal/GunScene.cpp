/*
 * Assembles the screen and keeps its labels and buttons in step with the selected gun. build runs
 * in a fixed order: enter sets the flags and the health that later steps read, the layout is
 * loaded, wireLayout finds widgets in it, then come the controls and the badges that hang on them.
 * Touches on layout and big buttons go to buttonCallback, those in the list and panels to handlers
 * that pass on the sender's tag. selectedGun is a gun number, one above the list's index, and
 * showGun redraws what depends on it.
 */
#include "arsenal/GunScene.h"

#include "app/Format.h"
#include "app/Global.h"
#include "app/MyData.h"
#include "app/Pictures.h"
#include "app/SaveKeys.h"
#include "arsenal/BigButton.h"
#include "dialogs/DialogKit.h"
#include "dialogs/InfoLayer.h"
#include "kestrel/armature_library.h"
#include "kestrel/audio.h"
#include "kestrel/particles.h"
#include "kestrel/settings.h"
#include "player/stats/CarStats.h"
#include "player/stats/GunStats.h"
#include "player/stats/Purchases.h"
#include "player/stats/StatTables.h"
#include "screens/ScreenKit.h"

using namespace kestrel;

namespace {
constexpr const char* kVehicleRig = "VDRX_Player_MainCar_Animation";
constexpr Vec2 kBigButtonAt{667, 39};
constexpr Vec2 kBadgeOffset{-58, 15};
} // namespace

GunScene::GunScene() = default;

Ptr<GunScene> GunScene::create() {
    Ptr<GunScene> s(new GunScene());
    // build is virtual, so it is called on the finished object; from the constructor a subclass's
    // override would not be reached.
    s->build();
    return s;
}

void GunScene::build() {
    enter();
    dialog::loadLayout(*this, kLayout);
    if (Ptr<ParticleSystem> sparks = ParticleSystem::create("huoxing_1.plist")) {
        sparks->setName("sparks");
        sparks->setPosition({400, 140});
        addChild(sparks, 1);
    }
    wireLayout();
    buildControls();
    buildBadges();

    Ptr<InfoLayer> box = InfoLayer::create();
    addChild(box, InfoLayer::kZOrder);
    info = box;

    Settings& st = Settings::shared();
    int shown = st.getInt(save::kSelectGunIndex);
    // The save holds a gun number. A 0, or an unlisted gun such as 2 (index 1), has no row, and
    // gun 1 takes its place; 4 is index 3, row 1, and stays.
    if (GunList::rowOf(shown - 1) < 0) shown = 1;
    selectedGun = shown;
    list.select(shown - 1);
    // The gun growth file is read in before showGun asks stats for the first values.
    loadGrowth(true);
    showGun();
    carPanel.setVisible(false);
    setRepairBtn();
    addMoney();

    // Whatever is equipped, the screen opens on the prize gun at the list's bottom.
    if (ui::ScrollView* v = list.view()) v->jumpToBottom();
    touchGun(kPrizeGunIndex);
    addTimer(
        [this](float) {
            gunPanel.step();
            carPanel.step();
        },
        "bars");
    // The gift box opens its lid now and then: frames 1..3 then the still one, every 1.5 s.
    addTimer(
        [this, frame = 0](float) mutable {
            // The counter runs 0 to 89. Counts 9, 18, 27 and 36 give pictures 1, 2, 3 and 0; later
            // multiples of 9 are past 36, so the still picture stays until the count comes round,
            // 90 frames being 1.5 s at 60 a second.
            frame = (frame + 1) % 90;
            if (frame % 9 != 0 || frame > 36) return;
            if (ui::Button* award = awardBtn.get())
                award->setNormalPicture(fmt("gun/gunLibao2_%d.png", (frame / 9) % 4));
        },
        "giftBox");
}

void GunScene::enter() {
    Global* g = Global::instance();
    g->gunScene = this;
    g->inBattle = false;
    screens::startMenuMusicIfPending();
    std::string base = kVehicleRig;
    ArmatureLibrary::shared().addEntry(base + "0.png", base + "0.plist", base + ".ExportJson");
    keys_ = KeyListener::create();
    keys_->onKeyReleased = [this](Key k) {
        if (k == Key::Back) onBackKey();
    };
    InputDispatcher::shared().addKeyListener(keys_, this);
    // Read once here: list.build and buildBadges take it later, so a tutorial flag that changes
    // afterwards does not bring the badges out.
    badgesOn = !g->guiding1 && !g->guiding2 && !g->guiding3;

    // The maximum follows the parts; a saved health above it (an older save) is no damage to repair.
    Settings& st = Settings::shared();
    const int blood = stats::storeMaxHealth();
    // With a maximum of 500, a saved 620 becomes 500 and a saved 300 is left alone. setRepairBtn
    // tests for inequality, so a surplus left in the save would enable the repair button.
    if (st.getInt(save::kNowBlood) > blood) st.setInt(save::kNowBlood, blood);
}

void GunScene::wireLayout() {
    auto handler = [this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); };
    auto button = [&](const char* name) {
        ui::Button* b = dialog::find<ui::Button>(*this, name);
        dialog::wire(b, handler);
        return Weak<ui::Button>(b);
    };
    backBtn = button("backBtn");
    gunTab = button("gunTab");
    carTab = button("carTab");
    awardBtn = button("awardBtn");
    listUpBtn = button("listUpBtn");
    listDownBtn = button("listDownBtn");
    ammoBtn = button("ammoBtn");
    moneyLabel = dialog::find<ui::DigitLabel>(*this, "money");
    powerLabel = dialog::find<ui::DigitLabel>(*this, "power");
    reserveLabel = dialog::find<ui::DigitLabel>(*this, "reserve");
    ammoGroup = dialog::find<ui::Widget>(*this, "ammoGroup");
    Ptr<Sprite> name = Sprite::create();
    name->setName("gunName");
    name->setPosition({250, 458});
    addChild(name, 3);
    gunName = name;
    Ptr<Sprite> tag = Sprite::create();
    tag->setName("gunTag");
    tag->setVisible(false);
    addChild(tag, 4);
    gunTag = tag;
}

void GunScene::buildControls() {
    auto handler = [this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); };
    auto big = [&](const char* name, const char* plate, const char* caption, bool sparkles, Vec2 at) {
        Ptr<ui::Button> b = arsenal::addBTN(plate, at, caption, sparkles);
        b->setName(name);
        b->setTouchHandler(handler);
        addChild(b, 5);
        return Weak<ui::Button>(b.get());
    };
    // All four stand on the same spot, so at most one may be visible at a time: showGun settles
    // upgrade and buy, and the other two start hidden.
    upgradeBtn = big("upgradeBtn", "newBtnBg1.png", "newBtnName1.png", false, kBigButtonAt);
    buyBtn = big("buyBtn", "newBtnBg2.png", "newBtnName2.png", true, kBigButtonAt);
    doneBtn = big("doneBtn", "newBtnBg1.png", "newBtnName5.png", false, kBigButtonAt);
    repairBtn = big("repairBtn", "newBtnBg1.png", "newBtnName4.png", false, kBigButtonAt);
    doneBtn->setVisible(false);
    repairBtn->setVisible(false);

    list.build(
        *this,
        [this](ui::Widget* s, ui::TouchEvent e) {
            if (e == ui::TouchEvent::Ended && s) touchGun(s->getTag());
        },
        [this](ui::Widget* s, ui::TouchEvent e) {
            if (e == ui::TouchEvent::Began) Audio::shared().playSound("sound1/sound/menu.ogg");
            if (e == ui::TouchEvent::Ended && s) zhuangbei1(s->getTag());
        },
        badgesOn);
    gunPanel.build(
        *this,
        [this](ui::Widget* s, ui::TouchEvent e) {
            if (e == ui::TouchEvent::Ended && s) touchGunProp(s->getTag());
        },
        [this](ui::Widget* s, ui::TouchEvent e) {
            if (e == ui::TouchEvent::Began) Audio::shared().playSound("sound1/sound/menu.ogg");
            if (e == ui::TouchEvent::Ended && s) getGunProp(s->getTag());
        });
    carPanel.build(
        *this,
        [this](ui::Widget* s, ui::TouchEvent e) {
            if (e == ui::TouchEvent::Ended && s) touchCarProp(s->getTag());
        },
        [this](ui::Widget* s, ui::TouchEvent e) {
            if (e == ui::TouchEvent::Began) Audio::shared().playSound("sound1/sound/menu.ogg");
            if (e == ui::TouchEvent::Ended && s) getCarProp(s->getTag());
        });
}

void GunScene::buildBadges() {
    Global* g = Global::instance();
    auto badge = [&](Node* parent, Vec2 at, const char* name) {
        auto b = pictures::sprite("tanhao.png");
        b->setName(name);
        b->setPosition(at);
        if (parent) parent->addChild(b, 99999);
        g->runRotationAction(b.get(), 0.2f, 0.5f, 15);
        return Weak<Sprite>(b.get());
    };
    // A child of the button, so it hides along with it; the tab badges are children of the screen
    // and are placed from the tab's position.
    repairBadge = badge(repairBtn.get(), {13, 70}, "repairBadge");
    if (ui::Button* tab = carTab.get()) {
        const Vec2 p = tab->getPosition();
        carTabBadge = badge(this, {p.x + kBadgeOffset.x, p.y + kBadgeOffset.y}, "carTabBadge");
    }
    // The two badges above follow the vehicle's health through setRepairBtn and exist in the
    // tutorial too; the ones below do not.
    if (!badgesOn) return;
    if (ui::Button* tab = gunTab.get()) {
        const Vec2 p = tab->getPosition();
        gunTabBadge = badge(this, {p.x + kBadgeOffset.x, p.y + kBadgeOffset.y}, "gunTabBadge");
        // The screen starts on the gun panel, so its own tab needs no mark yet.
        if (gunTabBadge) gunTabBadge->setVisible(false);
    }
    if (ui::Button* award = awardBtn.get()) {
        const Vec2 p = award->getPosition();
        awardBadge = badge(this, {p.x - 52, p.y + 33}, "awardBadge");
        Settings& st = Settings::shared();
        // A kShaluzhi of 100 shows the badge while the prize gun is not owned, 99 does not; a
        // nonzero kAwardNum shows it in either case.
        if (awardBadge)
            awardBadge->setVisible(st.getInt(save::kAwardNum) != 0 ||
                                   (st.getInt(save::kShaluzhi) > 99 && !stats::gunOwned(kPrizeGunIndex + 1)));
    }
}

void GunScene::loadGrowth(bool gunPanel) {
    MyData::sharedMyData()->parse(gunPanel ? stats::kGunGrowthFile : stats::kCarGrowthFile);
    ++growthLoads;
}

void GunScene::addMoney() {
    if (auto* m = moneyLabel.get()) m->setString(std::to_string(stats::money()));
}

int GunScene::getZDL() const { return stats::combatPower(selectedGun, gunPanel.previewUnit()); }

void GunScene::setBulletNum() {
    if (auto* r = reserveLabel.get())
        r->setString(
            std::to_string(Settings::shared().getInt(save::key(save::kLastBulletNum, selectedGun - 1))));
}

void GunScene::setAddBullet() {
    const bool owned = stats::gunOwned(selectedGun);
    if (Node* g = ammoGroup.get()) g->setVisible(gunPanelShown && owned);
    if (ui::Button* b = ammoBtn.get()) b->setVisible(stats::ammoOffered(selectedGun));
    setBulletNum();
}

void GunScene::showGun() {
    const int g = selectedGun;
    gunLevel = stats::gunLevel(g);
    // Goes before getZDL: it clears the preview, and the power would otherwise still be asked for
    // with the unit previewed on the gun shown before.
    gunPanel.show(g);
    if (auto* p = powerLabel.get()) p->setString(std::to_string(getZDL()));
    const bool owned = stats::gunOwned(g);
    const bool upgradeView = gunPanel.upgradeViewVisible();
    // Ownership keeps this button and the buy button apart on their shared spot. An unowned gun
    // that is neither for sale nor the prize gun gets neither, and so does an owned gun without
    // units.
    if (ui::Button* b = upgradeBtn.get())
        b->setVisible(gunPanelShown && !upgradeView && owned && stats::hasUnits(g));
    if (ui::Button* b = buyBtn.get())
        b->setVisible(gunPanelShown && !upgradeView && !owned &&
                      (stats::gunForSale(g) || g == kPrizeGunIndex + 1));
    setAddBullet();
    if (Sprite* n = gunName.get()) {
        pictures::show(n, fmt("gun/gunName_%d.png", g));
        n->setVisible(gunPanelShown);
    }
    if (Sprite* t = gunTag.get()) {
        static constexpr Vec2 kTagAt[4] = {{91, 421}, {90, 426}, {92, 420}, {99, 418}};
        // Guns 6 to 9 map to entries 0 to 3, gun 7 giving biaoqian1_0.png at {90, 426}; the range
        // test also keeps the index inside kTagAt.
        const bool tagged = g >= 6 && g <= 9;
        t->setVisible(gunPanelShown && tagged);
        if (tagged) {
            pictures::show(t, fmt("biaoqian%d_0.png", g - 6));
            t->setPosition(kTagAt[g - 6]);
        }
    }
}

void GunScene::setRepairBtn() {
    Settings& st = Settings::shared();
    const bool hurt = st.getInt(save::kNowBlood) != st.getInt(save::kBlood);
    if (ui::Button* b = repairBtn.get()) b->setTouchEnabled(hurt);
    if (Sprite* s = repairBadge.get()) s->setVisible(hurt);
    if (Sprite* s = carTabBadge.get()) s->setVisible(hurt);
}

void GunScene::onBackKey() { leaveFor(ScreenId::LevelSelect); }

void GunScene::leaveFor(ScreenId screen) {
    // A second request during the change of screen does nothing. When goOrSayLater returns false,
    // leaving_ stays false and the next try is let through.
    if (leaving_) return;
    leaving_ = screens::goOrSayLater(screen, info.get());
}
