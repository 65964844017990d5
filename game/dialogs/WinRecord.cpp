/*
 * Turns a win into saved progress in three separate steps: the frontier, the best stars and the
 * one-time spin. The stage is read into the record at the start, because the first step may move
 * the saved stage keys on to the next stage. The later steps therefore build their keys from the
 * record.
 */
#include "dialogs/WinRecord.h"

#include "app/Saturating.h"
#include "app/SaveKeys.h"

namespace {
constexpr int kChapters = 4;
constexpr int kStages = 6;
// Counts the stages through from 1: chapter 2, stage 3 gives 9, and the last stage gives 24.
int ordinal(int pass, int littlePass) { return (pass - 1) * kStages + littlePass; }
} // namespace

WinRecord recordWin(kestrel::Settings& st, int stars) {
    WinRecord r;
    r.pass = st.getInt(save::kPassIndex);
    r.littlePass = st.getInt(save::kLittlePassIndex);
    r.stars = stars;
    const int n = st.getInt(save::kNextPassIndex);
    const int m = st.getInt(save::kNextLittlePassIndex);

    // Replaying an earlier stage changes neither the frontier nor the stage keys. Winning at the
    // frontier moves both: (2, 6) leads to (3, 1), and (2, 3) to (2, 4).
    if (ordinal(r.pass, r.littlePass) == ordinal(n, m)) {
        r.frontierWon = true;
        if (n >= kChapters && m >= kStages) {
            r.campaignCompleted = true;
            st.setBool(save::kCampaignComplete, true);
        } else {
            const int next = m >= kStages ? n + 1 : n;
            const int nextLittle = m >= kStages ? 1 : m + 1;
            st.setInt(save::kNextPassIndex, next);
            st.setInt(save::kNextLittlePassIndex, nextLittle);
            st.setInt(save::kPassIndex, next);
            st.setInt(save::kLastPassIndex, next);
            st.setInt(save::kLittlePassIndex, nextLittle);
        }
    }

    const std::string best = save::key(save::kStarLevel, r.pass, r.littlePass);
    // A weaker replay never lowers the saved rating.
    if (st.getInt(best) < stars) st.setInt(best, stars);

    const std::string award = save::key(save::kGetAward, r.pass, r.littlePass);
    // The flag is saved with the spin, so another three-star win of the same stage earns none.
    if (stars == 3 && !st.getBool(award)) {
        st.setBool(award, true);
        st.setInt(save::kAwardNum, saturating::add(st.getInt(save::kAwardNum), 1));
        r.spinsEarned = 1;
    }
    return r;
}
