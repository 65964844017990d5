/*
 * Shows the vehicle's three upgradable parts: a clipped preview, a select and an upgrade button
 * for each part, and two stat rows. build() creates the nodes and ends in refresh(), which redraws
 * everything from the current part levels and is needed again after a level changes.
 * togglePreview() draws one part a level higher without changing its stored level, and
 * closePreview() brings the current levels back. preview_ holds the previewed part or -1, and -1
 * passed to showParts() or showRows() likewise means no preview.
 */
#include "arsenal/CarPanel.h"

#include "app/Format.h"
#include "app/Pictures.h"
#include "kestrel/actions.h"
#include "kestrel/armature.h"

#include "player/stats/CarStats.h"
#include "player/stats/StatTables.h"
#include <algorithm>
#include <cmath>

using namespace kestrel;

namespace {
constexpr Vec2 kVehicleAt{246, 80};
// Offsets from kVehicleAt. kHPoint is indexed by level - 1 and kWPoint by level - 2, so for a
// level 2 picture (k = 0) picturePlace() reads kHPoint[1] but kWPoint[0].
constexpr Vec2 kHPoint[4] = {{-123, 6}, {-123, 6}, {-118, 8}, {-105, 11}};
constexpr Vec2 kWPoint[3] = {{-79, 59}, {-51, 32}, {8, 60}};
constexpr float kWHover = 150;
constexpr const char* kPartCaption[3] = {"gun/partName_H.png", "gun/partName_W.png", "gun/partName_L.png"};
Vec2 plus(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
// Where the vehicle preview shows part picture k (level k + 2) once fitted.
Vec2 picturePlace(int part, int k) {
    if (part == stats::kPartH) return plus(kVehicleAt, kHPoint[k + 1]);
    if (part == stats::kPartW) return plus(kVehicleAt, kWPoint[k]);
    return plus(kVehicleAt, {0, -52});
}
// Parts 0, 1 and 2 sit at heights 342, 245 and 148, from the top down.
Vec2 partPlace(int part) { return {631, 342.0f - 97.0f * static_cast<float>(part)}; }
} // namespace

void CarPanel::build(Node& parent, Handler partHandler, Handler upgradeHandler) {
    Ptr<Node> root = Node::create();
    root->setName("carPanel");
    parent.addChild(root, 3);
    root_ = root;

    // Clipped, so a turret hovering over its place or dropping into it stays inside the preview.
    Ptr<ui::Panel> vehicle = ui::Panel::create({493, 183});
    vehicle->setClippingEnabled(true);
    vehicle->setName("carPreview");
    vehicle->setPosition({39, 260});
    root->addChild(vehicle, 1);
    vehicle_ = vehicle;
    // If the armature cannot be created, the panel is still built, just without the car body.
    if (Ptr<Armature> car = Armature::create("VDRX_Player_MainCar_Animation")) {
        car->setPosition(kVehicleAt);
        car->setScale(1.4f);
        car->movements()->play("run", 1);
        vehicle->addChild(car, 1);
        // The shifts of 1, -2 and 1 add up to zero, so the endless bobbing never moves the car
        // away from its place.
        car->perform(actions::forever(actions::series(
            {actions::shift(0.09f, {0, 1}), actions::shift(0.18f, {0, -2}), actions::shift(0.09f, {0, 1})})));
    }
    // Index k stands for level k + 2, so a part at level 1 has no picture of its own. The W
    // pictures get no position here because showParts() sets it, through the refresh() at the end.
    for (int k = 0; k < 3; ++k) {
        auto h = pictures::sprite(fmt("carGrowup/H_D_%d.png", k + 1));
        h->setPosition(picturePlace(stats::kPartH, k));
        vehicle->addChild(h, 3);
        hPictures_[k] = h;
        auto w = pictures::sprite(fmt("carGrowup/W_D_%d.png", k + 1));
        w->setScale(0.6f);
        vehicle->addChild(w, 4);
        wPictures_[k] = w;
        auto l = pictures::sprite(fmt("carGrowup/L_D_%d.png", k + 1));
        l->setPosition(picturePlace(stats::kPartL, k));
        vehicle->addChild(l, 2);
        lPictures_[k] = l;
    }
    for (int i = 0; i < 3; ++i) {
        Ptr<ui::Button> b = ui::Button::create("gun/newBtn.png");
        b->setName(fmt("partBtn%d", i));
        // The tag is the part number, by which a handler shared by all three buttons can tell
        // which one was touched.
        b->setTag(i);
        b->setPosition(partPlace(i));
        b->setTouchHandler(partHandler);
        auto caption = pictures::sprite(kPartCaption[i]);
        caption->setPosition({75, 42});
        b->addChild(caption, 1);
        root->addChild(b, 2);
        buttons_[i] = b;
        Ptr<ui::Button> up = ui::Button::create("gun/partUpBtn.png");
        up->setName(fmt("partUp%d", i));
        up->setTag(i);
        up->setPosition({partPlace(i).x + 122, partPlace(i).y});
        up->setTouchHandler(upgradeHandler);
        Ptr<ui::DigitLabel> price = ui::DigitLabel::create("0", "mainScene/main_UI_num2.png", 14, 20, '0');
        // refresh() finds this label and the MAX picture by their names, so a renamed child would
        // silently stop updating. The two share one position because only one of them is visible
        // at a time.
        price->setName("price");
        price->setPosition({45, 24});
        price->setScale(0.8f);
        up->addChild(price, 1);
        auto max = pictures::sprite("gun/MAX.png");
        max->setName("max");
        max->setPosition({45, 24});
        max->setScale(0.6f);
        up->addChild(max, 1);
        root->addChild(up, 2);
        upgrades_[i] = up;
    }
    rows_[0].build(*root, 140, "gun/partName_H.png", "healthRow");
    rows_[1].build(*root, 104, "gun/partName_W.png", "firepowerRow");
    // Has to come last: it fills the rows and upgrade buttons built above.
    refresh();
}

// Draws each part at its current level, with previewPart raised by one but not beyond
// kMaxPartLevel. If W is at level 2 and previewed, w becomes 3, so turrets 0 and 1 are drawn
// fitted and turret 2 hovers.
void CarPanel::showParts(int previewPart) {
    auto level = [previewPart](int part) {
        const int l = stats::partLevel(part);
        return part == previewPart ? std::min(l + 1, stats::kMaxPartLevel) : l;
    };
    const int h = level(stats::kPartH), w = level(stats::kPartW), l = level(stats::kPartL);
    for (int k = 0; k < 3; ++k) {
        // H and L pictures replace one another, so at most one of each shows, and at level 1 the
        // index -1 matches none. Turrets add up instead: every one up to the level is fitted.
        if (Sprite* s = hPictures_[k].get()) s->setVisible(h - 2 == k);
        if (Sprite* s = lPictures_[k].get()) s->setVisible(l - 2 == k);
        if (Sprite* s = wPictures_[k].get()) {
            // Turrets not yet fitted hover above their place.
            const bool fitted = k + 2 <= w;
            // A glide left over from an earlier preview would otherwise go on moving the turret
            // away from the position set next.
            s->haltActions();
            s->setPosition(plus(picturePlace(stats::kPartW, k), {0, fitted ? 0 : kWHover}));
            s->setOpacity(fitted ? 255 : 110);
        }
    }
    // A part already at its top level previews as itself, so there is nothing new to fly in.
    if (previewPart < 0 || level(previewPart) == stats::partLevel(previewPart)) return;
    // The previewed part flies into its place at 500 points a second: a turret drops from where it
    // hovered, an armour or track picture comes from the last one's place (the first from the side).
    const int k = level(previewPart) - 2;
    Sprite* s = previewPart == stats::kPartW   ? wPictures_[k].get()
                : previewPart == stats::kPartH ? hPictures_[k].get()
                                               : lPictures_[k].get();
    if (!s) return;
    const Vec2 to = picturePlace(previewPart, k);
    Vec2 from = to;
    if (previewPart == stats::kPartW)
        from.y += kWHover;
    else if (k == 0)
        from.x -= 200;
    else if (previewPart == stats::kPartH)
        from = picturePlace(stats::kPartH, k - 1);
    // A turret's drop of 150 points takes 0.3 seconds; a first picture sliding in over 200 points
    // takes 0.4.
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    if (distance <= 0) return; // tracks of every level sit in one place
    s->haltActions();
    s->setPosition(from);
    s->perform(actions::glide(distance / 500.0f, to));
}

void CarPanel::showRows(int previewPart) {
    const stats::PartDisplay hp = stats::partDisplay(stats::kPartH, previewPart == stats::kPartH);
    const stats::PartDisplay lp = stats::partDisplay(stats::kPartL, previewPart == stats::kPartL);
    const stats::PartDisplay wp = stats::partDisplay(stats::kPartW, previewPart == stats::kPartW);
    // Parts H and L share row 0, so previewing L puts its figures there in place of H's. Row 1
    // belongs to W alone.
    const stats::PartDisplay& health = previewPart == stats::kPartL ? lp : hp;
    if (previewPart == stats::kPartH || previewPart == stats::kPartL)
        rows_[0].preview(health.barPercent, health.value, health.stepLabel);
    else
        rows_[0].show(hp.barPercent, hp.value, hp.stepLabel);
    if (previewPart == stats::kPartW)
        rows_[1].preview(wp.barPercent, wp.value, wp.stepLabel);
    else
        rows_[1].show(wp.barPercent, wp.value, wp.stepLabel);
}

// Closes any open preview before redrawing, so a caller that upgrades the previewed part sees its
// new level and not one above it.
void CarPanel::refresh() {
    preview_ = -1;
    showParts(-1);
    showRows(-1);
    for (int i = 0; i < 3; ++i) {
        ui::Button* up = upgrades_[i].get();
        if (!up) continue;
        // At the top level the MAX picture takes the price's place; the price text is still set,
        // only hidden.
        const bool atMax = stats::partLevel(i) >= stats::kMaxPartLevel;
        if (auto* price = dynamic_cast<ui::DigitLabel*>(up->childNamed("price"))) {
            price->setVisible(!atMax);
            price->setString(std::to_string(stats::partUpgradePrice(i)));
        }
        if (Node* max = up->childNamed("max")) max->setVisible(atMax);
    }
}

void CarPanel::togglePreview(int part) {
    if (part < 0 || part > 2) return;
    // Compared before closePreview(), which resets preview_ to -1. Choosing the open part again
    // closes it, while choosing another part switches straight to that one.
    const bool closing = preview_ == part;
    closePreview();
    if (closing) return;
    preview_ = part;
    showParts(part);
    showRows(part);
}

void CarPanel::closePreview() {
    // With no preview open the pictures and rows already show the current levels, so the redraw is
    // skipped.
    if (preview_ < 0) return;
    preview_ = -1;
    showParts(-1);
    showRows(-1);
}

Sprite* CarPanel::partPicture(int part, int level) const {
    // Levels 2 to 4 map to indices 0 to 2; anything else, level 1 included, has no picture and
    // gives null.
    if (level < 2 || level > 4) return nullptr;
    if (part == stats::kPartH) return hPictures_[level - 2].get();
    if (part == stats::kPartW) return wPictures_[level - 2].get();
    if (part == stats::kPartL) return lPictures_[level - 2].get();
    return nullptr;
}

void CarPanel::setVisible(bool on) {
    if (Node* r = root_.get()) r->setVisible(on);
}

// A missing root counts as hidden.
bool CarPanel::isVisible() const {
    const Node* r = root_.get();
    return r && r->isVisible();
}

// Covers the select and the upgrade buttons alike; an open preview stays open.
void CarPanel::setEnabled(bool on) {
    for (int i = 0; i < 3; ++i) {
        if (auto* b = buttons_[i].get()) b->setTouchEnabled(on);
        if (auto* u = upgrades_[i].get()) u->setTouchEnabled(on);
    }
}

// None of the methods above calls this, so the panel's owner has to drive the bars.
void CarPanel::step() {
    for (auto& r : rows_)
        r.bar().step();
}
