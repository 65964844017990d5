#pragma once
// ZhanDouji: the fighter of the bomb button's strike. It crosses the top of the battle from left to
// right, drops one bomb (ZhanDouji_DaoDan) as soon as it is over the field, and flies off.
//
// The strike as a whole hands the vehicle its invincibility back as it found it: the fighter notes
// whether the vehicle was invincible when it was created, and the bomb's explosion ends invincibility
// only if it was not, and only while the victory banner has not begun. The bomb button therefore
// creates the fighter before it makes the vehicle invincible.
#include "battle/BattleHandle.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

class ZhanDouji : public kestrel::Sprite {
public:
    static constexpr float kStartX = -200, kStartY = 450;
    static constexpr float kSpeed = 7;   // points per frame
    static constexpr float kEndX = 1200; // gone once past this

    // Joins the battle at its start point (picture "npc20_0.png" for the bomb button).
    static kestrel::Ptr<ZhanDouji> create(const std::string& picture);
    static kestrel::Ptr<ZhanDouji> create(const std::string& picture, const BattleHandle& battle);
    std::string className() const override { return "ZhanDouji"; }

    // One frame of flight: forward, the drop over the field, the exit.
    void update(float dt) override;

    BattleHandle battle; // the battle it fights in
    bool bombDropped = false;
    // The vehicle was invincible before this strike began.
    bool wudiBefore = false;

protected:
    ZhanDouji() = default;
    void init(const std::string& picture, const BattleHandle& link);
};
