/*
 * Sends one parsed buy command to the matching stats call and returns it as a line parseScript
 * reads back, the same text whether or not the purchase went through.
 */
#include "Buy.h"

#include "player/stats/Purchases.h"
#include "player/stats/StatTables.h"

namespace hostkit {
namespace {

// Gives -1 when no name matches, and buy passes that on as it is.
int letterIndex(const std::string& letter, const char* const* names, int count) {
    for (int i = 0; i < count; ++i)
        if (letter == names[i]) return i;
    return -1;
}

} // namespace

std::string buy(const Command& c) {
    const std::string gun = std::to_string(c.gun);
    if (c.name == "repair") {
        stats::repair();
        return "buy repair";
    }
    if (c.name == "ammo") {
        stats::buyAmmo(c.gun);
        return "buy ammo " + gun;
    }
    if (c.name == "gun") {
        stats::buyGun(c.gun);
        return "buy gun " + gun;
    }
    if (c.name == "part") {
        stats::upgradePart(letterIndex(c.part, stats::carUnit, stats::kPartCount));
        return "buy part " + c.part;
    }
    // parseLine accepts no other kind, so what is left is a unit, as in "buy unit 3 L".
    stats::upgradeGunUnit(c.gun, letterIndex(c.part, stats::gunUnit, stats::kUnitCount));
    return "buy unit " + gun + " " + c.part;
}

} // namespace hostkit
