#pragma once
// MainCarHurtEffect: a hit mark that flashes at a random point of the player's vehicle when an enemy
// shot lands. It plays its frames and, whatever their length, removes itself on its 20th frame.
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

class MainCarHurtEffect : public kestrel::Sprite {
public:
    static constexpr int kLifeFrames = 20;
    static constexpr float kFrameSeconds = 0.1f;

    // In the battle scene near the vehicle; null (nothing shown) without a vehicle.
    static kestrel::Ptr<MainCarHurtEffect> create();
    std::string className() const override { return "MainCarHurtEffect"; }

    void update(float dt) override;
    int getFrames() const { return frames_; }

protected:
    MainCarHurtEffect() = default;

private:
    int frames_ = 0;
};
