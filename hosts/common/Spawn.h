#pragma once
// Enemies placed by class name, for short test battles and benchmarks that do not wait for the level
// script: the driver's `spawn KIND X Y` and the registry of kinds behind it. Each kind is made the way
// the level script makes it, through its class's create(startX, stopLine, y).
#include <functional>
#include <string>
#include <vector>

namespace hostkit {

// Makes one enemy of a kind in the running battle; false when it could not be made.
using EnemyMaker = std::function<bool(int startX, int stopLine, int y)>;

// Where spawned enemies enter: the level script's nearest start offset, just off the left edge.
inline constexpr int kSpawnStartX = -100;

// Adds a kind, or replaces the maker of a kind already known. The kinds this build has are known from
// the start.
void registerEnemyKind(const std::string& className, EnemyMaker make);
bool isEnemyKind(const std::string& className);
// The known class names, sorted.
std::vector<std::string> enemyKinds();

// Spawns an enemy of the kind into the running battle: it enters from kSpawnStartX, stops with its
// right edge at stopLine and walks at height y. Spawned enemies make up the battle's last wave, so
// that killing all of them wins it. False with why when there is no battle or no such kind.
bool spawnEnemy(const std::string& className, int stopLine, int y, std::string& why);

} // namespace hostkit
