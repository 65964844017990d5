#pragma once
// GunPanel: the shown gun's three units (magazine, attack, rate of fire): the unit pictures that
// together draw the gun, the upgrade controls of the upgrade view with the next level's teaser and
// price (or the maximum mark), and the value rows; or, for the prize gun, its single picture.
// It shows; the screen decides and buys.
#include "arsenal/UnitRow.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_widgets.h"

#include <array>
#include <functional>

class GunPanel {
public:
    using Handler = std::function<void(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event)>;

    // Unit pictures and upgrade controls send their touches to the handlers; the sender's tag is the
    // unit, 0..2.
    void build(kestrel::Node& parent, Handler pictureHandler, Handler upgradeHandler);

    // Everything for gun number gun; an open preview closes.
    void show(int gun);
    // Opens the unit's preview (closing another one first), or closes it when it is open.
    void togglePreview(int unit);
    void closePreview();
    int previewUnit() const { return preview_; }
    int gun() const { return gun_; }

    // The gun units (pictures and rows) or, hidden, nothing of them.
    void setVisible(bool on);
    // The upgrade controls that stand in place of the list.
    void setUpgradeViewVisible(bool on);
    bool upgradeViewVisible() const;
    void setEnabled(bool on);
    // One frame's bar growth.
    void step();

    kestrel::ui::Button* unitPicture(int unit) const { return pictures_[unit].get(); }
    kestrel::ui::Button* upgradeControl(int unit) const { return upgrades_[unit].get(); }
    UnitRow& row(int unit) { return rows_[unit]; }

private:
    void showUnit(int unit);

    kestrel::Weak<kestrel::Node> units_, upgradeView_;
    kestrel::Weak<kestrel::Sprite> prizePicture_;
    std::array<kestrel::Weak<kestrel::ui::Button>, 3> pictures_, upgrades_;
    std::array<UnitRow, 3> rows_;
    int gun_ = 0;
    int preview_ = -1;
};
