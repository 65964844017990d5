#include "dialogs/OpenDialogs.h"

#include "dialogs/InfoLayer.h"
#include "dialogs/LoseLayer.h"
#include "dialogs/PauseLayer.h"
#include "dialogs/ReviveLayer.h"
#include "dialogs/WinLayer.h"
#include "rewards/MeiRiJiangLiLayer.h"

#include <algorithm>
#include <climits>
#include <utility>

using namespace kestrel;

namespace {
bool isDialog(const Node* n) {
    return dynamic_cast<const PauseLayer*>(n) || dynamic_cast<const InfoLayer*>(n) ||
           dynamic_cast<const ReviveLayer*>(n) || dynamic_cast<const LoseLayer*>(n) ||
           dynamic_cast<const WinLayer*>(n) || dynamic_cast<const MeiRiJiangLiLayer*>(n);
}

// Dialogs live on the root scene or one level down (a screen's layer, the battle's HUD layer).
// Each is keyed by its place in the draw order: the z of the root's child it is or lies in, then its
// own z inside that child.
using Found = std::vector<std::pair<std::pair<int, int>, std::string>>;
void collect(const Node* root, Found& out) {
    for (const auto& c : root->getChildren()) {
        if (isDialog(c.get())) {
            if (c->isVisibleInTree()) out.push_back({{c->zOrder(), INT_MAX}, c->className()});
            continue;
        }
        for (const auto& d : c->getChildren())
            if (isDialog(d.get()) && d->isVisibleInTree())
                out.push_back({{c->zOrder(), d->zOrder()}, d->className()});
    }
}
} // namespace

std::vector<std::string> openDialogs(const Node* root) {
    Found found;
    if (root) collect(root, found);
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> names;
    for (auto& f : found)
        names.push_back(std::move(f.second));
    return names;
}
