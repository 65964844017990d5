#include "Spawn.h"

#include "app/Global.h"
#include "battle/MainScene.h"

#include <map>

#if __has_include("enemies/Enemy_New1_Animation.h")
#include "enemies/Enemy_New1_Animation.h"
#define TRAVUN_HAS_ENEMY_NEW1 1
#else
#define TRAVUN_HAS_ENEMY_NEW1 0
#endif

namespace hostkit {
namespace {

// A kind whose class has the level script's create(startX, stopLine, y).
template <class Kind> EnemyMaker makerOf() {
    return
        [](int startX, int stopLine, int y) { return static_cast<bool>(Kind::create(startX, stopLine, y)); };
}

std::map<std::string, EnemyMaker>& registry() {
    static std::map<std::string, EnemyMaker> kinds = [] {
        std::map<std::string, EnemyMaker> k;
#if TRAVUN_HAS_ENEMY_NEW1
        k["Enemy_New1_Animation"] = makerOf<Enemy_New1_Animation>();
#endif
        return k;
    }();
    return kinds;
}

} // namespace

void registerEnemyKind(const std::string& className, EnemyMaker make) {
    if (make) registry()[className] = std::move(make);
}

bool isEnemyKind(const std::string& className) { return registry().count(className) != 0; }

std::vector<std::string> enemyKinds() {
    std::vector<std::string> names;
    for (const auto& [name, make] : registry())
        names.push_back(name);
    return names;
}

bool spawnEnemy(const std::string& className, int stopLine, int y, std::string& why) {
    auto it = registry().find(className);
    if (it == registry().end()) {
        why = "no enemy kind named '" + className + "'";
        return false;
    }
    MainScene* scene = Global::instance()->mainScene.get();
    if (!scene) {
        why = "there is no battle to spawn into";
        return false;
    }
    if (!it->second(kSpawnStartX, stopLine, y)) {
        why = "the enemy " + className + " could not be made";
        return false;
    }
    // No wave follows the spawned ones: the battle is won when they are all dead.
    if (!scene->lastWave) scene->setIsCanWin();
    return true;
}

} // namespace hostkit
