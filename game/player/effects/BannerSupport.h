#pragma once
// What the three battle banners share: fading a banner's whole subtree, and the entrance and exit of
// the survival and victory banners. Their pictures come from pictures::sprite (never null).
#include "kestrel/action.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"

#include <cstdint>
#include <functional>

class BattleLink;

namespace banner {

inline constexpr int kZOrder = 10002;
inline constexpr int kTag = 123456;

// Fading a banner: every descendant of root (not root itself) goes to the opacity. The timed form is
// one action to run on the banner (in its own timeline, so whatever follows it in a sequence comes
// exactly when the fade has ended); it fades the descendants root has when it is made.
kestrel::Ptr<kestrel::FiniteAction> fadeSubtree(kestrel::Node* root, float seconds, std::uint8_t opacity);
void setSubtreeOpacity(kestrel::Node* root, std::uint8_t opacity);

// Mirrors the banner in a mirrored battle and adds it to the battle at its z-order and tag.
void addToBattle(kestrel::Node* banner, BattleLink& battle);

// Entrance and exit of the survival and victory banners: far off screen and transparent at first,
// 0.1 s later in place (x 0, or 800 when mirrored) fading in over 2 s; 4 s later fading out over
// 2 s; then `end` runs.
void runShowAndHide(kestrel::Node* banner, bool mirrored, std::function<void()> end);

inline constexpr float kAppearDelay = 0.1f;
inline constexpr float kFadeSeconds = 2.0f;
inline constexpr float kShownSeconds = 4.0f;

} // namespace banner
