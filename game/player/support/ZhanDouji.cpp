/*
 * Moves the fighter a fixed distance each frame, releases its bomb once and removes itself past
 * the right edge. The invincibility noted in init is handed on to the bomb, which outlives the
 * need for the fighter.
 */
#include "player/support/ZhanDouji.h"

#include "app/Global.h"
#include "app/Pictures.h"
#include "player/support/ZhanDouji_DaoDan.h"

using namespace kestrel;

namespace {
constexpr float kScale = 0.8f;
constexpr int kZ = 999;
} // namespace

Ptr<ZhanDouji> ZhanDouji::create(const std::string& picture) {
    return create(picture, Global::instance()->mainScene);
}

Ptr<ZhanDouji> ZhanDouji::create(const std::string& picture, const BattleHandle& link) {
    Ptr<ZhanDouji> fighter(new ZhanDouji());
    fighter->init(picture, link);
    return fighter;
}

void ZhanDouji::init(const std::string& picture, const BattleHandle& link) {
    battle = link;
    wudiBefore = battle.link().vehicleView().isWudi;
    pictures::show(this, picture);
    setPosition(kStartX, kStartY);
    setScale(kScale);
    if (Node* scene = battle.link().battleLayer()) scene->addChild(this, kZ);
    startUpdates();
}

void ZhanDouji::update(float) {
    setPositionX(getPositionX() + kSpeed);
    // From -200 in steps of 7, the 29th frame reaches x = 3 and drops the bomb; the flag stops
    // later frames from dropping another.
    if (!bombDropped && getPositionX() > 0) {
        bombDropped = true;
        ZhanDouji_DaoDan::create(getPosition(), battle, wudiBefore);
    }
    if (getPositionX() > kEndX) {
        stopUpdates();
        removeFromParent();
    }
}
