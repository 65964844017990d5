/*
 * Builds a scrolling list from kListed, a row button and a separate state button per entry, and
 * keeps both in arrays indexed by row. Callers speak in gun indices, which rowOf turns into rows,
 * while the stats calls take gun numbers, one higher. build ends with refresh, which asks stats
 * who owns and wears what and reads prices from the settings, so a purchase or an equip shows only
 * once refresh runs again. The pointers are weak, so the lookups give null before build.
 */
#include "arsenal/GunList.h"

#include "app/Format.h"
#include "app/Global.h"
#include "app/Pictures.h"
#include "player/stats/GunStats.h"
#include "player/stats/Purchases.h"

#include "kestrel/actions.h"
#include "kestrel/flipbook.h"
#include "kestrel/settings.h"

using namespace kestrel;

namespace {
constexpr Size kView{222, 344};
constexpr Vec2 kViewAt{554, 100};
constexpr float kInnerHeight = 602;
constexpr Vec2 kStateAt{165, 26};

// Rows are 86 apart from the top down: row 0 at y 558, row 6 at 558 - 516 = 42. Seven rows fill
// kInnerHeight exactly, 7 x 86 = 602, so a longer kListed needs a taller inner area and a higher
// first row.
Vec2 rowPlace(int n) { return {110, 558.0f - 86.0f * static_cast<float>(n)}; }

const char* rowPicture(int gunIndex) {
    if (gunIndex == 8) return "gun/redBtn.png";
    if (gunIndex >= 5) return "gun/yellowBtn.png";
    return "gun/carGrowupUI_12.png";
}
} // namespace

int GunList::rowOf(int gunIndex) {
    // Index 5 is found at n = 3; index 1 is not listed and gives -1, which row and stateButton
    // turn into null before touching the arrays.
    for (int n = 0; n < kRowCount; ++n)
        if (kListed[n] == gunIndex) return n;
    return -1;
}

ui::Button* GunList::row(int gunIndex) const {
    const int n = rowOf(gunIndex);
    return n < 0 ? nullptr : rows_[n].get();
}

ui::Button* GunList::stateButton(int gunIndex) const {
    const int n = rowOf(gunIndex);
    return n < 0 ? nullptr : states_[n].get();
}

void GunList::build(Node& parent, Handler rowHandler, Handler stateHandler, bool badges) {
    Ptr<ui::ScrollView> view = ui::ScrollView::create(kView);
    view->setName("gunList");
    view->setPosition(kViewAt);
    view->setInnerSize({kView.width, kInnerHeight});
    parent.addChild(view, 2);
    view_ = view;
    ui::Widget* inner = view->inner();
    for (int n = 0; n < kRowCount; ++n) {
        const int index = kListed[n];
        Ptr<ui::Button> r = ui::Button::create(rowPicture(index));
        r->setName(fmt("gunRow%d", index));
        r->setTag(index);
        r->setPosition(rowPlace(n));
        r->setTouchHandler(rowHandler);
        auto icon = pictures::sprite(index == 8 ? std::string("wholeGun/gun_9.png")
                                                : fmt("wholeGun/gun_%d_1.png", index + 1));
        icon->setPosition({80, 50});
        r->addChild(icon, 1);
        auto name = pictures::sprite(fmt("gun/gunName_%d.png", index + 1));
        name->setPosition({62, 18});
        name->setScale(0.6f);
        r->addChild(name, 1);
        Ptr<ui::Button> s = ui::Button::create("gun/gun_UI_34.png");
        s->setName(fmt("gunState%d", index));
        s->setTag(index);
        // Beside the row rather than in it, so the row's own button never takes its touches.
        const Vec2 at = rowPlace(n);
        // kStateAt counts from the row's lower left corner, so half the row's size is taken off
        // its centre to get a place in the inner area.
        s->setPosition({at.x + kStateAt.x - r->size().width / 2, at.y + kStateAt.y - r->size().height / 2});
        s->setTouchHandler(stateHandler);
        Ptr<ui::DigitLabel> price = ui::DigitLabel::create("0", "mainScene/main_UI_num2.png", 14, 20, '0');
        price->setName("price");
        price->setPosition({53.5f, 14});
        price->setScale(0.7f, 0.8f);
        s->addChild(price, 1);
        // The special guns' rows shine in turn, one after the other down the list.
        if (index >= 5) {
            auto shine = pictures::sprite("gun/btnKuang_1.png");
            shine->setName("rowShine");
            shine->setVisible(false);
            shine->setPosition({r->size().width / 2, r->size().height / 2});
            r->addChild(shine, 2);
            // One pass, then a rest, so the four rows take turns 1.05 s apart.
            Sprite* node = shine.get();
            // Index 5 starts after 0.01 s and index 8 after 3.16 s. A cycle lasts 6 x 0.15 + 3.3 =
            // 4.2 s, four times 1.05, so the rows stay in turn; changing one of these times means
            // changing the others too.
            shine->addTimerOnce(
                [node](float) {
                    Ptr<Flipbook> pass = pictures::frames("gun/btnKuang_%d.png", 1, 6, 0.15f, 1);
                    node->perform(actions::forever(
                        actions::series({actions::show().get(), actions::playFlipbook(pass.get()).get(),
                                         actions::hide().get(), actions::wait(3.3f).get()})
                            .get()));
                },
                1.05f * static_cast<float>(index - 5) + 0.01f, "shine");
        }
        inner->addChild(r, 1);
        inner->addChild(s, 2);
        rows_[n] = r;
        states_[n] = s;
    }
    auto mark = pictures::sprite("gunSelectKuang1.png");
    mark->setVisible(false);
    mark->perform(actions::playFlipbook(pictures::frames("gunSelectKuang%d.png", 1, 3, 0.1f, -1).get()));
    inner->addChild(mark, 5);
    selection_ = mark;
    auto badge = pictures::sprite("tanhao.png");
    badge->setName("prizeRowBadge");
    const Vec2 at = rowPlace(rowOf(8));
    badge->setPosition({at.x - 96, at.y + 24});
    badge->setVisible(badges && !stats::gunOwned(9));
    inner->addChild(badge, 99999);
    Global::instance()->runRotationAction(badge.get(), 0.2f, 0.5f, 15);
    prizeBadge_ = badge;
    refresh();
}

void GunList::select(int gunIndex) {
    Sprite* mark = selection_.get();
    ui::Button* r = row(gunIndex);
    // A gun without a row leaves both the mark and selected_ as they were.
    if (!mark || !r) return;
    selected_ = gunIndex;
    mark->setPosition(r->getPosition());
    mark->setVisible(true);
}

void GunList::refresh() {
    Settings& st = Settings::shared();
    for (int n = 0; n < kRowCount; ++n) {
        ui::Button* s = states_[n].get();
        if (!s) continue;
        const int gun = kListed[n] + 1;
        const bool forSale = stats::gunForSale(gun);
        auto* price = dynamic_cast<ui::DigitLabel*>(s->childNamed("price"));
        if (price) price->setVisible(forSale);
        if (forSale) {
            s->setNormalPicture("gun/gun_UI_33.png");
            // The price key goes by index again: gun 4, index 3, reads gunCost3.
            if (price) price->setString(std::to_string(st.getInt(fmt("gunCost%d", gun - 1))));
        } else {
            s->setNormalPicture(stats::gunEquipped(gun) ? "gun/gun_UI_35.png" : "gun/gun_UI_34.png");
        }
        // A price tag is not a button: those guns are bought with the buy button.
        s->setTouchEnabled(enabled_ && !forSale);
    }
    // The badge is only ever hidden here, so one that build left hidden stays so.
    if (Sprite* b = prizeBadge_.get(); b && stats::gunOwned(9)) b->setVisible(false);
}

void GunList::setEnabled(bool on) {
    enabled_ = on;
    if (auto* v = view_.get()) v->setTouchEnabled(on);
    for (auto& r : rows_)
        if (r) r->setTouchEnabled(on);
    // enabled_ is already set, so refresh gives the state buttons their touch back except for the
    // price tags; enabling them directly in the loop would make those answer too.
    refresh();
}
