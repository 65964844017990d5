#pragma once
// LaneBag: a shuffled bag of the numbers 0..size-1. Each draw takes a random one out; an empty bag
// fills itself again, so no number comes twice before all have come once.
#include "app/GameRandom.h"

#include <vector>

struct LaneBag {
    int size = 0;
    std::vector<int> left; // in order; the next draw takes any one of them

    int draw() {
        if (left.empty())
            for (int i = 0; i < size; ++i)
                left.push_back(i);
        if (left.empty()) return 0;
        const auto at = static_cast<std::size_t>(game_random::below(static_cast<long>(left.size())));
        const int v = left[at];
        left.erase(left.begin() + static_cast<long>(at));
        return v;
    }
};
