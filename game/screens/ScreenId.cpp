/*
 * Turns a screen id into the fixed text used in log lines.
 */
#include "screens/ScreenId.h"

const char* screenName(ScreenId id) {
    switch (id) {
    case ScreenId::Loading:
        return "loading";
    case ScreenId::Title:
        return "title";
    case ScreenId::Start:
        return "start";
    case ScreenId::LevelSelect:
        return "level select";
    case ScreenId::Arsenal:
        return "arsenal";
    case ScreenId::PrizeWheel:
        return "prize wheel";
    case ScreenId::Battle:
        return "battle";
    }
    // Reached only by a value outside the enumerators, so callers always get a printable string.
    return "unknown";
}
