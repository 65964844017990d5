/*
 * Supplies the current time, the calendar date and pseudo-random numbers, with time and date open
 * to being fixed so that runs can repeat. The Clock methods share one state behind a mutex. The
 * random numbers come from a separate 64-bit state that next moves on and seed replaces.
 */
#include "kestrel/clock.h"

#include <atomic>
#include <mutex>

namespace kestrel {
namespace {
struct ClockState {
    std::mutex m;
    bool timeFixed = false;
    // Kept as a double so that fractions add up: four advances of 0.25 move now() by one second.
    double fixedTime = 0;
    bool dateFixed = false;
    CalendarDate fixedDate;
};
ClockState& state() {
    static ClockState s;
    return s;
}
std::uint64_t rngState = EngineRandom::kStartSeed;
} // namespace

std::time_t Clock::now() {
    auto& s = state();
    std::lock_guard g(s.m);
    if (s.timeFixed) return static_cast<std::time_t>(s.fixedTime);
    return std::time(nullptr);
}

CalendarDate Clock::today() {
    auto& s = state();
    std::time_t t;
    {
        std::lock_guard g(s.m);
        // A fixed date wins over a fixed time, so advanceFixed does not move it.
        if (s.dateFixed) return s.fixedDate;
        t = s.timeFixed ? static_cast<std::time_t>(s.fixedTime) : std::time(nullptr);
    }
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0: 124, 0, 1 becomes 2024, 1, 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

void Clock::fixTime(std::time_t t) {
    auto& s = state();
    std::lock_guard g(s.m);
    s.timeFixed = true;
    s.fixedTime = static_cast<double>(t);
}

void Clock::fixDate(CalendarDate d) {
    auto& s = state();
    std::lock_guard g(s.m);
    s.dateFixed = true;
    s.fixedDate = d;
}

void Clock::unfix() {
    auto& s = state();
    std::lock_guard g(s.m);
    s.timeFixed = s.dateFixed = false;
}

void Clock::advanceFixed(double seconds) {
    auto& s = state();
    std::lock_guard g(s.m);
    if (s.timeFixed) s.fixedTime += seconds;
}

// splitmix64: small, fast and independent of the C library's generators.
void EngineRandom::seed(std::uint64_t s) { rngState = s; }
std::uint32_t EngineRandom::next() {
    std::uint64_t z = (rngState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}
// The top 24 bits fit a float exactly, so the result runs from 0 to 16777215/16777216 and never
// rounds up to 1.
float EngineRandom::uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
float EngineRandom::range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

} // namespace kestrel
