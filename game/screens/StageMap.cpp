/*
 * Places each stage against the saved frontier by numbering the campaign 1 to 24: with the
 * frontier at chapter 2 stage 3, number 9, chapter 1 stage 6 is won and number 10 is locked.
 */
#include "screens/StageMap.h"

#include "app/Format.h"
#include "app/SaveKeys.h"
#include "kestrel/settings.h"

#include <algorithm>

using namespace kestrel;

StageMap::StageMap(int nextPass, int nextLittle, int lastPass)
    : nextPass_(std::clamp(nextPass, 1, kChapters)), nextLittle_(std::clamp(nextLittle, 1, kStages)),
      lastPass_(std::clamp(lastPass, 1, kChapters)) {}

StageMap StageMap::fromSave() {
    Settings& st = Settings::shared();
    return StageMap(st.getInt(save::kNextPassIndex), st.getInt(save::kNextLittlePassIndex),
                    st.getInt(save::kLastPassIndex));
}

StageMap::State StageMap::state(int chapter, int stage) const {
    const int index = globalIndex(chapter, stage);
    if (index < frontierIndex()) return State::Won;
    if (index == frontierIndex()) return State::Next;
    return State::Locked;
}

int StageMap::stars(int chapter, int stage) {
    return std::clamp(Settings::shared().getInt(fmt(save::kStarLevel, chapter, stage)), 0, 3);
}

// In C++ the remainder of a negative number is not positive, hence the added kChapters: page -1
// gives -2, then 2, so chapter 3.
int StageMap::wrapChapter(int page) { return ((page - 1) % kChapters + kChapters) % kChapters + 1; }
