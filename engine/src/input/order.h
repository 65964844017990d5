#pragma once
// Sorting a listener list into delivery order; shared by the touch and key dispatch code.
#include "kestrel/input.h"

#include <algorithm>

namespace kestrel {

template <class L>
std::vector<InputDispatcher::Pick<L>> InputDispatcher::ordered(const std::vector<Ptr<L>>& list) {
    std::vector<Pick<L>> out;
    out.reserve(list.size());
    for (const auto& l : list)
        if (l->registered_ && (!l->ownedByNode_ || l->owner_.get())) out.push_back({l, l->serial_});
    std::sort(out.begin(), out.end(),
              [](const Pick<L>& a, const Pick<L>& b) { return before(*a.listener, *b.listener); });
    return out;
}

} // namespace kestrel
