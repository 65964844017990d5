#pragma once
// Mission: the side mission of stages 1, 2 and 4 — which one a stage has, its target and where its
// counter sits, the one in progress and its HUD panel, and how an event counts it down. The battle
// scene owns one and builds the panel; the mission counter itself is the scene's taskCountAtlas.
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <array>

namespace kestrel {
class Node;
namespace ui {
class DigitLabel;
}
} // namespace kestrel

class Mission {
public:
    // Targets at (chapter - 1) * 3 + 0, 1, 2 for stages 1, 2, 4; chapter 4 stage 4 has none.
    static constexpr std::array<int, 11> taskAllNum{5, 10, 3, 5, 5, 3, 600, 10, 15, 600, 80};

    // The mission kind of a stage, 0 for a stage without one.
    static int kindFor(int pass, int littlePass);
    // The target of a stage's counter, 0 when the stage has no counter.
    static int target(int pass, int littlePass);
    // Where the stage's counter sits in its panel; false when the stage has no counter.
    static bool counterPlace(int pass, int littlePass, kestrel::Vec2& at);

    // One event of a kind: only the mission in progress counts down on its counter, to 0; at 0 the
    // mission is done and later events are ignored.
    void count(int kind, kestrel::ui::DigitLabel* counter);

    int taskKind = 0; // the mission in progress; 0 for none or done
    kestrel::Weak<kestrel::Node> taskPanel;
};
