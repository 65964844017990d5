#pragma once
// The bot through the campaign's real stages: each stage opened with a gun suited to its chapter
// (written to the saved keys before the battle opens) and played by the bot to its end.
#include "Autoplay.h"

#include <string>
#include <vector>

namespace hostkit {

struct StagePick {
    int pass = 0, stage = 0;
};

// "all" (the 24 stages in order) or a comma list of P-S ("1-1,2-5"); false with why on bad input.
bool parseStageList(const std::string& text, std::vector<StagePick>& out, std::string& why);

// The gun for a chapter: the lowest that its bosses do not count as weak (6, 7, 8, 9).
int chapterGun(int pass);

// Saved keys for a fair start: the chapter's gun owned, equipped and stocked beside the starting gun,
// a repaired vehicle, two health packs and two bombs.
void prepareStage(int pass);

// Opens the stage and lets the bot play it; the summary of the battle (result "none" when the stage
// did not open).
AutoplaySummary autoplayStage(Session& session, StagePick pick, const AutoplayOptions& opts);

} // namespace hostkit
