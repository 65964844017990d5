/*
 * Flies a kill badge across the HUD and reports the kill when it lands. A table gives each kind
 * its picture, counter position and mission event; the static look-ups read it, and create() turns
 * them into one action series. Without a HUD layer no icon is made, so that kill is not reported
 * from here either.
 */
#include "player/effects/KillIcon.h"

#include "battle/BattleHandle.h"
#include "kestrel/actions.h"
#include "kestrel/log.h"

#include <string>

using namespace kestrel;

namespace {
struct KindInfo {
    const char* picture;
    Vec2 target;
    int task;
};
// Indexed by KillIconType. Weak-spot kills count for mission 1, blast kills for mission 4.
constexpr KindInfo kKinds[4] = {
    {"killIcon_9.png", {555, 385}, 0},
    {"killIcon_7.png", {625, 385}, 1},
    {"killIcon_8.png", {693, 385}, 4},
    {"killIcon_11.png", {757, 385}, 0},
};

// Guards the table index, since an enum variable can hold a value outside the table; the look-ups
// then fall back to an empty name, the start point and 0.
bool known(KillIconType kind) { return kind >= 0 && kind < 4; }
} // namespace

const char* KillIcon::pictureOf(KillIconType kind) { return known(kind) ? kKinds[kind].picture : ""; }
Vec2 KillIcon::targetOf(KillIconType kind) { return known(kind) ? kKinds[kind].target : kStart; }
int KillIcon::taskOf(KillIconType kind) { return known(kind) ? kKinds[kind].task : 0; }

Ptr<KillIcon> KillIcon::create(KillIconType kind) {
    if (!known(kind)) {
        log::warnOnce("effects", "KillIcon: unknown kind " + std::to_string(static_cast<int>(kind)));
        return nullptr;
    }
    Node* hud = currentBattle().hudLayer();
    if (!hud) {
        log::warnOnce("effects", "KillIcon: no HUD layer; the kill is not shown");
        return nullptr;
    }
    Ptr<KillIcon> icon(new KillIcon(kind));
    const char* picture = pictureOf(kind);
    // Tries a sprite frame first and a texture of the same name second. If both fail the icon
    // still flies, so the kill still counts.
    if (!icon->setFrame(picture) && !icon->setTexture(picture))
        log::warnOnce("effects", std::string("KillIcon: picture ") + picture + " is missing");
    icon->setPosition(kStart);
    icon->setOpacity(0);
    // Lands 1 s after the start: 0.5 s fading in, then 0.5 s in flight. arrive() must come before
    // the detach, which may release the icon. The raw pointer avoids the icon holding a reference
    // to itself through its own action.
    icon->perform(
        actions::series({actions::appear(kFadeInSeconds), actions::glide(kFlySeconds, targetOf(kind)),
                         actions::call([i = icon.get()] { i->arrive(); }), actions::detach()}));
    hud->addChild(icon, kZOrder);
    return icon;
}

// The kill counts as the icon lands on its counter, so the counter and the mission change together.
void KillIcon::arrive() { currentBattle().killIconLanded(kind_, taskOf(kind_)); }
