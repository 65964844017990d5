#pragma once
// Small value types the battle shares with its enemies, effects and HUD.

// The four kill icons that fly to the HUD's kill counters.
enum KillIconType : int {
    killIcon_body = 0,   // ordinary kill
    killIcon_fatal = 1,  // weak-spot kill
    killIcon_blast = 2,  // killed by a bomb or a chain blast
    killIcon_turret = 3, // killed by the vehicle's turret
};
