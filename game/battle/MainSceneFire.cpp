// Where a shot lands: enemy missiles first, then the front-most enemy under the aim point, body or
// weak spot; a kill leaves the enemy list and sends its icon to the HUD.
#include "battle/MainScene.h"

#include "enemies/Enemy_Armature.h"
#include "player/effects/GunEffect.h"
#include "player/projectiles/DaoDan.h"

#include <vector>

using namespace kestrel;

void MainScene::showShotEffect(int kind, Vec2 at, int z) {
    Ptr<GunEffect> effect = GunEffect::create(kind);
    if (!effect) return;
    effect->setPosition(at);
    addChild(effect, z);
}

bool MainScene::collisionwithBossDaoDan() {
    // The missile may leave the list while it is hit; the snapshot keeps it alive until then.
    for (const Ptr<DaoDan>& missile : bossMissiles.snapshot()) {
        if (!missile->getBoundingRect().containsPoint(gun.aimPoint)) continue;
        showShotEffect(0, gun.aimPoint, missile->zOrder());
        missile->collisionWithBullet(gun.attackPower);
        return true;
    }
    return false;
}

bool MainScene::collisionwithEnemy() {
    Ptr<Enemy_Armature> chosen;
    Enemy_Armature* first = nullptr;
    bool weakSpot = false;
    for (const Ptr<Enemy_Armature>& e : enemies.snapshot()) {
        // hitAt tests the outer rectangle before it transforms any body box.
        const EnemyHitPart part = e->hitAt(gun.aimPoint);
        if (part == EnemyHitPart::none) continue;
        bool take = false;
        if (!chosen) {
            first = e.get();
            take = true;
        } else if (e->zOrder() > chosen->zOrder()) {
            take = true;
        } else if (e->zOrder() == chosen->zOrder()) {
            // On equal draw order the first hit keeps the shot only while it is the one chosen.
            take = chosen.get() != first;
        }
        if (take) {
            chosen = e;
            weakSpot = part == EnemyHitPart::weakSpot;
        }
    }
    if (!chosen) return false;

    showShotEffect(0, gun.aimPoint, chosen->zOrder());
    const bool killed = weakSpot ? chosen->collisionWithFatalBullet(2 * gun.attackPower)
                                 : chosen->collisionWithBullet(gun.attackPower);
    if (killed) {
        enemies.erase(chosen.get());
        showKillIcon(weakSpot ? killIcon_fatal : killIcon_body);
    }
    return true;
}
