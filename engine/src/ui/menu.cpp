/*
 * Follows one touch at a time over the menu's items, and activates an item only if the touch is
 * released on the one selected last. Selection follows the finger: sliding to another item selects
 * that one, sliding off selects none. While touch_ is set, further touches are refused or ignored.
 */
#include "kestrel/stage.h"
#include "kestrel/ui_menu.h"

namespace kestrel::ui {

Ptr<Menu> Menu::create() { return Ptr<Menu>(new Menu()); }

Menu::Menu() {
    setPivot({0, 0});
    setSize(Stage::shared().designSize());
    setTouchEnabled(true);
}

void Menu::setEnabled(bool on) {
    enabled_ = on;
    if (!on) {
        // A touch in progress is dropped without activating anything.
        select(nullptr);
        touch_.reset();
    }
}

MenuItem* Menu::itemAt(Vec2 world) const {
    MenuItem* best = nullptr;
    for (const auto& c : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(c.get());
        if (!item || !item->isVisible() || !item->isEnabled() || !item->hitTest(world)) continue;
        // Topmost as last drawn; among items not drawn yet, the later child.
        if (!best || item->getDrawOrder() >= best->getDrawOrder()) best = item;
    }
    return best;
}

void Menu::select(MenuItem* item) {
    if (selected_.get() == item) return;
    if (selected_) selected_->setSelected(false);
    selected_ = item;
    if (item) item->setSelected(true);
}

bool Menu::touchBegan(Touch* t) {
    if (touch_ || !enabled_ || !isTouchEnabled() || !isVisibleInTree()) return false;
    MenuItem* item = itemAt(t->getLocation());
    if (!item) return false;
    touch_ = t;
    select(item);
    return true;
}

void Menu::touchMoved(Touch* t) {
    if (t == touch_.get()) select(itemAt(t->getLocation()));
}

void Menu::touchEnded(Touch* t) {
    if (t != touch_.get()) return;
    // The Ptr keeps the item alive should the code run by activate remove it from the menu.
    // Selection and touch_ are cleared before that call, so such code finds the menu ready for a
    // new touch.
    Ptr<MenuItem> item = selected_;
    MenuItem* under = itemAt(t->getLocation());
    select(nullptr);
    touch_.reset();
    if (item && item.get() == under) item->activate();
}

void Menu::touchCancelled(Touch* t) {
    if (t != touch_.get()) return;
    select(nullptr);
    touch_.reset();
}

void Menu::onExit() {
    select(nullptr);
    touch_.reset();
    Widget::onExit();
}

} // namespace kestrel::ui
