/*
 * Builds muzzle flashes in two forms that share one way of ending, playOnceThenRemove. The enemy
 * form is drawn from the battle's pool for its kind, follows its owner through a weak reference
 * and is parked again after its movement. The vehicle form is built new each time and moves with
 * the vehicle as its child.
 */
#include "player/effects/BulletEffect.h"

#include "battle/BattleHandle.h"
#include "kestrel/log.h"
#include "player/effects/BattleEffects.h"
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
    BattleEffects* kept = currentBattle().effects();
    // kind indexes the pool array, so a kind outside 0 to 2, or a missing battle, takes the
    // unpooled path.
    const bool poolable = kept && kind >= 0 && kind < BattleEffects::kMuzzleFlashKinds;
    Ptr<BulletEffect> flash = poolable ? kept->muzzleFlashes[kind].take() : nullptr;
    if (flash) {
        flash->restoreFresh();
    } else {
        flash = Ptr<BulletEffect>(new BulletEffect());
        // Recorded before kind 1 moves the pivot below, so restoreFresh can return to the built
        // state.
        flash->freshPivot_ = flash->pivot();
        for (const Ptr<Bone>& b : flash->getBones())
            flash->freshDisplays_.push_back(b->getDisplayIndex());
    }
    flash->kind_ = kind;
    flash->owner_ = owner;
    flash->offset_ = Vec2(x, y);
    flash->setScale(0.3f, 0.5f);
    if (kind == 1) flash->setPivot(Vec2(0, 0.5f));
    // Placed before it is added, so it does not start at the origin.
    flash->followOwner();
    parent->addChild(flash, owner->zOrder());
    if (!poolable) {
        playOnceThenRemove(flash, kind);
        return flash;
    }
    // The pools are looked up again when the movement ends, because the battle may have let them
    // go meanwhile; the flash is then simply released.
    playOnceThenRemove(flash, kind, {}, [](Armature* a) {
        auto* done = static_cast<BulletEffect*>(a);
        if (BattleEffects* k = currentBattle().effects()) k->muzzleFlashes[done->kind_].park(done);
    });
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

void BulletEffect::restoreFresh() {
    resetPooledNode(*this);
    setPivot(freshPivot_);
    const std::vector<Ptr<Bone>>& bones = getBones();
    // Only bones whose display changed or was forced are switched back.
    for (std::size_t i = 0; i < bones.size() && i < freshDisplays_.size(); ++i)
        if (bones[i]->getDisplayIndex() != freshDisplays_[i] || bones[i]->isDisplayForced())
            bones[i]->switchDisplay(freshDisplays_[i], false);
    owner_.reset();
    offset_ = {};
}

void BulletEffect::followOwner() {
    // With the owner at (300, 200) and an offset of (-40, 60) the flash sits at (260, 260). Once
    // the owner is gone it stays at its last place.
    if (Node* owner = owner_.get()) setPosition(owner->getPosition() + offset_);
}

void BulletEffect::update(float dt) {
    followOwner();
    Armature::update(dt);
}
