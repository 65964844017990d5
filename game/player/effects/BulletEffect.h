#pragma once
// BulletEffect: a muzzle flash. The enemy form burns at an enemy's gun in the battle scene and keeps
// to it as the enemy moves; the vehicle form sits on the player's vehicle at one of its turrets. Both
// play one movement and remove themselves.
#include "kestrel/armature.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <vector>

class BulletEffect : public kestrel::Armature {
public:
    static constexpr const char* kAnimation = "VDRX_Effect_BulletEffect1_Animation";
    static constexpr int kVehicleZOrder = 999;

    // Enemy form: at owner's position + (x, y), in the battle scene at the owner's z-order (the
    // owner's own parent without a battle), following the owner every frame. kind is the enemy's
    // fireEffectType: 0 and 2 play that movement, 1 plays movement 1 growing from its left end.
    static kestrel::Ptr<BulletEffect> create(kestrel::Node* owner, float x, float y, int kind);
    // Vehicle form (the last argument only selects it): a child of the vehicle `follow` at (x, y) of
    // its space, z 999, so it stays on the vehicle; turned half round to face the enemies.
    static kestrel::Ptr<BulletEffect> create(kestrel::Node* follow, float x, float y, int kind,
                                             int vehicleForm);
    std::string className() const override { return "BulletEffect"; }

    void update(float dt) override;

protected:
    BulletEffect() : kestrel::Armature(kAnimation) {}

private:
    // Back to the state it was built in, for another shot of the same kind.
    void restoreFresh();
    void followOwner();
    int kind_ = 0;
    kestrel::Vec2 freshPivot_;
    std::vector<int> freshDisplays_;     // each bone's display as built
    kestrel::Weak<kestrel::Node> owner_; // enemy form only
    kestrel::Vec2 offset_;
};
