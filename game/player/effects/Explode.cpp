/*
 * Ties an enemy's death to one explosion: its actions fade the enemy, a timer sets off the
 * optional chain blast, and the end of the movement calls removeEnemy before the explosion leaves
 * the scene.
 */
#include "player/effects/Explode.h"

#include "battle/BattleHandle.h"
#include "kestrel/actions.h"
#include "kestrel/log.h"
#include "player/effects/EffectPlayback.h"

using namespace kestrel;

Ptr<Explode> Explode::create(Node* enemy, bool chainBlast, std::function<void()> removeEnemy) {
    if (!enemy) return nullptr;
    Node* parent = currentBattle().battleLayer();
    if (!parent) parent = enemy->getParent();
    if (!parent) {
        log::warnOnce("effects", "Explode: the enemy is in no battle; no explosion");
        return nullptr;
    }
    Ptr<Explode> boom(new Explode());
    boom->enemy_ = enemy;
    const Size& size = enemy->size();
    // The enemy's position is taken as its lower left corner: at (200, 100) with size 80 by 60 the
    // blast is centred on (240, 130).
    boom->setPosition(enemy->getPosition() + Vec2(size.width / 2, size.height / 2));
    parent->addChild(boom, enemy->zOrder());
    // Run from the explosion: a dying enemy may be paused, and a paused node's own actions wait.
    boom->perform(actions::onNode(enemy, actions::vanish(kEnemyFadeSeconds)));
    if (chainBlast)
        boom->addTimerOnce([b = boom.get()](float) { b->chainBlast(); }, kChainDelaySeconds, "chainBlast");
    playOnceThenRemove(boom, 0, std::move(removeEnemy));
    return boom;
}

// Not symmetric: from (240, 130) it covers x 140 to 375 and y 30 to 227.
Rect Explode::chainRect() const {
    const Vec2& p = getPosition();
    return Rect(p.x - 100, p.y - 100, 235, 197);
}

void Explode::chainBlast() { currentBattle().collisionWithBomb(chainRect(), kChainDamage); }
