/*
 * Turns a stage list into picks, writes a loadout into the saved settings and hands an opened
 * battle to the bot. autoplayStage joins the steps in a fixed order: prepareStage, a one-line
 * battle script run through the session, then runAutoplay on that same session. The loadout
 * overwrites whatever those keys held in the shared Settings.
 */
#include "AutoplayStages.h"

#include "Script.h"
#include "Session.h"

#include "app/SaveKeys.h"
#include "kestrel/settings.h"

#include <sstream>

using namespace kestrel;

namespace hostkit {

namespace {
constexpr int kStartingGun = 10;
constexpr int kReserve = 5000;
constexpr int kPacks = 2;
constexpr int kBombs = 2;
} // namespace

// Clears out first, so earlier picks never survive; after a bad item, the valid ones before it
// stay in out. A trailing comma is accepted, but an empty item between two commas is refused.
bool parseStageList(const std::string& text, std::vector<StagePick>& out, std::string& why) {
    out.clear();
    if (text == "all") {
        for (int p = 1; p <= 4; ++p)
            for (int s = 1; s <= 6; ++s)
                out.push_back({p, s});
        return true;
    }
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) {
        int p = 0, s = 0;
        char dash = 0, extra = 0;
        std::istringstream one(item);
        // Reading extra must fail, which is how "1-2x" is refused; "1--2" reads the stage as -2
        // and fails the range test.
        if (!(one >> p >> dash >> s) || dash != '-' || (one >> extra) || p < 1 || p > 4 || s < 1 || s > 6) {
            why = "a stage is P-S with chapter 1..4 and stage 1..6, got '" + item + "'";
            return false;
        }
        out.push_back({p, s});
    }
    if (out.empty()) why = "no stage named";
    return !out.empty();
}

int chapterGun(int pass) { return pass >= 1 && pass <= 4 ? 5 + pass : 6; }

void prepareStage(int pass) {
    Settings& st = Settings::shared();
    const int gun = chapterGun(pass);
    // Guns count from 1 and their keys from 0: chapter 2 gives gun 7, so slots 6 and 9 are
    // equipped and the other eight cleared.
    for (int i = 0; i < 10; ++i)
        st.setBool(save::key(save::kGunEquip, i), i == gun - 1 || i == kStartingGun - 1);
    st.setBool(save::key(save::kGunCanUse, gun - 1), true);
    st.setInt(save::key(save::kLastBulletNum, gun - 1), kReserve);
    st.setInt(save::kNowBlood, st.getInt(save::kBlood));
    st.setInt(save::kBloodNum, kPacks);
    st.setInt(save::kBoomNum, kBombs);
}

AutoplaySummary autoplayStage(Session& session, StagePick pick, const AutoplayOptions& opts) {
    prepareStage(pick.pass);
    const ParseResult parsed =
        parseScript("battle " + std::to_string(pick.pass) + " " + std::to_string(pick.stage) + "\n");
    AutoplaySummary none;
    none.pass = pick.pass;
    none.stage = pick.stage;
    // A parse error stops before the session runs; either failure returns the default result with
    // pass and stage filled in.
    if (!parsed.error.empty() || session.run(parsed.commands) != 0) return none;
    return runAutoplay(session, opts);
}

} // namespace hostkit
