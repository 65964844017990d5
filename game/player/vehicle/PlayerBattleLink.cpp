/*
 * Connects the vehicle and the health bars to the live battle scene. fromScene() copies the
 * scene's nodes and stage facts into a link and wraps the battle's operations in hooks, each of
 * which looks the scene up again when it runs. The mirror flag and the stage index are plain
 * copies, so a link does not follow later changes to them.
 */
#include "player/vehicle/PlayerBattleLink.h"

#include "app/Global.h"
#include "battle/MainScene.h"
#include "enemies/Enemy_Armature.h"
#include "player/bars/BossBloodBar.h"
#include "player/effects/ExplodeBoss.h"
#include "player/support/CarLaser.h"

using namespace kestrel;

namespace {
constexpr int kLaserZ = 303;
} // namespace

PlayerBattleLink PlayerBattleLink::fromScene() {
    PlayerBattleLink link;
    MainScene* scene = Global::instance()->mainScene.get();
    // Without a battle the link stays at its defaults, with null nodes and empty hooks.
    if (!scene) return link;
    link.scene = scene;
    link.uiLayer = scene->uiLayer.get();
    link.bloodBar = scene->bloodBar;
    link.bloodAtlas = scene->bloodAtlas;
    link.maxBloodAtlas = scene->maxBloodAtlas;
    link.isMirror = scene->isMirror;
    link.littlePassIndex = scene->littlePassIndex;

    // The hooks hold the scene weakly: the battle may be gone when a late callback runs.
    Weak<MainScene> battle(scene);
    link.setWFlash = [battle](Sprite* flash) {
        if (MainScene* s = battle.get()) s->wFlash = flash;
    };
    link.createLaser = [battle](Vec2 at) {
        MainScene* s = battle.get();
        if (!s) return;
        if (Ptr<CarLaser> laser = CarLaser::create(at)) {
            s->addChild(laser, kLaserZ);
            s->carLaser = laser.get();
        }
    };
    link.spawnPendingWave = [battle] {
        MainScene* s = battle.get();
        if (!s || !s->waveSpawnPending) return;
        // Cleared before the spawn, so that a call made again during addEnemy() or after it cannot
        // release the same wave twice.
        s->waveSpawnPending = false;
        s->addEnemy(0);
    };
    // Needs no scene lookup, since the explosion hangs on the parent it is given.
    link.explodeBoss = [](Node* parent, Vec2 at) { ExplodeBoss::create(parent, at); };
    link.twinBoss = [battle](int number) -> Enemy_Armature* {
        MainScene* s = battle.get();
        if (!s) return nullptr;
        // A number other than 22 or 23 gives null, just as a missing scene does.
        return number == 22 ? s->enemy22.get() : number == 23 ? s->enemy23.get() : nullptr;
    };
    link.setBossBar = [battle](BossBloodBar* bar) {
        if (MainScene* s = battle.get()) s->bossBloodBar = static_cast<Node*>(bar);
    };
    link.clearBossBar = [battle](BossBloodBar* bar) {
        MainScene* s = battle.get();
        if (s && s->bossBloodBar.get() == static_cast<Node*>(bar)) s->bossBloodBar.reset();
    };
    link.scheduleTurret = [battle](int turret, bool on) {
        if (MainScene* s = battle.get()) s->scheduleTurret(turret, on);
    };
    // Still to come from the battle: the low-health overlay (addHongSpr) and the revive offer; until
    // then the vehicle only records the request.
    return link;
}
