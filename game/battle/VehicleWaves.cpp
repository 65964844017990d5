// When which vehicles come, and where they start.
#include "battle/VehicleWaves.h"

#include "app/GameRandom.h"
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

using kestrel::Vec2;

namespace {
// Just off the left and the right edge of the field.
constexpr float kLeftStart = -300, kRightStart = 800;
constexpr int kColumnCooldown = 900;

Vec2 at(float x, int y) { return {x, static_cast<float>(y)}; }

// One of the cars 2..7, on a random side.
void carOnRandomSide(int number, int y, int lane) {
    const Vec2 p = at(game_random::below(2) == 0 ? kLeftStart : kRightStart, y);
    switch (number) {
    case 2:
        Car_Armature2::create(p, lane);
        break;
    case 3:
        Car_Armature3::create(p, lane);
        break;
    case 4:
        Car_Armature4::create(p, lane);
        break;
    case 5:
        Car_Armature5::create(p, lane);
        break;
    case 6:
        Car_Armature6::create(p, lane);
        break;
    case 7:
        Car_Armature7::create(p, lane);
        break;
    default:
        break;
    }
}
} // namespace

bool VehicleWaves::spawnDue(int lane) {
    if (lane < 0 || lane >= static_cast<int>(laneCooldown.size())) return false;
    int& frames = lane == 0 ? carFrames : lane == 1 ? laneFrames1 : laneFrames2;
    const int before = frames;
    frames += 1;
    if (before <= laneCooldown[static_cast<std::size_t>(lane)]) return false;
    frames = 0;
    return true;
}

int VehicleWaves::getRandInt2() {
    if (carBag.empty()) {
        carBag = {0, 0, 1, 1, 2, 2, 3, 3};
        carBag.push_back(game_random::below(2));
        carBag.push_back(2 + game_random::below(2));
    }
    const auto i = static_cast<std::size_t>(game_random::below(static_cast<long>(carBag.size())));
    const int v = carBag[i];
    carBag.erase(carBag.begin() + static_cast<long>(i));
    return v;
}

void VehicleWaves::addCar(bool tutorial) {
    if (!spawnDue(0)) return;
    spawnFor(game_random::below(20), tutorial);
}

void VehicleWaves::spawnFor(int r, bool tutorial) {
    constexpr int y = 60, lane = 0;
    switch (r) {
    case 0:
    case 14:
    case 15:
    case 16:
        // The tutorial sends no health packs.
        if (tutorial)
            pairOfTrucks(0, lane);
        else
            Car_Prop_Armature1::create(at(kLeftStart, y), lane);
        break;
    case 1:
        Car_Prop_Armature2::create(at(kRightStart, y), lane);
        break;
    case 2:
        Car_Prop_Armature3::create(at(kRightStart, y), lane);
        break;
    case 3:
    case 13:
        convoy();
        break;
    case 10:
        Car_Armature8::create(at(kRightStart, y), lane);
        break;
    case 11:
        pairOfTrucks(0, lane);
        break;
    case 12:
        column(0, lane);
        laneCooldown[0] = kColumnCooldown;
        break;
    case 17:
    case 18:
    case 19:
        carOnRandomSide(6, y, lane);
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        carOnRandomSide(r - 2, y, lane);
        break; // cars 2..7
    default:
        break;
    }
}

void VehicleWaves::convoy() {
    const bool outerRows = game_random::below(2) == 0;
    const int low = outerRows ? 50 : 45, high = outerRows ? 90 : 85;
    for (int x = 800; x <= 1200; x += 100)
        for (int y : {low, high})
            Car_Armature9::create(at(static_cast<float>(x), y), getRandInt2());
}

void VehicleWaves::column(int baseY, int lane) {
    struct Place {
        int kind, k, b, y;
    };
    static constexpr Place kColumn[] = {{4, 80, 300, 50},  {5, 80, 300, 80},   {4, 200, 900, 60},
                                        {4, 200, 900, 90}, {5, 200, 1500, 50}, {5, 200, 1800, 80},
                                        {5, 200, 580, 60}, {4, 200, 580, 90}};
    for (const Place& p : kColumn) {
        const Vec2 where = at(static_cast<float>(-(game_random::below(p.k) + p.b)), baseY + p.y);
        if (p.kind == 4)
            Car_Armature4::create(where, lane);
        else
            Car_Armature5::create(where, lane);
    }
}

void VehicleWaves::pairOfTrucks(int baseY, int lane) {
    Car_Armature3::create(at(-150, baseY + 90), lane);
    Car_Armature7::create(at(-450, baseY + 50), lane);
}

void VehicleWaves::addCar2() {
    if (spawnDue(1)) _addCar(1);
    if (spawnDue(2)) _addCar(2);
}

void VehicleWaves::_addCar(int lane) {
    if (lane < 1 || lane > 2) return;
    laneSpawnFor(lane, game_random::below(18));
}

void VehicleWaves::laneSpawnFor(int lane, int r) {
    if (lane < 1 || lane > 2) return;
    const int y = carY1[static_cast<std::size_t>(lane)];
    if (r < 0) {
        return;
    } else if (r == 0) {
        Car_Prop_Armature1::create(at(kLeftStart, y + 60), lane);
    } else if (r == 1) {
        Car_Prop_Armature2::create(at(kRightStart, y + 60), lane);
    } else if (r == 2) {
        Car_Prop_Armature3::create(at(kRightStart, y + 60), lane);
    } else if (r <= 8) {
        carOnRandomSide(r - 1, y + 60, lane);
    } else if (r <= 14) {
        column(y, lane);
        // Lane 1's wait, whichever lane sent the column.
        laneCooldown[1] = kColumnCooldown;
    } else if (r <= 17) {
        pairOfTrucks(y, lane);
    }
}
