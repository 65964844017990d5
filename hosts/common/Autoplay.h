#pragma once
// Autoplay: a bot that plays the running battle as a player would, through touches alone. It drags the
// crosshair onto the best target's weak spot, holds the fire button while a shot would land, and taps
// the HUD's buttons to heal, call the bomb, reload and switch guns. It reads the battle to decide and
// never changes it, so its sessions record and replay like any other.
#include "kestrel/geometry.h"

#include <string>
#include <vector>

namespace hostkit {

class Session;

// ---- what the bot sees of the battle, once a frame (plain data, so that its choices can be tested) ----

struct EnemySeen {
    const void* id = nullptr; // the same enemy from frame to frame; never followed
    kestrel::Rect box;        // outer box, battle coordinates
    kestrel::Vec2 aim;        // the best point to shoot at, inside the crosshair's reach
    bool aimHits = false;     // a shot landing exactly on aim hits the enemy
    float aimValue = 0;       // expected worth of a shot at aim under the current spread (weak spot 2)
    int healthLeft = 0;
    float vx = 0; // movement along x per frame, from the last frame
};

struct BattleSeen {
    long frame = 0;              // frames the bot has played
    bool canAim = false;         // the gun is up and listening to drags
    bool mirrored = false;       // the battle is drawn flipped left to right
    kestrel::Vec2 crosshair;     // battle coordinates
    bool underCrosshair = false; // a shot at the crosshair now would hit some enemy
    int clip = 0, clipSize = 0, reserve = 0;
    bool unlimited = false, reloading = false;
    bool vehiclePresent = false;
    int health = 0, maxHealth = 0;
    kestrel::Vec2 vehicle;
    int healthPacks = 0, bombs = 0;
    bool bombReady = false;
    std::vector<EnemySeen> enemies; // the living ones
};

// The HUD buttons the bot uses.
enum class Button { Fire, Bomb, HealthPack, NextGun, Reload };
inline constexpr int kButtonCount = 5;
// The widget names tried for a button, first found wins.
const std::vector<std::string>& buttonNames(Button b);
// The button's name in summaries.
const char* buttonRole(Button b);

struct Decision {
    bool aim = false;
    kestrel::Vec2 aimAt;   // where the crosshair should go
    bool fire = false;     // hold the fire button (false: release it)
    bool keepFire = false; // leave the fire button as it is
    bool press = false;    // tap one button
    Button button = Button::Reload;
    const void* target = nullptr;
};

// The choices: which enemy, where to aim, when to fire and which button to tap. Remembers its target
// and how recently each button was tapped.
class AutoplayBrain {
public:
    // The crosshair moves at most this far per frame, as a quick but human drag.
    static constexpr float kMaxAimStep = 60;
    // Health below this share of the maximum calls for a health pack.
    static constexpr float kHealBelow = 0.4f;
    // This many enemies within kCloseRange of the vehicle call for the bomb (fewer when health is low).
    static constexpr int kBombCrowd = 6;
    static constexpr float kCloseRange = 350;

    Decision decide(const BattleSeen& seen);
    // The index of the enemy to shoot at, or -1 when there is none.
    int chooseTarget(const BattleSeen& seen) const;

private:
    bool ready(Button b, long frame, long cooldown) const;
    const void* target_ = nullptr;
    long lastPress_[kButtonCount] = {-100000, -100000, -100000, -100000, -100000};
};

// The aiming finger: turns "crosshair to there" into touches. The battle moves the crosshair by the
// finger's movement times 1.5 (mirrored along x in a flipped battle); the finger starts its strokes in
// an empty part of the screen and lifts and starts again before it would leave the screen.
class DragFinger {
public:
    static constexpr float kGain = 1.5f;
    struct Event {
        const char* phase; // "down", "move", "up"
        kestrel::Vec2 at;  // screen design points
    };
    // The touches that move the crosshair from `from` towards `to` by at most maxStep.
    std::vector<Event> step(kestrel::Vec2 from, kestrel::Vec2 to, bool mirrored, float maxStep);
    // Lifts the finger if it is down.
    std::vector<Event> lift();
    bool isDown() const { return down_; }
    kestrel::Vec2 position() const { return at_; }

private:
    bool down_ = false;
    kestrel::Vec2 at_;
};

struct AutoplayOptions {
    long maxFrames = 36000; // ten minutes
};

struct AutoplaySummary {
    std::string result = "none"; // won, lost, timeout, left (the battle closed), none (no battle)
    int pass = 0, stage = 0;
    long frames = 0;      // frames the bot played
    int battleFrames = 0; // the battle's own count when the summary was taken (coins landed)
    int kills = 0, shots = 0, moneyEarned = 0, health = 0, maxHealth = 0;
    int healthPacksUsed = 0, bombsUsed = 0, gunSwitches = 0, reloads = 0;
    std::vector<std::string> missingWidgets; // buttons the bot wanted and could not find
};

// {"autoplay":{...}} on one line.
std::string autoplaySummaryJson(const AutoplaySummary& s);

// Plays the running battle until it is won or lost or the frame limit is reached, then lets the kill
// coins that are still flying land, so that the money is complete. No battle: result "none".
AutoplaySummary runAutoplay(Session& session, const AutoplayOptions& opts = {});

} // namespace hostkit
