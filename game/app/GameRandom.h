#pragma once
// The game's one random stream: every draw in a battle comes from the C library's lrand48, seeded when
// the battle scene is built, so a seeded run replays draw for draw. Each helper makes exactly one draw
// (two for none), so callers can rely on the order of their calls.
#include <cstdlib>

namespace game_random {

// An integer in [0, n): the draw modulo n. No draw, and 0, for n of 0 or less (there is no such range).
inline int below(long n) { return n > 0 ? static_cast<int>(lrand48() % n) : 0; }
// Heads or tails: an odd draw.
inline bool coin() { return lrand48() % 2 != 0; }
// Uniform in [0, 1): the draw's 31 bits scaled in double precision.
inline double uniformDouble() { return static_cast<double>(lrand48()) * (1.0 / 2147483648.0); }
// The same rounded to float; the top few draws round up to exactly 1.
inline float uniform() { return static_cast<float>(uniformDouble()); }
// Rounded to float and kept below 1, for steering that must never reach its bound.
inline float uniformBelowOne() {
    const float f = uniform();
    return f < 1.0f ? f : 0.99999994f;
}
// Uniform in [-1, 1], from uniform() (so 1 for the top draws).
inline float signedUniform() { return uniform() * 2 - 1; }
// Uniform in [-1, 1), from uniformBelowOne().
inline float signedBelowOne() { return uniformBelowOne() * 2.0f - 1.0f; }

} // namespace game_random
