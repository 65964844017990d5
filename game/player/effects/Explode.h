#pragma once
// Explode: an enemy's death explosion. It bursts over the enemy's centre in the battle scene, fades
// the enemy out, may set off a chain blast that hurts the enemies around it, and when its animation
// ends takes the enemy off the field and removes itself.
#include "kestrel/armature.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <functional>

class Explode : public kestrel::Armature {
public:
    static constexpr const char* kAnimation = "VDRX_Bomb_Animation";
    static constexpr float kEnemyFadeSeconds = 1.5f;
    static constexpr float kChainDelaySeconds = 0.1f;
    static constexpr int kChainDamage = 11;

    // For an enemy class with `explodeOnDeath` and `removeSelf()` (Enemy_Armature and its kinds).
    template <class Enemy> static kestrel::Ptr<Explode> create(Enemy* enemy) {
        if (!enemy) return nullptr;
        return create(enemy, enemy->explodeOnDeath, [enemy] { enemy->removeSelf(); });
    }
    // The same for any node: chainBlast says whether the blast hurts the enemies around it,
    // removeEnemy takes the enemy off the field when the explosion has played. Added to the battle
    // scene (the enemy's own parent without one); null for a null enemy or with neither parent.
    static kestrel::Ptr<Explode> create(kestrel::Node* enemy, bool chainBlast,
                                        std::function<void()> removeEnemy);
    std::string className() const override { return "Explode"; }

    kestrel::Node* getEnemy() const { return enemy_.get(); }
    // The area the chain blast hits, around the explosion's position.
    kestrel::Rect chainRect() const;

protected:
    Explode() : kestrel::Armature(kAnimation) {}

private:
    void chainBlast();
    // Held until the explosion ends, so the enemy outlives its own removal from the battle's list.
    kestrel::Ptr<kestrel::Node> enemy_;
};
