#pragma once
// Calendar dates as the hosts take them on the command line and in recordings: YYYY-MM-DD, a real
// day of a year from 1970 to 9999.
#include "kestrel/clock.h"

#include <string_view>

namespace hostkit {

// False, leaving d alone, for anything but such a date (junk after it, 2026-02-30, 1969-12-31).
bool parseDate(std::string_view text, kestrel::CalendarDate& d);

} // namespace hostkit
