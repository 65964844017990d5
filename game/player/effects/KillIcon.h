#pragma once
// KillIcon: the badge of one kill that appears mid-screen on the HUD, flies to its kind's kill counter
// and, as it lands, adds the kill to that counter and to the stage's mission.
#include "battle/BattleTypes.h" // KillIconType: killIcon_body, killIcon_fatal, killIcon_blast, killIcon_turret
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

class KillIcon : public kestrel::Sprite {
public:
    static constexpr int kZOrder = 1000;
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr kestrel::Vec2 kStart{400, 140};

    // Added to the battle's HUD layer; null for a kind outside 0..3 or without a HUD.
    static kestrel::Ptr<KillIcon> create(KillIconType kind);
    std::string className() const override { return "KillIcon"; }

    KillIconType getKind() const { return kind_; }
    // The picture and the HUD counter a kind flies to.
    static const char* pictureOf(KillIconType kind);
    static kestrel::Vec2 targetOf(KillIconType kind);
    // The mission event a landing icon reports (setTaskNum), 0 for none.
    static int taskOf(KillIconType kind);

protected:
    explicit KillIcon(KillIconType kind) : kind_(kind) {}

private:
    void arrive();
    KillIconType kind_;
};
