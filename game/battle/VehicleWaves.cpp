#include "battle/VehicleWaves.h"

bool VehicleWaves::spawnDue(int lane) {
    if (lane < 0 || lane >= static_cast<int>(laneCooldown.size())) return false;
    int& frames = lane == 0 ? carFrames : lane == 1 ? laneFrames1 : laneFrames2;
    const int before = frames;
    frames += 1;
    if (before <= laneCooldown[static_cast<std::size_t>(lane)]) return false;
    frames = 0;
    return true;
}
