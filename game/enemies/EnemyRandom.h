#pragma once
// The battle's random numbers: everything in a battle draws from the C library's lrand48, seeded when
// the battle scene is built, so a seeded test replays a battle draw for draw.
#include <cstdlib>

namespace enemy_random {

// An integer in [0, n); n must be positive.
inline int below(int n) { return static_cast<int>(lrand48() % n); }
// Uniform in [0, 1): lrand48 gives 31 bits.
inline float uniform() { return static_cast<float>(static_cast<double>(lrand48()) * (1.0 / 2147483648.0)); }
// Uniform in [-1, 1).
inline float signedUniform() { return uniform() * 2 - 1; }

} // namespace enemy_random
