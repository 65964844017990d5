#pragma once
// GunState: the gun in hand and what goes with it — its numbers, the magazine and reserve, the
// reload, the spread of sustained fire, where the shot lands, the shot feedback counters and the
// gun's sounds. The battle scene owns one; the firing and HUD code read and change it.
#include "app/GunNumbers.h"
#include "kestrel/geometry.h"

#include <array>
#include <string>

struct GunState {
    // Spread recovery of one frame: true when the spread was still above rest and shrank.
    bool recoverSpread();
    // One frame of a running reload: the step reached, 0 before the first eighth of the reload time,
    // 1..8 for the reload ring's segments, 9 (at 1.125 times the reload time) to fill the magazine.
    int reloadStep();
    // Fills the magazine: in full with unlimited ammunition, else from the reserve as far as it goes.
    void refill();

    int gunNumber = kStartingGun;
    int attackPower = 0;
    int fireInterval = 0;
    int clipSize = 0;
    float accuracy = 1;
    float accuracyInUse = 1;
    float reloadTime = 0;
    int clipAmmo = 0;
    int reserveAmmo = 0;
    bool unlimitedAmmo = false;
    // The magazine content per gun number, kept while a gun is put away.
    std::array<int, kGunCount> perGunClip{};

    bool fireHeld = false;
    int fireCounter = 0;
    bool isReloading = false;
    int reloadFrames = 0;
    bool watchingGun = false;   // the magazine cycle follows the gun's movements
    int reloadSegmentShown = 0; // highest lit segment of the running reload, 0 for none

    float spreadFactor = 1;
    int spreadRange = 20;
    kestrel::Vec2 aimPoint;
    kestrel::Vec2 touchPoint;
    int shakeFrames = 0;
    int tracerFrames = 0;

    std::string attackSound;
    std::string reloadSound;
};
