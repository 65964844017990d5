/*
 * Answers whether today's reward is gone by comparing the saved date with the clock, and writes a
 * broken run back as 0 on the way.
 */
#include "rewards/PerDayCheck.h"

#include "app/SaveKeys.h"
#include "kestrel/clock.h"
#include "kestrel/settings.h"
#include "rewards/DailyCalendar.h"

bool isGetedPerDayMF() {
    kestrel::Settings& st = kestrel::Settings::shared();
    const kestrel::CalendarDate today = kestrel::Clock::today();
    const DailyCalendar::Check c = DailyCalendar::check(DailyCalendar::stored(st), today);
    if (c.resetRun && st.getInt(save::kContinue) != 0) st.setInt(save::kContinue, 0);
    return c.taken || DailyCalendar::paidOn(st, today);
}
