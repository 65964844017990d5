/*
 * Builds the table of enemy rows as a compile-time constant, so reading a row needs no start-up
 * step. Each row pairs plain data with a pointer to a spawn adapter, which unpacks a SpawnDef into
 * the arguments its class's create takes; that is why the class headers are included here. Code
 * holding a row can therefore spawn its enemy without naming the class. Rows may share an
 * animation, body-box list or health entry: PropCar2, PropCar3 and Car7 all use list 12 and entry
 * 13. The assertion after the table checks the rows, and the accessor at the end relies on their
 * order.
 */
#pragma once
// The enemy-kind registry: one row per kind of the catalogue, in EnemyKind order. A new kind is its
// class's file plus its enumerator and row here; the check below stops the build when a row is out of
// place or disagrees with another. Kinds whose class is not built yet have no spawn.
#include "enemies/Car_Armature2.h"
#include "enemies/Car_Armature3.h"
#include "enemies/Car_Armature4.h"
#include "enemies/Car_Armature5.h"
#include "enemies/Car_Armature6.h"
#include "enemies/Car_Armature7.h"
#include "enemies/Car_Armature8.h"
#include "enemies/Car_Armature9.h"
#include "enemies/Car_Prop_Armature1.h"
#include "enemies/Car_Prop_Armature2.h"
#include "enemies/Car_Prop_Armature3.h"
#include "enemies/EnemyKindRow.h"
#include "enemies/EnemyKindTable.h"
#include "enemies/Enemy_New10_Animation.h"
#include "enemies/Enemy_New11_Animation.h"
#include "enemies/Enemy_New12_Animation.h"
#include "enemies/Enemy_New14_Animation.h"
#include "enemies/Enemy_New15_Animation.h"
#include "enemies/Enemy_New16_Animation.h"
#include "enemies/Enemy_New17_Animation.h"
#include "enemies/Enemy_New18_Animation.h"
#include "enemies/Enemy_New1_Animation.h"
#include "enemies/Enemy_New21_Animation.h"
#include "enemies/Enemy_New22_Animation.h"
#include "enemies/Enemy_New23_Animation.h"
#include "enemies/Enemy_New24_Animation.h"
#include "enemies/Enemy_New28_Animation.h"
#include "enemies/Enemy_New29_Animation.h"
#include "enemies/Enemy_New30_Animation.h"
#include "enemies/Enemy_New31_Animation.h"
#include "enemies/Enemy_New32_Animation.h"
#include "enemies/Enemy_New3_Animation.h"
#include "enemies/Enemy_New4_Animation.h"

#include <array>

// clang-format off
inline constexpr std::array<EnemyKindRow, kEnemyKindCount> kEnemyKinds = {{
    // kind, number, class name, role, animation and its sheets, extra animation, body-box list and its texture,
    // health entry, spawn
    {EnemyKind::New1,      1,  "Enemy_New1_Animation",  EnemyRole::infantry, "VDRX_Enemy_New1_Animation",  1, nullptr,                          0,  "npc1_0",      1,  spawnWalker<Enemy_New1_Animation>},
    {EnemyKind::New3,      3,  "Enemy_New3_Animation",  EnemyRole::infantry, "VDRX_Enemy_New3_Animation",  1, nullptr,                          2,  "npc3_0",      3,  spawnWalker<Enemy_New3_Animation>},
    {EnemyKind::New4,      4,  "Enemy_New4_Animation",  EnemyRole::infantry, "VDRX_Enemy_New4_Animation",  1, nullptr,                          3,  "npc24_car_0", 0,  spawnWalker<Enemy_New4_Animation>},
    {EnemyKind::New10,     10, "Enemy_New10_Animation", EnemyRole::infantry, "VDRX_Enemy_New10_Animation", 1, nullptr,                          9,  "npc10_0",     10, spawnWalker<Enemy_New10_Animation>},
    {EnemyKind::New11,     11, "Enemy_New11_Animation", EnemyRole::infantry, "VDRX_Enemy_New11_Animation", 1, nullptr,                          10, "npc11_0",     11, spawnWalker<Enemy_New11_Animation>},
    {EnemyKind::New12,     12, "Enemy_New12_Animation", EnemyRole::infantry, "VDRX_Enemy_New12_Animation", 1, nullptr,                          11, "npc12_0",     12, spawnWalker<Enemy_New12_Animation>},
    {EnemyKind::New14,     14, "Enemy_New14_Animation", EnemyRole::infantry, "VDRX_Enemy_New14_Animation", 1, nullptr,                          13, "npc14_11",    14, spawnWalker<Enemy_New14_Animation>},
    {EnemyKind::New16,     16, "Enemy_New16_Animation", EnemyRole::infantry, "VDRX_Enemy_New16_Animation", 1, nullptr,                          15, "npc16_0",     16, spawnWalker<Enemy_New16_Animation>},
    {EnemyKind::New17,     17, "Enemy_New17_Animation", EnemyRole::infantry, "VDRX_Enemy_New17_Animation", 1, nullptr,                          16, "npc17_0",     17, spawnWalker<Enemy_New17_Animation>},
    {EnemyKind::New18,     18, "Enemy_New18_Animation", EnemyRole::infantry, "VDRX_Enemy_New18_Animation", 1, nullptr,                          17, "npc18_0",     18, spawnWalker<Enemy_New18_Animation>},
    {EnemyKind::New28,     28, "Enemy_New28_Animation", EnemyRole::minion,   "VDRX_Enemy_New28_Animation", 1, nullptr,                          27, "npc28_0",     kNoHealthEntry, spawnReleased<Enemy_New28_Animation>},
    // The rushing motorbike rides the motorbike's animation.
    {EnemyKind::New32,     32, "Enemy_New32_Animation", EnemyRole::minion,   "VDRX_Enemy_New26_Animation", 3, nullptr,                          27, "npc28_0",     kNoHealthEntry, spawnWaiting<Enemy_New32_Animation>},
    {EnemyKind::New15,     15, "Enemy_New15_Animation", EnemyRole::boss,     "VDRX_Enemy_New15_Animation", 1, nullptr,                          14, "npc15_0",     kNoHealthEntry, spawnBoss<Enemy_New15_Animation>},
    {EnemyKind::New21,     21, "Enemy_New21_Animation", EnemyRole::boss,     "VDRX_Enemy_New21_Animation", 1, nullptr,                          20, "npc21_0",     kNoHealthEntry, spawnBoss<Enemy_New21_Animation>},
    {EnemyKind::New22,     22, "Enemy_New22_Animation", EnemyRole::boss,     "VDRX_Enemy_New22_Animation", 1, nullptr,                          21, "boss22_7",    kNoHealthEntry, spawnBoss<Enemy_New22_Animation>},
    {EnemyKind::New23,     23, "Enemy_New23_Animation", EnemyRole::boss,     "VDRX_Enemy_New23_Animation", 1, nullptr,                          22, "npc1_0",      kNoHealthEntry, spawnBoss<Enemy_New23_Animation>},
    // The chain-truck boss stands on a truck of its own file.
    {EnemyKind::New24,     24, "Enemy_New24_Animation", EnemyRole::boss,     "VDRX_Enemy_New24_Animation", 1, "VDRX_Enemy_New24_Car_Animation", 23, "npc24_0",     kNoHealthEntry, spawnBoss<Enemy_New24_Animation>},
    {EnemyKind::New29,     29, "Enemy_New29_Animation", EnemyRole::boss,     "VDRX_Enemy_New29_Animation", 2, nullptr,                          28, "4/boss29_0",  kNoHealthEntry, spawnBoss<Enemy_New29_Animation>},
    {EnemyKind::New30,     30, "Enemy_New30_Animation", EnemyRole::boss,     "VDRX_Enemy_New30_Animation", 1, nullptr,                          29, "npc30_0",     kNoHealthEntry, spawnBoss<Enemy_New30_Animation>},
    {EnemyKind::New31,     31, "Enemy_New31_Animation", EnemyRole::boss,     "VDRX_Enemy_New31_Animation", 1, nullptr,                          30, "npc31_1",     kNoHealthEntry, spawnBoss<Enemy_New31_Animation>},
    {EnemyKind::PropCar1,  1,  "Car_Prop_Armature1",    EnemyRole::vehicle,  "VDRX_Enemy_New7_Animation",  1, nullptr,                          6,  "npc7_0",      7,  spawnVehicle<Car_Prop_Armature1>},
    {EnemyKind::PropCar2,  2,  "Car_Prop_Armature2",    EnemyRole::vehicle,  "VDRX_Enemy_New13_Animation", 1, nullptr,                          12, "npc13_0",     13, spawnVehicle<Car_Prop_Armature2>},
    {EnemyKind::PropCar3,  3,  "Car_Prop_Armature3",    EnemyRole::vehicle,  "VDRX_Enemy_New13_Animation", 1, nullptr,                          12, "npc13_0",     13, spawnVehicle<Car_Prop_Armature3>},
    {EnemyKind::Car2,      2,  "Car_Armature2",         EnemyRole::vehicle,  "VDRX_Enemy_New33_Animation", 1, nullptr,                          32, "npc4_0",      4,  spawnVehicle<Car_Armature2>},
    {EnemyKind::Car3,      3,  "Car_Armature3",         EnemyRole::vehicle,  "VDRX_Enemy_New5_Animation",  1, nullptr,                          4,  "npc5_0",      5,  spawnVehicle<Car_Armature3>},
    {EnemyKind::Car4,      4,  "Car_Armature4",         EnemyRole::vehicle,  "VDRX_Enemy_New6_Animation",  1, nullptr,                          5,  "npc6_0",      6,  spawnVehicle<Car_Armature4>},
    {EnemyKind::Car5,      5,  "Car_Armature5",         EnemyRole::vehicle,  "VDRX_Enemy_New8_Animation",  1, nullptr,                          7,  "npc8_0",      8,  spawnVehicle<Car_Armature5>},
    {EnemyKind::Car6,      6,  "Car_Armature6",         EnemyRole::vehicle,  "VDRX_Enemy_New9_Animation",  1, nullptr,                          8,  "npc9_0",      9,  spawnVehicle<Car_Armature6>},
    {EnemyKind::Car7,      7,  "Car_Armature7",         EnemyRole::vehicle,  "VDRX_Enemy_New13_Animation", 1, nullptr,                          12, "npc13_0",     13, spawnVehicle<Car_Armature7>},
    // The motorbikes' list is rebuilt from "moto_5" during a battle.
    {EnemyKind::Car8,      8,  "Car_Armature8",         EnemyRole::vehicle,  "VDRX_Enemy_New26_Animation", 3, nullptr,                          25, "moto_1",      3,  spawnVehicle<Car_Armature8>},
    {EnemyKind::Car9,      9,  "Car_Armature9",         EnemyRole::vehicle,  "VDRX_Enemy_New32_Animation", 1, nullptr,                          31, "motuo0_0",    13, spawnVehicle<Car_Armature9>},
}};
// clang-format on

static_assert(enemyKindTableProblem(kEnemyKinds) == nullptr, "the enemy-kind table is unsound");

// Uses the enumerator's value as the array index, so the lookup is direct where findEnemyKind
// scans names. This works because the check refuses a table in which row i holds another kind than
// the one with value i. The array's length is derived from Car9, so Car9 has to stay the last
// enumerator: a kind put after it would index past the end, while one put before it without a row
// leaves later rows out of place and stops the build. The reference is to the constant table
// itself, so callers may keep it for the whole run.
constexpr const EnemyKindRow& enemyKindRow(EnemyKind kind) {
    // EnemyKind is a scoped enum, so its value needs an explicit cast to become an index. That
    // value is the position in the enum, not the number in the class name: New15 has value 12,
    // after ten infantry kinds and two minions, and selects row 12, whose number field is 15. The
    // index is not promised a range check at run time, so a kind cast from an integer must already
    // be known to lie in 0 to 30; in a constant expression, an index outside that range fails to
    // compile instead.
    return kEnemyKinds[static_cast<std::size_t>(kind)];
}
