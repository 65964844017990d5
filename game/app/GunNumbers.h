#pragma once
// Gun numbers: 1..10, index = number - 1. Keys "name%d" take the index, keys "%d_X" the number.
// Number 10 is the starting gun, with unlimited reserve; 9 is the prize-wheel gun.

inline constexpr int kGunCount = 10;
inline constexpr int kStartingGun = 10;
inline constexpr int kPrizeGun = 9;

inline constexpr bool isGunNumber(int gunNumber) { return gunNumber >= 1 && gunNumber <= kGunCount; }
