/*
 * Checks the fixed shape first, then the digits, then the calendar, and writes the date only when
 * all three pass.
 */
#include "DateText.h"

#include <charconv>

namespace hostkit {
namespace {

bool digits(std::string_view s, int& out) {
    // from_chars alone would take a minus sign, and "2026--1-05" would read as month -1.
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return std::from_chars(s.data(), s.data() + s.size(), out).ec == std::errc();
}

int daysIn(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A century year is leap only when 400 divides it: 2000 is, 2100 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

} // namespace

bool parseDate(std::string_view text, kestrel::CalendarDate& d) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int y = 0, m = 0, day = 0;
    if (!digits(text.substr(0, 4), y) || !digits(text.substr(5, 2), m) || !digits(text.substr(8, 2), day))
        return false;
    // The month must be checked before daysIn, which indexes its table with month - 1.
    if (y < 1970 || m < 1 || m > 12 || day < 1 || day > daysIn(y, m)) return false;
    d = {y, m, day};
    return true;
}

} // namespace hostkit
