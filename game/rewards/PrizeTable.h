#pragma once
// The prize wheel's eight sectors: which roll wins which prize, what a prize puts into the save and the
// picture that shows it. Sector k, clockwise from the top, holds prize type k.
#include "kestrel/settings.h"

#include <string>

class PrizeTable {
public:
    static constexpr int kSectors = 8;
    static constexpr int kRolls = 10000;  // a single draw's roll is below this
    static constexpr int kNoPrize = -1;   // the rolls that fall between the ranges
    static constexpr int kFirstPrize = 1; // what a gap gives before any draw won a prize

    // The prize type of a single draw's roll (0..9999): 1, 3, 5 or 7 in four equal quarters, kNoPrize
    // for the seven rolls between them (10, 2500, 2510, 5000, 5010, 7500, 7510) and out of range.
    static int typeForRoll(int roll);
    // A gap keeps the previous draw's prize.
    static int prizeForRoll(int roll, int previous);
    // A ten-draw slot: one of 1, 3, 5, 7 from a draw of 0..3.
    static int typeForSlot(int quarter);

    // Writes the prize into the save: a gun, a health pack, money (saturating, from no less than 0) or
    // two bombs. An unknown type changes nothing.
    static void grant(kestrel::Settings& st, int type);
    // "award/aword_%d.png" with type + 1; empty for an unknown type.
    static std::string picture(int type);
};
