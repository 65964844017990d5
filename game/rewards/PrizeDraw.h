#pragma once
// The prize wheel's draws against the save: a draw takes its spins, adds its points and writes every
// prize it wins at once, so no way off the screen can lose a paid spin. Rolls come from the game's
// random stream. The points meter's gun is claimed once, at 100 points.
#include "kestrel/settings.h"

#include <array>
#include <optional>

class PrizeDraw {
public:
    static constexpr int kTen = 10;
    static constexpr int kPointsPerSpin = 2;
    static constexpr int kPointsForGun = 100;
    using TenPrizes = std::array<int, kTen>;

    explicit PrizeDraw(kestrel::Settings& st) : st_(st) {}

    // Saved spins and points; a damaged negative value reads as 0.
    int spins() const;
    int points() const;

    // One spin: its roll's prize (a gap keeps the last prize), granted. Empty, and nothing changed,
    // without a spin.
    std::optional<int> drawOne();
    // Ten spins: ten prizes from {1, 3, 5, 7}, all granted. Empty without ten spins.
    std::optional<TenPrizes> drawTen();
    // The prize of the last single draw; PrizeTable::kFirstPrize before the first.
    int lastPrize() const { return prize_; }

    // The meter's gun is offered while it is not owned and the points reach 100.
    bool gunOffered() const;
    // Gives the meter's gun ("gunCanUse8", by index); false when it was not on offer.
    bool claimGun();

private:
    void pay(int spins);
    kestrel::Settings& st_;
    int prize_ = 1;
};
