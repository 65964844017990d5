#pragma once
// The prize wheel pointer's step machine: from the sector it shows it speeds up from one step per 14
// frames to one per 4, runs, brakes over nine steps and stops on the prize's sector. One call of
// updateRotation is one frame, whatever the time scale.
class WheelPointer {
public:
    // Starts a run from `sector` (0..7) toward the prize's sector.
    void start(int sector, int prize);
    // One frame. True when the pointer took a step this frame (one sector clockwise).
    bool updateRotation();
    bool isRunning() const { return running_; }
    // Steps and frames of the current or last run.
    int steps() const { return steps_; }
    int frames() const { return frames_; }
    // The sector shown now.
    int sector() const { return sector_; }

    int stepDelay = 12, stepDelta = -2, stepFrames = 0, stepCount = 0, stepsToBrake = 0;

private:
    bool running_ = false;
    int steps_ = 0, frames_ = 0, sector_ = 0;
};
