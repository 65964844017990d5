#pragma once
// DaoDan: the base of the enemy missiles the player can shoot down. A missile joins the battle scene
// and its list bossMissiles, trails an orange streak, soaks up the player's shots until its hit points
// are gone and then leaves with a puff. The kinds derive from it and add their picture and flight.
#include "battle/BattleHandle.h"
#include "kestrel/flipbook.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/trail.h"

#include <string>

class MainCar;

class DaoDan : public kestrel::Sprite {
public:
    static constexpr float kTrailFade = 1.0f;
    static constexpr float kTrailMinSegment = 17;
    static constexpr float kTrailStroke = 34;

    std::string className() const override { return "DaoDan"; }

    // A shot of the player: the damage adds up, and once it reaches hitPoints the missile is destroyed
    // with its puff and true is returned. A missile that has already left the battle takes no more.
    virtual bool collisionWithBullet(int damage);
    // The body rectangle recorded when the base part was built, around the anchor.
    kestrel::Rect getBoundingRect() const;
    // Destroyed: a puff where it was, out of the battle scene and out of bossMissiles.
    void removeSelf();
    // Out of the battle scene and bossMissiles without the puff (a missile that has struck).
    void removeQuietly();
    // True once the missile has left the battle by one of the two removals.
    bool hasLeft() const { return left_; }

    void onExit() override;

    float bodyWidth = 0, bodyHeight = 0;
    int hitPoints = 1;
    int damageTaken = 0;
    BattleHandle battle; // the battle it flies in
    kestrel::Weak<kestrel::Trail> trail;

    // A picture by name: a loaded sheet frame, else a picture file; null when neither exists.
    static kestrel::Ptr<kestrel::SheetFrame> findPicture(const std::string& name);
    // Sheet frames first..last of a "%d" pattern; null when none of them is loaded. loops < 0 repeats.
    static kestrel::Ptr<kestrel::Flipbook> findFrames(const char* pattern, int first, int last, float delay,
                                                      int loops);

protected:
    DaoDan() = default;
    // The base part with a start position: placed there, added to the battle scene at z, listed in
    // bossMissiles, and followed by its streak. False (and nothing added) without a battle scene.
    // Callers look their picture up first, so that a missing one leaves no trace in the battle.
    bool initWithPosition(kestrel::Vec2 position, int z);
    // Without a position (the chain): only the list; the kind places and adds itself.
    bool initWithoutPosition();

    MainCar* vehicle() const;
    // The damaging explosion at the missile's position.
    void explodeOnVehicle(int damage);
    // Damage straight to the vehicle, with no explosion.
    void hurtVehicle(int damage);

    // Shows the animation's first frame at once (the box is right before the first step) and plays it.
    void playFrames(kestrel::Flipbook* frames);

private:
    void followTrail();
    // The streak stops following and goes once its ribbon has faded.
    void releaseTrail();
    void showPuff();
    void leaveBattle();
    bool left_ = false;
    bool trailReleased_ = false;
};
