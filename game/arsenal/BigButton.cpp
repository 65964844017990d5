/*
 * Builds a button by stacking sprites on its plate: two copies of the caption and, on request, two
 * sparkles above them. Endless actions on the children do the animating, so the caller has nothing
 * to update afterwards.
 */
#include "arsenal/BigButton.h"

#include "app/Pictures.h"
#include "kestrel/actions.h"

using namespace kestrel;

namespace arsenal {

Ptr<ui::Button> addBTN(const std::string& picture, Vec2 position, const std::string& caption, bool sparkles) {
    Ptr<ui::Button> b = ui::Button::create(picture);
    b->setPosition(position);
    const Vec2 mid{b->size().width / 2, b->size().height / 2};
    for (int copy = 0; copy < 2; ++copy) {
        auto c = pictures::sprite(caption);
        c->setPosition({mid.x + 16, mid.y});
        if (copy == 1) c->setOpacity(110);
        b->addChild(c, 1 + copy);
        // One pulse lasts 0.05 + 0.1 + 0.05 + 0.3 = 0.5 seconds; both copies run the same series,
        // which keeps them in step.
        c->perform(actions::forever(actions::series({actions::zoom(0.05f, 1.1f), actions::wait(0.1f),
                                                     actions::zoom(0.05f, 1.0f), actions::wait(0.3f)})));
    }
    if (sparkles) {
        const char* names[2] = {"select/carGrowupUI_7.png", "select/carGrowupUI_8.png"};
        for (int i = 0; i < 2; ++i) {
            auto s = pictures::sprite(names[i]);
            s->setPosition({34, mid.y});
            b->addChild(s, 3);
            // Only the second sparkle fades, out and back in 0.8 seconds, over the steady first
            // one.
            if (i == 1)
                s->perform(
                    actions::forever(actions::series({actions::fade(0.4f, 0), actions::fade(0.4f, 255)})));
        }
    }
    return b;
}

} // namespace arsenal
