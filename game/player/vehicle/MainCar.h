#pragma once
// MainCar: the player's armoured vehicle. It drives in from the left, parks and bobs, shows its fitted
// parts, and owns the player's health: every kind of damage comes in through collisionWithEnemyBullet,
// which feeds the HUD, the growing damage smoke and, at zero, the death sequence and revive offer.
#include "battle/BattleHandle.h"
#include "kestrel/armature.h"
#include "kestrel/particles.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <array>
#include <string>

enum mainCar_state : int {
    mainCar_run = 0,
    mainCar_dead = 3,
};

class MainCar : public kestrel::Armature {
public:
    static constexpr const char* kAnimation = "VDRX_Player_MainCar_Animation";

    // Builds the vehicle for the battle of the game context and adds it to that battle at z 160.
    static kestrel::Ptr<MainCar> create();
    std::string className() const override { return "MainCar"; }

    // Entrance drive, every frame until the vehicle has passed stopX.
    virtual void move(float dt);
    // mainCar_run starts the drive, mainCar_dead the death sequence (once).
    virtual void setState(mainCar_state s);
    // The hull without the gun mount: a fixed local rectangle in the parent's space.
    kestrel::Rect getBoundingBox() const override;

    // The middle third of the body, which most projectiles test.
    kestrel::Rect getBoundingRect() const;
    // The whole body.
    kestrel::Rect getRealyBoundingRect() const;

    // The one way the vehicle loses health.
    void collisionWithEnemyBullet(int damage);
    // Damage smoke: one stage further if the health calls for it.
    void addFire();
    // After healing: the smoke stage re-derived from the health, then addFire().
    void addFire2();
    void isStartAttack(bool on);
    void setWudi(bool on);
    void revive();
    // The hint bubble without its timer (battle tutorial).
    void setSay();
    void say(float dt);
    // A random point over the body for a smoke emitter, in the vehicle's own space.
    kestrel::Vec2 getRandPosition();

    // Health as a share of the maximum; 0 when the maximum is not positive.
    float healthRatio() const;
    kestrel::Node* scene() const { return battle.link().battleLayer(); }

    int nowBlood = 0;
    int maxBlood = 0;
    float driveSpeed = 10;
    int stopX = 500;
    mainCar_state state = mainCar_run;
    BattleHandle battle; // the battle it fights in
    kestrel::MovementPlayer* animation = nullptr;
    kestrel::Weak<kestrel::Sprite> sayBubble;
    int sayFrames = 0;
    int damageStage = 1;
    bool isDead = false;
    float bodyWidth = 0, bodyHeight = 0;
    bool isWudi = false;
    kestrel::Weak<kestrel::Sprite> wudiSprite;
    std::array<kestrel::Weak<kestrel::ParticleSystem>, 4> smoke;
    unsigned dyingSoundId = 0;
    int hongShown = 0;
    int wLevel = 1;
    kestrel::Weak<kestrel::Sprite> wFlash;
    // Times the death sequence has asked the battle for the revive offer.
    int reviveRequests = 0;

protected:
    MainCar();
    bool init();

private:
    void addPartPictures(int hLevel, int lLevel);
    void startBob();
    // HUD health number and bar.
    void showHealth(const std::string& number, float percent);
    void showHealth();
    kestrel::Ptr<kestrel::Sprite> makeBubble();
    // Where the hint bubble shows: above the vehicle, on the HUD layer (which a mirrored battle does not
    // flip).
    kestrel::Vec2 bubbleSpot() const;
    void fillSmoke(int slot, const char* file);
    void emptySmoke(int slot);
    void runDeathSequence();
    void deathBlast();
    void requestRevive();
};
