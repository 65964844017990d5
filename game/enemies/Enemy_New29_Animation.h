#pragma once
// Enemy_New29_Animation: the leaping boss. It drops onto the field from above, wanders over its upper
// half and takes turns at four attacks: a flame breath, a ground slam, a missile barrage and a leap
// that lands on the player's vehicle. Each attack starts by cutting short whatever the last one left
// moving.
#include "enemies/Enemy_Boss.h"
#include "kestrel/sprite.h"

#include <functional>
#include <string>
#include <vector>

class Enemy_New29_Animation : public Enemy_Boss {
public:
    static constexpr EnemyKind kKind = EnemyKind::New29;
    static constexpr float kDropHeight = 500;
    static constexpr float kDropSeconds = 1;
    // Every attack lasts this many frames, finished or not.
    static constexpr int kPhaseFrames = 300;
    static constexpr const char* kPhaseKey = "attackPhase";
    static constexpr const char* kShadowKey = "shadowFollow";
    static constexpr const char* kFlameHurtKey = "flameHurt";
    enum Phase { flamePhase = 1, slamPhase = 2, barragePhase = 3, leapPhase = 4 };
    static constexpr kestrel::Vec2 kShadowAt{4, -86};

    static kestrel::Ptr<Enemy_New29_Animation> create(int startX, int stopLine, int y, bool flag);
    std::string className() const override { return "Enemy_New29_Animation"; }

    const std::vector<kestrel::Rect>& getBoundingBox() override;
    void chooseAttack() override;
    // It never walks in: the drop does.
    void move(float) override {}

    // ---- fields ----
    int shadowMode = 0; // during a leap: 1 the shadow stays at shadowAnchor, 2 only its height does
    kestrel::Vec2 shadowAnchor;
    kestrel::Weak<kestrel::Sprite> flameSprite;
    bool landed = false;

protected:
    void onDeath() override;

private:
    Enemy_New29_Animation(int startX, int stopLine, int y, bool flag);

    void land();
    // To a random point over the upper half of the field, again and again.
    void wander();
    // What an earlier attack left running ends: flights, handlers, the flame and the leap's shadow.
    void cutShort();
    // Plays a movement and runs then once it has completed.
    void playThen(const char* movement, std::function<void()> then);
    void flyThen(kestrel::Vec2 target, std::function<void()> then);
    void startAttack(int phase, std::function<void()> opening);

    void breathe();
    void slam();
    void barrageStep(float dt);
    void leap();
    void leapImpact();
    void leapDone();
    void followShadow(float dt);
    void onFrameEvent(const std::string& event);

    std::vector<kestrel::Rect> boxes_;
};
