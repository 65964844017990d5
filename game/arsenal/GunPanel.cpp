/*
 * Draws one gun at a time: show stores the gun number, clears the preview and has showUnit fill
 * each unit's picture, row and upgrade control from stats. togglePreview lays the next level over
 * a single unit, and closePreview undoes that by running showUnit again, so showUnit must reset
 * everything a preview changes. preview_ holds the previewed unit or -1. The unit group, the prize
 * picture and the upgrade view are separate children of the parent, each with its own visibility.
 */
#include "arsenal/GunPanel.h"

#include "app/Pictures.h"
#include "kestrel/actions.h"
#include "kestrel/particles.h"
#include "player/stats/GunStats.h"
#include "player/stats/StatTables.h"

using namespace kestrel;

namespace {
// Stock, receiver and barrel, magazine: laid so the three pictures read as one gun.
constexpr Vec2 kUnitAt[3] = {{292, 318}, {352, 372}, {178, 362}};
constexpr float kRowY[3] = {140, 104, 68};
constexpr const char* kCaption[3] = {"gun/unitName_L.png", "gun/unitName_C.png", "gun/unitName_R.png"};
Vec2 upgradePlace(int unit) { return {677, 342.0f - 97.0f * static_cast<float>(unit)}; }
} // namespace

void GunPanel::build(Node& parent, Handler pictureHandler, Handler upgradeHandler) {
    Ptr<Node> units = Node::create();
    units->setName("gunUnits");
    parent.addChild(units, 3);
    units_ = units;
    for (int i = 0; i < 3; ++i) {
        Ptr<ui::Button> pic = ui::Button::create();
        pic->setName("unitPic" + std::to_string(i));
        pic->setTag(i);
        pic->setPosition(kUnitAt[i]);
        pic->setTouchHandler(pictureHandler);
        // Unit 1 is drawn over the other two where the pictures overlap.
        units->addChild(pic, i == 1 ? 2 : 1);
        pictures_[i] = pic;
        rows_[i].build(*units, kRowY[i], kCaption[i], "unitRow" + std::to_string(i));
    }
    auto prize = pictures::sprite("allGun/hql.png");
    prize->setName("prizeGun");
    prize->setPosition({285, 350});
    prize->setScale(1.6f);
    prize->setVisible(false);
    if (Ptr<ParticleSystem> fire = ParticleSystem::create("gunFire.plist")) {
        fire->setName("prizeGunFire");
        fire->setPosition({2, 43}); // at the muzzle, which points left
        // The parent's scale of 1.6 carries over to its children; 1 / 1.6 = 0.625 cancels it, so
        // the fire keeps its own size, while its position is in the unscaled picture's
        // coordinates.
        fire->setScale(1 / 1.6f);
        prize->addChild(fire, 1);
    }
    parent.addChild(prize, 3);
    prizePicture_ = prize;

    Ptr<Node> view = Node::create();
    view->setName("upgradeView");
    view->setVisible(false);
    parent.addChild(view, 4);
    upgradeView_ = view;
    for (int i = 0; i < 3; ++i) {
        Ptr<ui::Button> up = ui::Button::create("gun/unitUpBtn.png");
        up->setName("unitUp" + std::to_string(i));
        up->setTag(i);
        up->setPosition(upgradePlace(i));
        up->setTouchHandler(upgradeHandler);
        auto teaser = Sprite::create();
        teaser->setName("teaser");
        teaser->setPosition({70, 42});
        teaser->setScale(0.55f);
        up->addChild(teaser, 1);
        Ptr<ui::DigitLabel> price = ui::DigitLabel::create("0", "mainScene/main_UI_num2.png", 14, 20, '0');
        price->setName("price");
        price->setPosition({182, 30});
        up->addChild(price, 2);
        auto max = pictures::sprite("gun/MAX.png");
        max->setName("max");
        max->setPosition({182, 30});
        up->addChild(max, 2);
        auto caption = pictures::sprite(kCaption[i]);
        caption->setPosition({182, 60});
        up->addChild(caption, 2);
        view->addChild(up, 1);
        upgrades_[i] = up;
    }
}

void GunPanel::show(int gun) {
    gun_ = gun;
    // closePreview is not needed here: the loop below runs showUnit for all three units, the
    // previewed one among them.
    preview_ = -1;
    const bool units = stats::hasUnits(gun);
    // While the unit group is hidden the prize picture stays hidden too, so choosing a gun without
    // units at that time does not bring it out.
    if (Sprite* p = prizePicture_.get()) p->setVisible(!units && (!units_ || units_->isVisible()));
    for (int i = 0; i < 3; ++i) {
        if (ui::Button* pic = pictures_[i].get()) pic->setVisible(units);
        showUnit(i);
    }
}

void GunPanel::showUnit(int unit) {
    const int gun = gun_;
    const bool units = stats::hasUnits(gun);
    const stats::UnitDisplay d = stats::unitDisplay(gun, unit, false);
    rows_[unit].show(d.barPercent, d.valueLabel, units ? d.stepLabel : 0);
    if (ui::Button* pic = pictures_[unit].get()) {
        // A preview's slide may still be running; left alone it would move the picture away again
        // and put the next level's image on it.
        pic->haltActions();
        pic->setPosition(kUnitAt[unit]);
        if (units) pic->setNormalPicture(stats::unitPicture(gun, unit, false));
    }
    ui::Button* up = upgrades_[unit].get();
    if (!up) return;
    // A gun without units counts as not at the maximum, so it shows neither price nor mark, and
    // unitLevel is not asked.
    const bool atMax = units && stats::unitLevel(gun, unit) >= stats::kMaxUnitLevel;
    if (auto* t = dynamic_cast<Sprite*>(up->childNamed("teaser")); t && units)
        pictures::show(t, stats::unitTeaser(gun, unit));
    if (auto* price = dynamic_cast<ui::DigitLabel*>(up->childNamed("price"))) {
        price->setVisible(units && !atMax);
        price->setString(std::to_string(stats::unitUpgradePrice(gun, unit)));
    }
    if (Node* max = up->childNamed("max")) max->setVisible(atMax);
}

void GunPanel::togglePreview(int unit) {
    if (unit < 0 || unit > 2 || !stats::hasUnits(gun_)) return;
    // Taken before closePreview, which sets preview_ to -1. With unit 1 open, a tap on 1 closes it
    // and stops; a tap on 2 closes 1 and opens 2.
    const bool closing = preview_ == unit;
    if (preview_ >= 0) closePreview();
    if (closing) return;
    preview_ = unit;
    const stats::UnitDisplay d = stats::unitDisplay(gun_, unit, true);
    rows_[unit].preview(d.barPercent, d.valueLabel, d.stepLabel);
    if (ui::Button* pic = pictures_[unit].get()) {
        // Out to the side, the next level's picture, and back.
        const std::string next = stats::unitPicture(gun_, unit, true);
        // The picture name is worked out now and copied into the action, which runs 0.2 s later
        // and may find the button gone, hence the weak pointer.
        Weak<ui::Button> weak(pic);
        pic->perform(actions::series({actions::shift(0.2f, {200, 0}), actions::call([weak, next] {
                                          if (ui::Button* b = weak.get()) b->setNormalPicture(next);
                                      }),
                                      actions::glide(0.2f, kUnitAt[unit])}));
    }
}

void GunPanel::closePreview() {
    if (preview_ < 0) return;
    const int unit = preview_;
    preview_ = -1;
    showUnit(unit);
}

void GunPanel::setVisible(bool on) {
    if (Node* u = units_.get()) u->setVisible(on);
    if (Sprite* p = prizePicture_.get()) p->setVisible(on && !stats::hasUnits(gun_));
}

// setVisible does not reach this view, so a caller that hides the panel has to hide this one
// separately.
void GunPanel::setUpgradeViewVisible(bool on) {
    if (Node* v = upgradeView_.get()) v->setVisible(on);
}

bool GunPanel::upgradeViewVisible() const {
    const Node* v = upgradeView_.get();
    return v && v->isVisible();
}

void GunPanel::setEnabled(bool on) {
    for (int i = 0; i < 3; ++i) {
        if (auto* p = pictures_[i].get()) p->setTouchEnabled(on);
        if (auto* u = upgrades_[i].get()) u->setTouchEnabled(on);
    }
}

void GunPanel::step() {
    for (auto& r : rows_)
        r.bar().step();
}
