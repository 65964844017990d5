#pragma once
// VehicleWaves: the enemy vehicles that drive across the field beside the infantry script. One frame
// counter per lane and the spawn interval each lane waits (the cooldown of the last vehicle created
// there, which the vehicle writes through the battle); what each spawn sends; the survival lanes' base
// heights and the bag of the convoy bikes' pictures. The battle scene owns one and calls it every frame.
#include <array>
#include <vector>

struct VehicleWaves {
    // Counts lane 0..2's frame and tells whether it spawns now: true once the count before this
    // frame exceeds the lane's cooldown, and the count starts again from 0.
    bool spawnDue(int lane);

    // One frame of lane 0: every stage but the survival stage, and the survival stage too. The
    // tutorial's variant sends the pair of trucks where the others send the health truck.
    void addCar(bool tutorial);
    // One frame of the survival stage's lanes 1 and 2.
    void addCar2();
    // One spawn in survival lane 1 or 2, at that lane's height.
    void _addCar(int lane);
    // What lane 0's draw r (0..19) sends, and what survival lane 1 or 2's draw r (0..17) sends.
    void spawnFor(int r, bool tutorial);
    void laneSpawnFor(int lane, int r);
    // The next picture variant 0..3 of a convoy bike.
    int getRandInt2();

    int carFrames = 600; // lane 0: the vehicle waves of every stage but the survival stage
    std::array<int, 3> laneCooldown{600, 600, 600};
    int laneFrames1 = 600; // the survival stage's two extra lanes, started alike
    int laneFrames2 = 600;
    std::array<int, 3> carY1{70, 70, 140}; // base heights of survival lanes 1 and 2
    std::vector<int> carBag;

private:
    void convoy();
    // The column of eight from the left, rows at baseY + the listed heights, in lane `lane`.
    void column(int baseY, int lane);
    void pairOfTrucks(int baseY, int lane);
};
