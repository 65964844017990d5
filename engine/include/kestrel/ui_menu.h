#pragma once
// Menus: MenuItem (a normal look, an optional selected and disabled look, and an activation
// callback) and Menu, the node that takes the touches for the items among its children. The item
// under a finger is selected while the finger is on it and activates when the finger lifts there.
#include "kestrel/ui_widget.h"

#include <functional>
#include <string>

namespace kestrel::ui {

class MenuItem : public Widget {
public:
    using Callback = std::function<void(MenuItem* sender)>;
    // The looks are nodes of their own (a sprite running an animation, say), centred in the item; the
    // item takes the normal look's content size.
    static Ptr<MenuItem> create(Node* normal, Node* selected, Callback callback);
    static Ptr<MenuItem> create(Node* normal, Node* selected, Node* disabled, Callback callback);
    static Ptr<MenuItem> create(const std::string& picture, const std::string& selectedPicture,
                                Callback callback, PictureSource source = PictureSource::Auto);
    std::string className() const override { return "MenuItem"; }

    void setCallback(Callback c) { callback_ = std::move(c); }
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool on);
    // Runs the callback (the item is kept alive for the call).
    void activate();

    Node* getNormalLook() const { return normal_.get(); }
    Node* getSelectedLook() const { return selectedLook_.get(); }

protected:
    MenuItem();

private:
    void setLooks(Node* normal, Node* selected, Node* disabled);
    void showLook();
    Ptr<Node> normal_, selectedLook_, disabled_;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// Full-screen (the design size), placed by its bottom-left corner at (0, 0). Touch enabled; it
// claims (and swallows) only touches that land on an enabled, visible item.
class Menu : public Widget {
public:
    static Ptr<Menu> create();
    std::string className() const override { return "Menu"; }

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // The topmost enabled, visible item child under the world point.
    MenuItem* itemAt(Vec2 world) const;

    void onExit() override;

protected:
    Menu();
    bool touchBegan(Touch* t) override;
    void touchMoved(Touch* t) override;
    void touchEnded(Touch* t) override;
    void touchCancelled(Touch* t) override;

private:
    void select(MenuItem* item);
    Ptr<Touch> touch_;
    Ptr<MenuItem> selected_;
    bool enabled_ = true;
};

} // namespace kestrel::ui
