/*
 * Turns a layout's JSON object into a widget tree by recursion. build picks a maker by the
 * object's type, which sets what is particular to that type; applyCommon then sets the members all
 * types share, and the children are built and attached after that. Bad input costs as little as
 * possible: an unknown type becomes a plain widget, while a child that is no object or lies too
 * deep is left out and its siblings are still built. For a root that is no object the caller gets
 * null.
 */
#include "ui/layout_build.h"

#include "kestrel/log.h"
#include "kestrel/ui_menu.h"
#include "kestrel/ui_scroll.h"
#include "kestrel/ui_widgets.h"
#include "ui/json_read.h"

#include <array>
#include <string_view>

namespace kestrel::ui::detail {
namespace {

// Deeper trees are surely broken files; stop before the stack does.
constexpr int kMaxDepth = 64;

struct Builder {
    // Held by reference: the string must outlive the Builder, which buildWidget ensures by using
    // the Builder as a temporary within the call.
    const std::string& file;

    void warn(const std::string& what) const { log::warnOnce("ui", "layout " + file + ": " + what); }

    Ptr<Widget> makePanel(const Json& v) const {
        auto p = Panel::create();
        p->setClippingEnabled(flag(v, "clip"));
        Color4 c;
        if (color(v, "backgroundColor", c)) p->setBackgroundColor(c);
        PictureRef bg = picture(v, "background");
        if (!bg.name.empty()) p->setBackgroundPicture(bg.name, bg.source);
        return p;
    }

    Ptr<Widget> makeImage(const Json& v) const {
        auto i = Image::create();
        PictureRef pic = picture(v, "picture");
        if (!pic.name.empty()) i->setPicture(pic.name, pic.source);
        return i;
    }

    Ptr<Widget> makeButton(const Json& v) const {
        auto b = Button::create();
        PictureRef n = picture(v, "normal"), p = picture(v, "pressed"), d = picture(v, "disabled");
        if (!n.name.empty()) b->setNormalPicture(n.name, n.source);
        if (!p.name.empty()) b->setPressedPicture(p.name, p.source);
        if (!d.name.empty()) b->setDisabledPicture(d.name, d.source);
        b->setEnabled(flag(v, "enabled", true));
        return b;
    }

    Ptr<Widget> makeHoldButton(const Json& v) const {
        auto b = HoldButton::create();
        PictureRef n = picture(v, "normal"), p = picture(v, "pressed");
        if (!n.name.empty()) b->setNormalPicture(n.name, n.source);
        if (!p.name.empty()) b->setPressedPicture(p.name, p.source);
        // pair writes w and h only when it returns true, so they may be read only inside this
        // branch.
        float w, h;
        if (pair(v, "preferredSize", w, h)) b->setPreferredSize({w, h});
        b->setEnabled(flag(v, "enabled", true));
        return b;
    }

    Ptr<Widget> makeDigits(const Json& v) const {
        PictureRef map = picture(v, "charMap");
        float w = 0, h = 0;
        pair(v, "glyphSize", w, h);
        // Only the first byte counts, and an explicit empty string falls back to '0' like a
        // missing member.
        std::string first = text(v, "firstChar", "0");
        return DigitLabel::create(text(v, "text"), map.name, w, h, first.empty() ? '0' : first[0],
                                  map.source);
    }

    Ptr<Widget> makeBar(const Json& v) const {
        auto b = ProgressBar::create();
        PictureRef pic = picture(v, "picture");
        if (!pic.name.empty()) b->setPicture(pic.name, pic.source);
        b->setPercent(number(v, "percent", 100));
        if (text(v, "direction") == "fromRight") b->setDirection(BarDirection::FromRight);
        return b;
    }

    Ptr<Widget> makeText(const Json& v) const {
        return TextLabel::create(text(v, "text"), text(v, "font"), number(v, "fontSize", 0));
    }

    Ptr<Widget> makeOfType(const std::string& type, const Json& v) const {
        // Scroll and page views take their size at creation; applyCommon sets the same size again
        // later, as for the other types.
        Size size;
        pair(v, "size", size.width, size.height);
        if (type == "widget") return Widget::create();
        if (type == "panel") return makePanel(v);
        if (type == "image") return makeImage(v);
        if (type == "button") return makeButton(v);
        if (type == "holdButton") return makeHoldButton(v);
        if (type == "digits") return makeDigits(v);
        if (type == "progressBar") return makeBar(v);
        if (type == "text") return makeText(v);
        if (type == "scrollView") return ScrollView::create(size);
        if (type == "pageView") return PageView::create(size);
        if (type == "menu") return Menu::create();
        warn("unknown widget type '" + type + "', built as a plain widget");
        return Widget::create();
    }

    // Runs after the type's maker, so a "size" in the layout overrides the one a picture has just
    // set.
    static void applyCommon(Widget& w, const Json& v) {
        float a, b;
        w.setName(text(v, "name"));
        if (const Json* t = member(v, "tag"); t && t->IsInt()) w.setTag(t->GetInt());
        if (pair(v, "size", a, b)) w.setSize({a, b});
        if (pair(v, "anchor", a, b)) w.setPivot({a, b});
        if (pair(v, "position", a, b)) w.setPosition(a, b);
        // Scale is [x, y] or a single number; anything else that is present counts as 1.
        if (pair(v, "scale", a, b))
            w.setScale(a, b);
        else if (has(v, "scale"))
            w.setScale(number(v, "scale", 1));
        if (has(v, "rotation")) w.setRotation(number(v, "rotation"));
        w.setVisible(flag(v, "visible", true));
        // Clamped while still a float, because converting an out-of-range float to uint8_t is
        // undefined; 300 becomes 255.
        if (has(v, "opacity"))
            w.setOpacity(static_cast<std::uint8_t>(std::clamp(number(v, "opacity"), 0.0f, 255.0f)));
        Color4 c;
        if (color(v, "color", c)) w.setColor({c.r, c.g, c.b});
        // Buttons turn touch on in their constructors, so a missing member must not be read as the
        // fallback false.
        if (has(v, "touchEnabled")) w.setTouchEnabled(flag(v, "touchEnabled"));
        if (has(v, "swallowTouches")) w.setSwallowTouches(flag(v, "swallowTouches", true));
    }

    Ptr<Widget> build(const Json& v, int depth) const {
        if (!v.IsObject()) {
            warn("a widget that is not an object was skipped");
            return nullptr;
        }
        // The root has depth 0, so widgets at depth 64 are still built and their children are not.
        if (depth > kMaxDepth) {
            warn("widgets nested too deep were skipped");
            return nullptr;
        }
        Ptr<Widget> w = makeOfType(text(v, "type", "widget"), v);
        applyCommon(*w, v);
        auto* scroll = dynamic_cast<ScrollView*>(w.get());
        if (float a, b; scroll && pair(v, "innerSize", a, b)) scroll->setInnerSize({a, b});
        auto* pages = dynamic_cast<PageView*>(w.get());
        // A scroll view's children go into its inner widget, whereas a page view takes each child
        // as a page and ignores its "z".
        Widget* holder = scroll ? scroll->inner() : w.get();
        if (const Json* kids = member(v, "children"); kids && kids->IsArray()) {
            for (const Json& k : kids->GetArray()) {
                Ptr<Widget> child = build(k, depth + 1);
                if (!child) continue;
                if (pages)
                    pages->addPage(child);
                else
                    holder->addChild(child, integer(k, "z"));
            }
        }
        // Done last, when the inner size and the children are already in place.
        if (scroll && text(v, "scrolledTo") == "bottom") scroll->jumpToBottom();
        return w;
    }
};

// Must list the same names makeOfType compares against: a type added only there would be built,
// yet isWidgetType would deny it.
constexpr std::array<std::string_view, 11> kTypes = {"widget",     "panel",    "image",       "button",
                                                     "holdButton", "digits",   "progressBar", "text",
                                                     "scrollView", "pageView", "menu"};

} // namespace

Ptr<Widget> buildWidget(const rapidjson::Value& v, const std::string& file) {
    return Builder{file}.build(v, 0);
}

bool isWidgetType(const std::string& type) {
    for (auto t : kTypes)
        if (t == type) return true;
    return false;
}

} // namespace kestrel::ui::detail
