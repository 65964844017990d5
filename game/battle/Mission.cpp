#include "battle/Mission.h"

#include "kestrel/ui_widgets.h"

#include <cstdlib>
#include <string>

using namespace kestrel;

namespace {
// Missions by chapter and by stage 1, 2, 4.
constexpr int kTasks[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 1, 5}, {8, 9, 10}};
// Where each counter sits in its panel, as the texts of the panels leave room for it.
constexpr float kCounterX[11] = {162, 149, 125, 149, 118, 111, 131, 163, 118, 83, 160};
constexpr float kCounterY = 12.5f;

// The column of a stage in the mission tables, -1 for a stage without a mission.
int columnOf(int littlePass) {
    switch (littlePass) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    default:
        return -1;
    }
}
// The index into the counter tables, -1 for a stage without a counter.
int counterIndex(int pass, int littlePass) {
    int column = columnOf(littlePass);
    if (pass < 1 || pass > 4 || column < 0) return -1;
    int i = (pass - 1) * 3 + column;
    return i < static_cast<int>(Mission::taskAllNum.size()) ? i : -1;
}
} // namespace

int Mission::kindFor(int pass, int littlePass) {
    int column = columnOf(littlePass);
    if (pass < 1 || pass > 4 || column < 0) return 0;
    return kTasks[pass - 1][column];
}

int Mission::target(int pass, int littlePass) {
    int i = counterIndex(pass, littlePass);
    return i < 0 ? 0 : taskAllNum[static_cast<std::size_t>(i)];
}

bool Mission::counterPlace(int pass, int littlePass, Vec2& at) {
    int i = counterIndex(pass, littlePass);
    if (i < 0) return false;
    at = Vec2(kCounterX[i], kCounterY);
    return true;
}

void Mission::count(int kind, ui::DigitLabel* counter) {
    if (kind <= 0 || kind != taskKind) return;
    // A mission without a counter (chapter 4 stage 4) has nothing to count down.
    if (!counter) return;
    int v = std::atoi(counter->getString().c_str());
    if (v <= 1) taskKind = 0; // done: later events are ignored
    if (v >= 1) counter->setString(std::to_string(v - 1));
}
