/*
 * Turns saved spins into prizes and meter points. Both kinds of draw check the spin count, pay,
 * then roll and grant each prize; only the single draw updates the prize that a later gap in the
 * rolls repeats.
 */
#include "rewards/PrizeDraw.h"

#include "app/GameRandom.h"
#include "app/GunNumbers.h"
#include "app/Saturating.h"
#include "app/SaveKeys.h"
#include "rewards/PrizeTable.h"

#include <algorithm>

namespace {
std::string gunKey() { return save::key(save::kGunCanUse, kPrizeGun - 1); }
} // namespace

int PrizeDraw::spins() const { return std::max(0, st_.getInt(save::kAwardNum)); }

int PrizeDraw::points() const { return std::max(0, st_.getInt(save::kShaluzhi)); }

// The caller must have checked that n spins are there. Ten spins add 20 points.
void PrizeDraw::pay(int n) {
    st_.setInt(save::kAwardNum, spins() - n);
    st_.setInt(save::kShaluzhi, saturating::add(points(), n * kPointsPerSpin));
}

std::optional<int> PrizeDraw::drawOne() {
    if (spins() < 1) return std::nullopt;
    pay(1);
    prize_ = PrizeTable::prizeForRoll(game_random::below(PrizeTable::kRolls), prize_);
    PrizeTable::grant(st_, prize_);
    return prize_;
}

std::optional<PrizeDraw::TenPrizes> PrizeDraw::drawTen() {
    if (spins() < kTen) return std::nullopt;
    pay(kTen);
    TenPrizes prizes{};
    for (int& p : prizes) {
        p = PrizeTable::typeForSlot(game_random::below(4));
        PrizeTable::grant(st_, p);
    }
    return prizes;
}

bool PrizeDraw::gunOffered() const { return !st_.getBool(gunKey()) && points() >= kPointsForGun; }

// The points are not spent; the owned flag is what ends the offer.
bool PrizeDraw::claimGun() {
    if (!gunOffered()) return false;
    st_.setBool(gunKey(), true);
    return true;
}
