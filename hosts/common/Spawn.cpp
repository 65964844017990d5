#include "Spawn.h"

#include "app/Global.h"
#include "battle/MainScene.h"
#include "enemies/EnemyKinds.h"

namespace hostkit {
namespace {

const EnemyKindRow* spawnable(const std::string& className) {
    const EnemyKindRow* row = findEnemyKind(kEnemyKinds, className);
    return row && row->spawn ? row : nullptr;
}

} // namespace

bool isEnemyKind(const std::string& className) { return spawnable(className) != nullptr; }

bool isVehicleKind(const std::string& className) {
    const EnemyKindRow* row = spawnable(className);
    return row && row->role == EnemyRole::vehicle;
}

bool spawnEnemy(const std::string& className, int stopLine, int y, std::string& why, int extra) {
    const EnemyKindRow* row = spawnable(className);
    if (!row) {
        why = "no enemy kind named '" + className + "'";
        return false;
    }
    MainScene* scene = Global::instance()->mainScene.get();
    if (!scene) {
        why = "there is no battle to spawn into";
        return false;
    }
    const bool vehicle = row->role == EnemyRole::vehicle;
    SpawnDef where{kSpawnStartX, stopLine, y, kSpawnWaitSeconds};
    if (vehicle) {
        where = SpawnDef{stopLine, 0, y};
        where.lane = extra;
    } else {
        where.bossFlag = extra;
    }
    // A spawned battle is the driver's alone: the stage's vehicle lanes stop (and, below, its script).
    scene->removeTimer("addCar");
    scene->removeTimer("addCarHelp");
    scene->removeTimer("addCar2");
    if (!row->spawn(where)) {
        why = "the enemy " + className + " could not be made";
        return false;
    }
    if (vehicle) return true;
    // No wave follows the spawned ones: the battle is won when they are all dead.
    if (!scene->lastWave) scene->setIsCanWin();
    return true;
}

} // namespace hostkit
