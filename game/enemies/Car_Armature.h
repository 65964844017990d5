#pragma once
// Car_Armature: the base of the enemy vehicles that cross the battlefield. A vehicle never fires; it
// drives one movement pattern (possibly switching to an acceleration), counts as escaped when it gets
// off the field and, when destroyed, counts for the missions. Each kind writes its lane's spawn
// interval when it is created, so the vehicle waves know when the next one may come.
#include "enemies/Enemy_Armature.h"
#include "kestrel/geometry.h"

#include <string>

class Car_Armature : public Enemy_Armature {
public:
    std::string className() const override { return "Car_Armature"; }

    // The per-frame movement patterns; speed is signed, positive to the right.
    enum class Pattern {
        none,
        baseMove1, // drive left, escape past x -500
        baseMove2, // drive right, escape past x 800
        addMove1,  // accelerate right by 0.06 a frame, escape past x 800
        addMove2,  // the same by 0.1
        move1,     // brake past x 100, rest, then addMove1
        move3,     // the same, braking harder and resting shorter
        move5,     // brake at brakeX, rest restFrames, then addMove2
        move4,     // pass x 150, then addMove1
        move6,     // sway up and down while driving, escape past x 1300
        move2,     // drive left, turn back at x 200
    };

    // Vehicles drive on their pattern's timer; move itself does nothing.
    void move(float) override {}
    // The centre of the content box (the aim assist's point for a vehicle without weak spot).
    kestrel::Vec2 getDeadlyPosition() const override;
    // The turn-back pattern: left until x < 200, then right and accelerating.
    virtual void move2(float dt);

    // Starts a pattern, ending the one that ran.
    void drive(Pattern p);
    Pattern pattern() const { return pattern_; }
    static const char* patternName(Pattern p);

    // ---- the patterns' frames ----
    void baseMove1(float dt);
    void baseMove2(float dt);
    void addMove1(float dt);
    void addMove2(float dt);
    void move1(float dt);
    void move3(float dt);
    void move5(float dt);
    void move4(float dt);
    void move6(float dt);

    // ---- fields, in this order ----
    int moveCount = 0;  // frames spent at rest
    int restFrames = 0; // the random brake's rest
    int brakeX = 0;     // where the random brake starts braking
    int swayCount = 0;  // the sway's phase
    int baseY = 0;      // the sway's centre line

protected:
    // Joins the battle at position (its bottom-left corner), drawn by height, marked for the missions
    // about vehicles.
    Car_Armature(const std::string& animationName, kestrel::Vec2 position);
    ~Car_Armature() override;

    // The vehicle drove off the field: counted, gone at once and without reward. It may be the last
    // one holding itself, inside its own pattern: it is kept until the frame ends.
    void escape();
    // The lane's next spawn waits this many frames.
    void setLaneCooldown(int lane, int frames);
    // On the survival stage a destroyed vehicle shows the tally mark over itself.
    void addStageTally();
    // The shared part of a destruction: the timers stop, the bar hides, the explosion and "dead"
    // start, the battle and the vehicle shake.
    void wreck();
    // The health of the kind's entry; the bar sits barAbove over the top.
    void setUp(int healthEntry, float barAbove);
    // The common starts. From the left: speed 4, swaying or braking (one random bit). From the right:
    // speed -3.6, turning back or driving through. Each writes the pattern's cooldown into the lane.
    void startSwayOrBrake(int lane, int swayCooldown, int brakeCooldown);
    void startFromRight(int lane, int throughCooldown);

private:
    // One frame of braking past fromX: the count of frames at rest read on this frame, or -1 while
    // the vehicle is not yet at rest.
    int brakeFrame(float fromX, float deceleration);
    Pattern pattern_ = Pattern::none;
};
