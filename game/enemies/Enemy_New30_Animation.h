#pragma once
// Enemy_New30_Animation: the gunship. It comes in already worn (part of its health gone), wanders
// over the field on a jet flame and sweeps the vehicle with long bursts of its gun; while the gun
// fires its hull opens, the flame swings in front and the hull's outline changes with it.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_Boss.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>
#include <vector>

class Enemy_New30_Animation : public Enemy_Boss {
public:
    static constexpr EnemyKind kKind = EnemyKind::New30;
    enum Phase { gun = 1 };
    static constexpr const char* kGunKey = "gunPhase";
    static constexpr const char* kFlameKey = "flameFollow";
    static constexpr int kStartingDamage = 900;
    static constexpr int kShotDamage = 3;
    // Shots on every 5th count to 95, "run" again at 100, the phase ends past 400.
    static constexpr int kShotEvery = 5, kLastShot = 95, kGunDone = 100, kGunFrames = 400;
    static constexpr const char* kOpenHull = "npc30_4";

    static kestrel::Ptr<Enemy_New30_Animation> create(int startX, int stopLine, int y, bool flag);
    std::string className() const override { return "Enemy_New30_Animation"; }

    // Always the gun.
    void chooseAttack() override;
    void gunPhase(float dt);
    // The hull's outline of the moment: the closed hull's, or the open one's while the gun is out.
    const std::vector<kestrel::Rect>& getBoundingBox() override;
    // The rig's frame events: the hull opens ("1_1"), the flame goes back ("1_D_1"), it closes ("1_D_2").
    void frameEvent(const std::string& event);
    void followFlame(float dt);

    kestrel::Weak<kestrel::Sprite> flameSprite;
    bool hullOpen = false;

protected:
    Enemy_New30_Animation(int startX, int stopLine, int y, bool flag);

private:
    std::vector<kestrel::Rect> openHullBoxes_; // what getBoundingBox() last gave out for the open hull
};
