/*
 * Shows one of up to three nodes (normal, selected, disabled) for a menu entry and runs a callback
 * when the entry is activated. The create overloads end in the four-argument one, which hands the
 * nodes to setLooks. Later state changes go through setEnabled and setSelected, and both finish in
 * showLook so that visibility follows the flags.
 */
#include "kestrel/ui_menu.h"
#include "kestrel/ui_widgets.h"

namespace kestrel::ui {

Ptr<MenuItem> MenuItem::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

Ptr<MenuItem> MenuItem::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    Ptr<MenuItem> item(new MenuItem());
    item->setLooks(normal, selected, disabled);
    item->callback_ = std::move(callback);
    return item;
}

Ptr<MenuItem> MenuItem::create(const std::string& picture, const std::string& selectedPicture,
                               Callback callback, PictureSource source) {
    Ptr<Image> normal = Image::create(picture, source);
    Ptr<Image> selected = selectedPicture.empty() ? nullptr : Image::create(selectedPicture, source);
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItem::MenuItem() = default;

void MenuItem::setLooks(Node* normal, Node* selected, Node* disabled) {
    normal_ = normal;
    selectedLook_ = selected;
    disabled_ = disabled;
    // The normal look alone decides the item's size, and the others are centred on it: with a
    // 100x40 normal look, each sits at (50, 20). Without one the size is zero.
    Size s = normal ? normal->size() : Size();
    setSize(s);
    for (Node* look : {normal, selected, disabled}) {
        if (!look) continue;
        look->setPivot({0.5f, 0.5f});
        look->setPosition(s.width / 2, s.height / 2);
        addChild(look);
    }
    showLook();
}

void MenuItem::showLook() {
    // A missing selected or disabled look falls back to the normal one.
    bool selectedShown = enabled_ && selected_ && selectedLook_;
    bool disabledShown = !enabled_ && disabled_;
    if (normal_) normal_->setVisible(!selectedShown && !disabledShown);
    if (selectedLook_) selectedLook_->setVisible(selectedShown);
    if (disabled_) disabled_->setVisible(disabledShown);
}

void MenuItem::setEnabled(bool on) {
    enabled_ = on;
    // Clearing the selection here means enabling the item again brings back the normal look.
    if (!on) selected_ = false;
    showLook();
}

void MenuItem::setSelected(bool on) {
    selected_ = on && enabled_;
    showLook();
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item's screen.
    Ptr<MenuItem> self(this);
    // Running a copy keeps the function object intact if callback_ is reassigned during the call.
    Callback c = callback_;
    c(this);
}

} // namespace kestrel::ui
