#pragma once
// CarPanel: the vehicle side of the arsenal: the vehicle with its fitted parts, the three part
// buttons with their upgrade controls (price or maximum mark), and the health and firepower rows.
// It shows; the screen decides and buys.
#include "arsenal/UnitRow.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_widgets.h"

#include <array>
#include <functional>

class CarPanel {
public:
    using Handler = std::function<void(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event)>;

    // Part buttons and upgrade controls send their touches to the handlers; the tag is the part 0..2.
    void build(kestrel::Node& parent, Handler partHandler, Handler upgradeHandler);
    // Everything from the save; an open preview closes.
    void refresh();
    void togglePreview(int part);
    void closePreview();
    int previewPart() const { return preview_; }

    void setVisible(bool on);
    bool isVisible() const;
    void setEnabled(bool on);
    void step();

    kestrel::ui::Button* partButton(int part) const { return buttons_[part].get(); }
    kestrel::ui::Button* upgradeControl(int part) const { return upgrades_[part].get(); }
    // The vehicle preview's picture of a part at a level 2..4 (level 1 has none); null outside that.
    kestrel::Sprite* partPicture(int part, int level) const;
    UnitRow& healthRow() { return rows_[0]; }
    UnitRow& firepowerRow() { return rows_[1]; }

private:
    void showParts(int previewPart);
    void showRows(int previewPart);

    kestrel::Weak<kestrel::Node> root_, vehicle_;
    std::array<kestrel::Weak<kestrel::Sprite>, 3> hPictures_, wPictures_, lPictures_;
    std::array<kestrel::Weak<kestrel::ui::Button>, 3> buttons_, upgrades_;
    std::array<UnitRow, 2> rows_;
    int preview_ = -1;
};
