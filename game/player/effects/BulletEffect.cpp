#include "player/effects/BulletEffect.h"

#include "battle/BattleHandle.h"
#include "kestrel/log.h"
#include "player/effects/EffectPlayback.h"

using namespace kestrel;

Ptr<BulletEffect> BulletEffect::create(Node* owner, float x, float y, int kind) {
    if (!owner) return nullptr;
    Node* parent = currentBattle().battleLayer();
    if (!parent) parent = owner->getParent();
    if (!parent) {
        log::warnOnce("effects", "BulletEffect: the enemy is in no battle; no muzzle flash");
        return nullptr;
    }
    Ptr<BulletEffect> flash(new BulletEffect());
    flash->owner_ = owner;
    flash->offset_ = Vec2(x, y);
    flash->setScale(0.3f, 0.5f);
    if (kind == 1) flash->setPivot(Vec2(0, 0.5f));
    flash->followOwner();
    parent->addChild(flash, owner->zOrder());
    playOnceThenRemove(flash, kind);
    return flash;
}

Ptr<BulletEffect> BulletEffect::create(Node* follow, float x, float y, int kind, int) {
    if (!follow) return nullptr;
    Ptr<BulletEffect> flash(new BulletEffect());
    flash->setRotation(180);
    if (kind == 1) {
        flash->setScale(1, 0.6f);
        flash->setPivot(Vec2(0, 0.5f));
    } else if (kind == 2) {
        flash->setScale(0.8f, 1);
    }
    flash->setPosition(x, y);
    follow->addChild(flash, kVehicleZOrder);
    playOnceThenRemove(flash, kind);
    return flash;
}

void BulletEffect::followOwner() {
    if (Node* owner = owner_.get()) setPosition(owner->getPosition() + offset_);
}

void BulletEffect::update(float dt) {
    followOwner();
    Armature::update(dt);
}
