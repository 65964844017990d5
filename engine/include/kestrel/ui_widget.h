#pragma once
// Widget: the base of every UI control. A widget is a node with a touch area (its content box), an
// optional touch handler and a pressed state; Panel is the plain container (optionally clipping,
// optionally filled with a colour or a picture).
//
// Touches: a touch-enabled widget has a TouchListener it owns as a node, so the widget drawn on top hears
// a touch first; it claims the touch when the touch lands on its content box (content size times
// scale, in its own node space) and no clipping ancestor hides that point, and then swallows it.
// A hidden widget or ancestor hears nothing. A touch released on the widget ends it (Ended); one
// released elsewhere, or taken over by a scrolling ancestor, is Cancelled.
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/ui_picture.h"

#include <functional>
#include <string>
#include <vector>

namespace kestrel::ui {

enum class TouchEvent { Began, Moved, Ended, Cancelled };

class Widget : public Node {
public:
    static Ptr<Widget> create();
    std::string className() const override { return "Widget"; }

    // ---- touches ----
    // Turning touch off forgets a touch in progress without reporting it.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // On by default: a claimed touch is hidden from what lies below.
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const { return swallow_; }
    using TouchHandler = std::function<void(Widget* sender, TouchEvent event)>;
    // Replaces the handler; an empty one removes it.
    void setTouchHandler(TouchHandler handler) { handler_ = std::move(handler); }
    // True while a finger that began on the widget is down and still on it.
    bool isPressed() const { return pressed_; }
    // The point (world space) lies on the content box and inside every clipping ancestor.
    virtual bool hitTest(Vec2 world) const;

    // ---- lookup ----
    // Depth-first search of the subtree (not this widget) for a widget of that name; null when absent.
    Widget* findWidget(const std::string& name) const;
    template <class T> T* findWidgetAs(const std::string& name) const {
        return dynamic_cast<T*>(findWidget(name));
    }

    // True for containers that show only what lies inside their content box.
    virtual bool clipsChildren() const { return false; }

    void onEnter() override;
    void onExit() override;

protected:
    Widget();
    ~Widget() override;

    // Steps of a claimed touch, as the default touch handling sees them.
    enum class TouchPhase { Began, Moved, ReleasedInside, ReleasedOutside, Cancelled };
    // Default: reports Began / Moved / Ended / Cancelled (both release outside and cancel) to the
    // handler. wasPressed is the pressed state before this step.
    virtual void onTouchPhase(TouchPhase phase, bool wasPressed);
    void emit(TouchEvent event);
    // A claimed touch is in progress (and has not been taken over by a scrolling parent).
    bool hasTouch() const { return tracked_ && !stolen_; }
    // Whether a touch may begin here (enabled, visible, on the widget).
    virtual bool acceptsTouch(const Touch* touch) const;

    // The listener's calls; subclasses with their own touch rules (menus, scrolling views) override them.
    virtual bool touchBegan(Touch* touch);
    virtual void touchMoved(Touch* touch);
    virtual void touchEnded(Touch* touch);
    virtual void touchCancelled(Touch* touch);

    // Scrolling containers see the touches of the widgets inside them, so that a drag that starts on
    // a button still scrolls. interceptMoved returns true once the container has taken the touch over;
    // the child then reports Cancelled and hears no more of it.
    virtual bool interceptsChildTouches() const { return false; }
    virtual void interceptBegan(Touch*) {}
    virtual bool interceptMoved(Touch*) { return false; }
    virtual void interceptEnded(Touch*) {}
    virtual void interceptCancelled(Touch*) {}

    // The content box in world space, axis aligned.
    Rect worldBox() const;
    // A clipping container (see clipsChildren) shows its part of the draw walk through its box.
    void beforeChildren(Renderer& r, const Affine& world) override;
    void afterChildren(Renderer& r, const Affine& world) override;

private:
    void ensureListener();
    void dropTouch();
    bool forwardMove(Touch* t);
    template <class F> void forEachInterceptor(F&& f);

    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool pressed_ = false;
    bool stolen_ = false;
    // Held by the dispatcher alone: a listener kept by its own owner would outlive the owner's weak
    // handle block in the middle of the owner's destruction.
    Weak<TouchListener> listener_;
    Ptr<Touch> tracked_;
    std::vector<Weak<Widget>> interceptors_;
    TouchHandler handler_;
    bool clipPushed_ = false; // so the pop matches the push even if clipping changes mid-walk
};

// The search of Widget::findWidget from any node (a screen layer holding a loaded layout, say).
Widget* findWidget(const Node* root, const std::string& name);

// A container: no picture of its own unless given a background; placed by its bottom-left corner
// (anchor (0, 0)). With clipping on, its children show only inside its content box and can be
// touched only there.
class Panel : public Widget {
public:
    static Ptr<Panel> create();
    static Ptr<Panel> create(Size size);
    std::string className() const override { return "Panel"; }

    void setClippingEnabled(bool on);
    bool isClippingEnabled() const { return clipping_; }
    bool clipsChildren() const override { return clipping_; }

    void setBackgroundColor(Color4 c) {
        color_ = c;
        hasColor_ = true;
    }
    void clearBackgroundColor() { hasColor_ = false; }
    bool hasBackgroundColor() const { return hasColor_; }
    // The picture is stretched over the content box; false when it cannot be found (a placeholder is
    // drawn in its place).
    bool setBackgroundPicture(const std::string& name, PictureSource source = PictureSource::Auto);
    const std::string& getBackgroundPicture() const { return background_.name(); }

    void draw(Renderer& r, const Affine& world, float opacity) override;

protected:
    Panel();

private:
    bool clipping_ = false;
    bool hasColor_ = false;
    Color4 color_;
    Picture background_;
};

} // namespace kestrel::ui
