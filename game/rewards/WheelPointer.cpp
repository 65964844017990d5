/*
 * Moves the pointer one sector per step while stepDelay, the wait between steps, shrinks from 12
 * to 2, holds there for stepsToBrake more steps and then grows until the run ends.
 */
#include "rewards/WheelPointer.h"

#include "rewards/PrizeTable.h"

#include <algorithm>

void WheelPointer::start(int sector, int prize) {
    sector_ = std::clamp(sector, 0, PrizeTable::kSectors - 1);
    stepDelay = 12;
    stepDelta = -2;
    stepCount = 0;
    stepFrames = 0;
    // A run takes 5 + stepsToBrake + 9 steps, which is 32 - sector_ + prize: from sector 2 to
    // prize 5 that is 35, and (2 + 35) % 8 = 5.
    stepsToBrake = 18 - sector_ + prize;
    steps_ = 0;
    frames_ = 0;
    running_ = true;
}

bool WheelPointer::updateRotation() {
    if (!running_) return false;
    ++frames_;
    if (stepFrames++ <= stepDelay) return false;
    stepDelay += stepDelta;
    stepFrames = 0;
    ++steps_;
    sector_ = (sector_ + 1) % PrizeTable::kSectors;
    if (stepDelay > 12) {
        if (stepCount++ == 3) running_ = false;
    } else if (stepDelay <= 2) {
        stepDelay = 2;
        stepDelta = 0;
        if (stepCount++ == stepsToBrake) {
            stepDelta = 2;
            stepCount = 0;
        }
    }
    return true;
}
