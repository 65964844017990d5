#pragma once
// ResultPanel: the part the victory and defeat dialogs share: the battle's numbers (money, spins,
// kills, time), the vehicle's health block with its paid refill, and the prize-wheel icon with its
// badge. It fills the widgets of the dialog's layout and keeps handles to them.
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_menu.h"
#include "kestrel/ui_widgets.h"

#include <array>
#include <functional>
#include <string>

class MainScene;

class ResultPanel {
public:
    static constexpr int kRefillPrice = 300;
    static constexpr int kRefillHealth = 200;

    // Fills the numbers and the health block of the dialog's layout.
    void fill(kestrel::Node& dialog, const MainScene& battle, int spinsEarned, int nowBlood, int maxBlood);
    // The animated prize-wheel icon at (560, 72) in a menu of its own; onPress is its action.
    void addAwardItem(kestrel::Node& dialog, std::function<void()> onPress);
    // The badge on the icon (only outside every tutorial).
    void addAwardBadge();
    // The refill: 300 money for 200 health, up to the maximum. False when it did nothing.
    bool refill(MainScene& battle);

    // "%d", or "0%d" below 10.
    static std::string twoDigits(int n);

    std::array<kestrel::Weak<kestrel::ui::DigitLabel>, 5> numAtlas;
    kestrel::Weak<kestrel::ui::ProgressBar> carBloodBar;
    kestrel::Weak<kestrel::ui::DigitLabel> maxBloodAtlas, nowBloodAtlas;
    kestrel::Weak<kestrel::ui::Button> refillBtn;
    kestrel::Weak<kestrel::ui::Widget> refillTanhao;
    kestrel::Weak<kestrel::ui::MenuItem> awardItem;
    kestrel::Weak<kestrel::Sprite> awardBadge;
    int maxBlood = 0;
    int nowBlood = 0;

private:
    void showHealth();
};
