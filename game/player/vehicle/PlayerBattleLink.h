#pragma once
// PlayerBattleLink: what the player's vehicle and the health bars need of the battle they live in —
// the nodes they join, the HUD widgets they update, two facts of the stage and the few battle
// operations they start. fromScene() reads it off the live battle scene; tests build their own.
// Every pointer may be null and every hook empty: the vehicle and the bars then do without.
#include "kestrel/geometry.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_widgets.h"

#include <functional>

class Enemy_Armature;
class BossBloodBar;

struct PlayerBattleLink {
    kestrel::Weak<kestrel::Node> scene;                   // the battle layer: vehicle, laser, enemy bars
    kestrel::Weak<kestrel::Node> uiLayer;                 // the HUD layer: hint bubble, boss bar
    kestrel::Weak<kestrel::ui::ProgressBar> bloodBar;     // HUD health bar
    kestrel::Weak<kestrel::ui::DigitLabel> bloodAtlas;    // HUD health number
    kestrel::Weak<kestrel::ui::DigitLabel> maxBloodAtlas; // HUD maximum-health number
    bool isMirror = false;
    int littlePassIndex = 0;

    // The low-health red overlay on or off.
    std::function<void(bool on)> addHongSpr;
    // Turret routine 1..3 of the vehicle's part W scheduled every frame (on) or stopped (off).
    std::function<void(int turret, bool on)> scheduleTurret;
    // The W turret's muzzle flash, which the battle shows while turret 1 fires.
    std::function<void(kestrel::Sprite* flash)> setWFlash;
    // The vehicle's beam emitter, created at the given battle position.
    std::function<void(kestrel::Vec2 position)> createLaser;
    // Spawns the wave that was held back while the vehicle was dead, if one was.
    std::function<void()> spawnPendingWave;
    // Opens the revive offer (which pauses the battle).
    std::function<void()> showRevive;
    // A boss-size explosion attached to parent at a point of its space.
    std::function<void(kestrel::Node* parent, kestrel::Vec2 position)> explodeBoss;

    // The twin bosses by number (22 or 23); null once that twin has died.
    std::function<Enemy_Armature*(int number)> twinBoss;
    // The battle's boss-bar slot: set when a boss bar is built, cleared (only if it still names that
    // bar) when the bar removes itself, so nothing calls a bar that has gone.
    std::function<void(BossBloodBar* bar)> setBossBar;
    std::function<void(BossBloodBar* bar)> clearBossBar;

    // The battle scene of the game context, as far as it offers these; empty without one.
    static PlayerBattleLink fromScene();
};
