#pragma once
// VehicleWaves: the timers of the enemy vehicles that drive across the field beside the infantry
// script — one frame counter per lane, the spawn interval each lane waits (the cooldown of the last
// vehicle created there) and the survival lanes' base heights. The battle scene owns one.
#include <array>

struct VehicleWaves {
    // Counts lane 0..2's frame and tells whether it spawns now: true once the count before this
    // frame exceeds the lane's cooldown, and the count starts again from 0.
    bool spawnDue(int lane);

    int carFrames = 600; // lane 0: the vehicle waves of every stage but the survival stage
    std::array<int, 3> laneCooldown{600, 600, 0};
    int laneFrames1 = 600; // the survival stage's two extra lanes
    int laneFrames2 = 0;
    std::array<int, 3> carY1{70, 70, 140}; // base heights of survival lanes 1 and 2
};
