/*
 * Steps the gun's spread and reload by one frame per call, and moves ammunition from reserve to
 * magazine.
 */
#include "battle/GunState.h"

#include "app/Saturating.h"

bool GunState::recoverSpread() {
    if (spreadFactor <= 1) return false;
    spreadFactor -= 0.005f;
    return true;
}

int GunState::reloadStep() {
    reloadFrames += 1;
    const int c = reloadFrames;
    const float total = reloadTime * 60;
    // Counts down so the highest step passed wins: with reloadTime 2, frame 16 gives 1 and frame
    // 136 gives 9.
    for (int i = 9; i >= 1; --i)
        if (c > total * i * 0.125) return i;
    return 0;
}

void GunState::refill() {
    if (unlimitedAmmo) {
        clipAmmo = clipSize;
        return;
    }
    const int need = saturating::subtract(clipSize, clipAmmo);
    if (reserveAmmo < need) {
        saturating::addTo(clipAmmo, reserveAmmo);
        reserveAmmo = 0;
    } else {
        clipAmmo = clipSize;
        reserveAmmo = saturating::subtract(reserveAmmo, need);
    }
}
