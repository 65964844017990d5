#pragma once
// Enemies placed by class name, for short test battles and benchmarks that do not wait for the level
// script: the driver's `spawn KIND X Y [FLAG]`. The kinds are the enemy registry's rows whose class is built;
// each is made through its row's spawn, the way the level script makes it.
#include <string>

namespace hostkit {

// Where spawned enemies enter: the level script's nearest start offset, just off the left edge.
inline constexpr int kSpawnStartX = -100;
// How long a spawned kind that waits before it charges waits: the first rider of a boss's squad.
inline constexpr float kSpawnWaitSeconds = 1.0f;

// True for a kind this build can spawn.
bool isEnemyKind(const std::string& className);
// True for a kind of the enemy vehicles (spawned in a lane).
bool isVehicleKind(const std::string& className);

// Spawns an enemy of the kind into the running battle: it enters from kSpawnStartX, stops with its
// right edge at stopLine and walks at height y. A boss's bomber is released with its right edge at
// stopLine instead, and a rider waits kSpawnWaitSeconds before he charges. Spawned enemies make up
// the battle's last wave, so that killing all of them wins it; minions, as ever, do not count there.
// The first spawn turns the stage into the driver's own battle: its script spawns no further wave and
// its vehicle lanes stop, so that only what the driver spawns takes part.
// A vehicle instead starts at (x, y) = (stopLine, y) in vehicle lane `extra` (the convoy bike takes its
// picture variant there) and drives its own pattern; vehicles are no part of any wave. A boss takes
// `extra` as its flag, its last create argument. False with why when there is no battle or no such kind.
bool spawnEnemy(const std::string& className, int stopLine, int y, std::string& why, int extra = 0);

} // namespace hostkit
