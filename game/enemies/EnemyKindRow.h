#pragma once
// What the battle knows of an enemy kind without building one: the row of the enemy-kind registry
// (EnemyKinds.h) and the placement its spawn takes. The battle's set-up tables, the level script and
// the simulator's spawn all read these rows.
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <cstddef>

class Enemy_Armature;

// Every kind of the catalogue, in the shipped table's row order.
enum class EnemyKind : int {
    // infantry
    New1,
    New3,
    New4,
    New10,
    New11,
    New12,
    New14,
    New16,
    New17,
    New18,
    // minions released by bosses
    New28,
    New32,
    // bosses
    New15,
    New21,
    New22,
    New23,
    New24,
    New29,
    New30,
    New31,
    // vehicles
    PropCar1,
    PropCar2,
    PropCar3,
    Car2,
    Car3,
    Car4,
    Car5,
    Car6,
    Car7,
    Car8,
    Car9,
};
inline constexpr std::size_t kEnemyKindCount = static_cast<std::size_t>(EnemyKind::Car9) + 1;

// Bosses and minions take their health from their own formulas; infantry and vehicles from the
// battle's health table.
enum class EnemyRole { infantry, minion, boss, vehicle };

// The battle has this many body-box lists; a kind names one by index.
inline constexpr int kBodyBoxListCount = 33;
// ...and this many entries in its enemy health table.
inline constexpr int kHealthTableSize = 19;
inline constexpr int kNoHealthEntry = -1;

// Where a new enemy goes: it enters with its right edge at startX, stops with it at stopLine and
// walks at height y. A vehicle starts with its left edge at startX and waits in vehicle lane `lane`.
struct SpawnDef {
    int startX = -100;
    int stopLine = 0;
    int y = 0;
    float delay = 0; // seconds, for the kinds that wait before they charge
    // A boss's last create argument: set (non-zero) for the short form with half the health and a
    // small bar; the helicopter boss reads it as its type.
    int bossFlag = 0;
    int lane = 0; // the vehicle lane whose cooldown a vehicle sets
};

using EnemySpawn = kestrel::Ptr<Enemy_Armature> (*)(const SpawnDef&);

struct EnemyKindRow {
    EnemyKind kind;
    int number;            // the number in the class name
    const char* className; // the name spawned, recorded and dumped
    EnemyRole role;
    const char* animation; // "<animation><N>.png" and ".plist" for N below sheets, "<animation>.ExportJson"
    int sheets;
    const char* extraAnimation; // a second file of one sheet the kind builds on; may be null
    int bodyBoxList;
    const char* bodyBoxTexture; // the texture that list is built from
    int healthEntry;            // kNoHealthEntry for bosses and minions
    EnemySpawn spawn;           // null while the kind's class is not built
};

// The level script's create(startX, stopLine, y), as a row's spawn.
template <class Kind> kestrel::Ptr<Enemy_Armature> spawnWalker(const SpawnDef& d) {
    return Kind::create(d.startX, d.stopLine, d.y);
}

// A boss releases its bombers where it stands, with a stop line past the field: here the release
// point is the stop line's place, so the bomber appears with its right edge there.
inline constexpr int kReleasedStopLine = 1000;
template <class Kind> kestrel::Ptr<Enemy_Armature> spawnReleased(const SpawnDef& d) {
    return Kind::create(d.stopLine, kReleasedStopLine, d.y);
}

// A boss: create(startX, stopLine, y, flag), the flag as the kind takes it (bool or int).
template <class Kind> kestrel::Ptr<Enemy_Armature> spawnBoss(const SpawnDef& d) {
    return Kind::create(d.startX, d.stopLine, d.y, d.bossFlag);
}

// A kind that rides in, waits d.delay seconds and charges.
template <class Kind> kestrel::Ptr<Enemy_Armature> spawnWaiting(const SpawnDef& d) {
    return Kind::create(d.startX, d.stopLine, d.y, d.delay);
}

// The vehicle waves' create(position, lane), as a row's spawn.
template <class Kind> kestrel::Ptr<Enemy_Armature> spawnVehicle(const SpawnDef& d) {
    return Kind::create(kestrel::Vec2(static_cast<float>(d.startX), static_cast<float>(d.y)), d.lane);
}
