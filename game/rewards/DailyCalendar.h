#pragma once
// The seven-day login run's calendar: whether today's reward was taken, whether the last collection was
// the day before (the run goes on) or not (a missed day or a clock set back: the run starts again), and
// each day's rewards. Dates are calendar dates as the clock gives them; the stored one may be anything.
#include "kestrel/clock.h"
#include "kestrel/settings.h"

class DailyCalendar {
public:
    static constexpr int kDays = 7;

    struct Check {
        bool taken = false;    // the stored date is today
        bool resetRun = false; // the run starts again at day 1
    };
    // Nothing stored yet (a 0 in the date) is not taken and keeps the run.
    static Check check(kestrel::CalendarDate stored, kestrel::CalendarDate today);
    // The stored date is the day before today (the last day of a month counted as the game counts it).
    static bool isDayBefore(kestrel::CalendarDate stored, kestrel::CalendarDate today);

    // The last kPaidMemory dates paid: a date among them is never paid again, whatever the clock did
    // in between. Bounded, so a clock once far in the future never locks the reward away.
    static constexpr int kPaidMemory = 31;
    static bool paidOn(const kestrel::Settings& st, kestrel::CalendarDate d);
    static void rememberPaid(kestrel::Settings& st, kestrel::CalendarDate d);

    static kestrel::CalendarDate stored(const kestrel::Settings& st);
    static void store(kestrel::Settings& st, kestrel::CalendarDate d);
    // The days collected in the current run, 0..7 (a damaged value reads as 0).
    static int run(const kestrel::Settings& st);
    // The run the dialog continues: a run of seven is complete and starts again at 0.
    static int runToOffer(const kestrel::Settings& st);

    // Day d's rewards (1..7) into the save; any other day gives nothing.
    static void grant(kestrel::Settings& st, int day);
};
