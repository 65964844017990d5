#pragma once
// GunList: the arsenal's list of guns, one row a listed gun (indices 0, 3, 4, 5, 6, 7, 8), each with
// its state button (equipped, owned, or the price of a gun for sale), the selection mark and the
// attention mark on the prize gun's row. Its buttons report to the handlers it was built with.
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_scroll.h"
#include "kestrel/ui_widgets.h"

#include <array>
#include <functional>

class GunList {
public:
    static constexpr std::array<int, 7> kListed = {0, 3, 4, 5, 6, 7, 8};
    static constexpr int kRowCount = static_cast<int>(kListed.size());
    using Handler = std::function<void(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event)>;

    // The list at its place in parent; rows and state buttons send their touches to the handlers
    // (the sender's tag is the gun index).
    void build(kestrel::Node& parent, Handler rowHandler, Handler stateHandler, bool badges);

    // Row n (0-based) of a gun index, -1 for a gun not listed.
    static int rowOf(int gunIndex);
    kestrel::ui::ScrollView* view() const { return view_.get(); }
    kestrel::ui::Button* row(int gunIndex) const;
    kestrel::ui::Button* stateButton(int gunIndex) const;
    kestrel::Sprite* selection() const { return selection_.get(); }
    kestrel::Sprite* prizeBadge() const { return prizeBadge_.get(); }

    // The selection mark moves onto the gun's row.
    void select(int gunIndex);
    int selected() const { return selected_; }
    // Every row's state button follows the save: equipped, owned, for sale with its price.
    void refresh();
    void setEnabled(bool on);

private:
    kestrel::Weak<kestrel::ui::ScrollView> view_;
    std::array<kestrel::Weak<kestrel::ui::Button>, kRowCount> rows_, states_;
    kestrel::Weak<kestrel::Sprite> selection_, prizeBadge_;
    int selected_ = -1;
    bool enabled_ = true;
};
