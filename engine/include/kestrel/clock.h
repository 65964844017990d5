#pragma once
// The one source of wall time, calendar date and start-up seed. Tests and tools fix it.
#include <cstdint>
#include <ctime>

namespace kestrel {

struct CalendarDate {
    int year = 1970, month = 1, day = 1; // month 1..12
};

class Clock {
public:
    // Seconds since the epoch: the fixed value when set, else the system time.
    static std::time_t now();
    static CalendarDate today();
    static void fixTime(std::time_t t);
    static void fixDate(CalendarDate d);
    static void unfix();
    // Advances a fixed time, so a replay sees time move as the frames go by.
    static void advanceFixed(double seconds);
};

// Private random source for engine internals (particles, jitter), so they never draw from
// the game's lrand48 stream.
class EngineRandom {
public:
    // The state a fresh process starts from.
    static constexpr std::uint64_t kStartSeed = 0x9E3779B97F4A7C15ull;
    static void seed(std::uint64_t s);
    static std::uint32_t next();
    static float uniform(); // [0, 1)
    static float range(float lo, float hi);
};

} // namespace kestrel
