#pragma once
// StageMap: what the level select shows for a chapter, from the saved unlock frontier and stars:
// each stage won (with its best stars), the next to win, or locked.
#include <array>

class StageMap {
public:
    static constexpr int kChapters = 4;
    static constexpr int kStages = 6;
    enum class State { Won, Next, Locked };

    // Reads "nextPassIndex", "nextLittlePassIndex" and "lastPassIndex"; values outside the campaign
    // are brought to its nearest stage.
    static StageMap fromSave();
    StageMap(int nextPass, int nextLittle, int lastPass);

    int nextPass() const { return nextPass_; }
    int nextLittle() const { return nextLittle_; }
    int lastPass() const { return lastPass_; }
    // (chapter - 1) x 6 + stage of the next stage to win.
    int frontierIndex() const { return (nextPass_ - 1) * kStages + nextLittle_; }
    static int globalIndex(int chapter, int stage) { return (chapter - 1) * kStages + stage; }

    State state(int chapter, int stage) const;
    bool canPlay(int chapter, int stage) const { return state(chapter, stage) != State::Locked; }
    // The saved best stars of a won stage, 0..3 (a larger saved value shows as 3); 0 otherwise.
    static int stars(int chapter, int stage);
    // Chapter 1..4 of any page number, wrapping both ways (0 is 4, 5 is 1).
    static int wrapChapter(int page);

private:
    int nextPass_, nextLittle_, lastPass_;
};
