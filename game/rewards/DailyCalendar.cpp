/*
 * Works out from the save and a given date how the login run stands, and pays a day's reward into
 * the save. The check sorts the last collected date into taken, continuing or broken, while a
 * separate comma-separated list of paid dates lets a caller refuse a date that was already paid.
 * No function here keeps state of its own, so after a grant the caller has to store the date,
 * remember it as paid and advance the run itself.
 */
#include "rewards/DailyCalendar.h"

#include "app/SaveKeys.h"
#include "app/SavedCount.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using kestrel::CalendarDate;

namespace {
// The last day of a month as the run counts it: February from the 28th on, so a leap day and the 28th
// both lead into 1 March.
bool endsMonth(int month, int day) {
    if (month == 2) return day >= 28;
    if (month == 4 || month == 6 || month == 9 || month == 11) return day >= 30;
    return day == 31;
}

std::tuple<int, int, int> order(CalendarDate d) { return {d.year, d.month, d.day}; }

// Packs a date into one number by decimal places: 5 March of the year 2000 becomes 20000305.
std::int64_t stamp(CalendarDate d) {
    return std::int64_t{d.year} * 10000 + std::int64_t{d.month} * 100 + d.day;
}

// The remembered dates, oldest first; anything that is not a number is skipped.
std::vector<std::int64_t> paidStamps(const kestrel::Settings& st) {
    std::vector<std::int64_t> out;
    std::stringstream in(st.getString(save::kDailyPaid));
    std::string item;
    while (std::getline(in, item, ',')) {
        // At most 18 characters always fit a 64-bit integer, so stoll cannot overflow; the catch
        // is for misplaced signs, such as a lone minus.
        if (item.empty() || item.size() > 18 || item.find_first_not_of("-0123456789") != std::string::npos)
            continue;
        try {
            out.push_back(std::stoll(item));
        } catch (...) {
        }
    }
    return out;
}
} // namespace

bool DailyCalendar::isDayBefore(CalendarDate s, CalendarDate t) {
    if (s.year == t.year && s.month == t.month) return s.day == t.day - 1 && s.day >= 1;
    // 30 April leads into 1 May here. In a leap year 28 February to 29 February has already
    // matched as a step within the month.
    if (s.year == t.year) return t.month == s.month + 1 && t.day == 1 && endsMonth(s.month, s.day);
    return s.year == t.year - 1 && s.month == 12 && s.day == 31 && t.month == 1 && t.day == 1;
}

DailyCalendar::Check DailyCalendar::check(CalendarDate s, CalendarDate t) {
    if (s.year == 0 || s.month == 0 || s.day == 0) return {};
    // Equality has to be tested first: a date is not the day before itself, so the last line would
    // end the run.
    if (order(s) == order(t)) return {true, false};
    // Later than today (a clock set back), a missed day, or a date that was never a day: start again.
    return {false, !isDayBefore(s, t)};
}

bool DailyCalendar::paidOn(const kestrel::Settings& st, CalendarDate d) {
    const std::vector<std::int64_t> paid = paidStamps(st);
    return std::find(paid.begin(), paid.end(), stamp(d)) != paid.end();
}

void DailyCalendar::rememberPaid(kestrel::Settings& st, CalendarDate d) {
    std::vector<std::int64_t> paid = paidStamps(st);
    paid.push_back(stamp(d));
    // With 31 dates remembered and one added, the loop starts at index 1 and the oldest date drops
    // out.
    const std::size_t keep = std::min<std::size_t>(paid.size(), kPaidMemory);
    std::string text;
    for (std::size_t i = paid.size() - keep; i < paid.size(); ++i) {
        if (!text.empty()) text += ',';
        text += std::to_string(paid[i]);
    }
    st.setString(save::kDailyPaid, text);
}

CalendarDate DailyCalendar::stored(const kestrel::Settings& st) {
    return {st.getInt(save::kYear), st.getInt(save::kMonth), st.getInt(save::kDay)};
}

void DailyCalendar::store(kestrel::Settings& st, CalendarDate d) {
    st.setInt(save::kYear, d.year);
    st.setInt(save::kMonth, d.month);
    st.setInt(save::kDay, d.day);
}

int DailyCalendar::run(const kestrel::Settings& st) {
    const int n = st.getInt(save::kContinue);
    return n >= 0 && n <= kDays ? n : 0;
}

int DailyCalendar::runToOffer(const kestrel::Settings& st) {
    const int n = run(st);
    return n < kDays ? n : 0;
}

// Adds the counts again on each call and does not ask whether the day was paid, so the caller must
// check first.
void DailyCalendar::grant(kestrel::Settings& st, int day) {
    switch (day) {
    case 1:
        addToSaved(st, save::kMoney, 500);
        break;
    case 2:
        addToSaved(st, save::kBoomNum, 2);
        break;
    case 3:
        addToSaved(st, save::kBoomNum, 4);
        addToSaved(st, save::kBloodNum, 4);
        addToSaved(st, save::kMoney, 6000);
        break;
    case 4:
        addToSaved(st, save::kBloodNum, 3);
        break;
    case 5:
        addToSaved(st, save::kBoomNum, 4);
        addToSaved(st, save::kBloodNum, 4);
        addToSaved(st, save::kAwardNum, 10);
        break;
    case 6:
        addToSaved(st, save::kMoney, 3000);
        break;
    case 7:
        addToSaved(st, save::kBoomNum, 10);
        addToSaved(st, save::kBloodNum, 10);
        addToSaved(st, save::kAwardNum, 10);
        break;
    default:
        break;
    }
}
