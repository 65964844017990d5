#pragma once
// The saved progress of a won stage: the unlock frontier, the stage's best stars and the prize-wheel
// spin of its first three-star clear. Every key is written the moment it changes.
#include "kestrel/settings.h"

struct WinRecord {
    int pass = 0; // the stage won ("passIndex", "littlePassIndex" when it was recorded)
    int littlePass = 0;
    int stars = 0;
    bool frontierWon = false;       // the stage was the first not yet won
    bool campaignCompleted = false; // ... and the last stage of the campaign
    int spinsEarned = 0;            // 1 for the first three-star clear, else 0
};

// Records a win of the saved stage with that many stars (1..3). After the last stage of the campaign
// the frontier stays on it and "campaignComplete" is set, so no won stage is ever locked again.
WinRecord recordWin(kestrel::Settings& st, int stars);
