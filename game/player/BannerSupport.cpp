/*
 * Builds banners, attaches them to the battle and times their showing. Fades reach everything
 * below the root but not the root itself, and nothing here removes a banner once it has faded out.
 */
#include "player/BannerSupport.h"

#include "battle/MainScene.h"
#include "kestrel/actions.h"
#include "kestrel/log.h"

using namespace kestrel;

namespace banner {

namespace {
// Marks the fades of a banner, so a new one can replace one still running.
constexpr int kFadeActionTag = 0x4641;

void fadeChildren(Node* node, float seconds, std::uint8_t opacity) {
    for (const Ptr<Node>& child : node->getChildren()) {
        child->stopActionByTag(kFadeActionTag);
        // Zero seconds sets the opacity at once, with no action that would wait for the next
        // frame.
        if (seconds <= 0) {
            child->setOpacity(opacity);
        } else {
            Ptr<FadeTo> fade = FadeTo::create(seconds, opacity);
            fade->setTag(kFadeActionTag);
            child->runAction(fade);
        }
        fadeChildren(child, seconds, opacity);
    }
}
} // namespace

// Never returns null: a missing picture gives an empty sprite, so callers can place it unchecked.
Ptr<Sprite> picture(const std::string& name) {
    if (Ptr<Sprite> s = Sprite::create(name)) return s;
    log::warnOnce("effects", "banner picture " + name + " is missing");
    return Sprite::create();
}

void fadeSubtree(Node* root, float seconds, std::uint8_t opacity) {
    if (root) fadeChildren(root, seconds, opacity);
}

void addToBattle(Node* banner, MainScene* scene) {
    // Mirrored inside the mirrored battle, so it reads the right way round on screen.
    if (scene->isMirror) banner->setRotationSkewY(180);
    scene->addChild(banner, kZOrder, kTag);
}

void runShowAndHide(Node* banner, bool mirrored, std::function<void()> end) {
    banner->setPosition(10000, 0);
    fadeSubtree(banner, 0, 0);
    // The sequence runs on the banner itself, so this plain pointer is valid whenever a step uses
    // it.
    Node* b = banner;
    banner->runAction(Sequence::create({
        DelayTime::create(kAppearDelay),
        CallFunc::create([b, mirrored] {
            // A mirrored banner extends leftwards from its origin, so it starts at 800: content at
            // x 100 lands at 700.
            b->setPosition(mirrored ? 800 : 0, 0);
            fadeSubtree(b, kFadeSeconds, 255);
        }),
        DelayTime::create(kShownSeconds),
        CallFunc::create([b] { fadeSubtree(b, kFadeSeconds, 0); }),
        DelayTime::create(kFadeSeconds),
        CallFunc::create([end = std::move(end)] {
            // Calling an empty std::function would throw.
            if (end) end();
        }),
    }));
}

} // namespace banner
