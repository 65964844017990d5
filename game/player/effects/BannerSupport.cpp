#include "player/effects/BannerSupport.h"

#include "battle/BattleLink.h"
#include "kestrel/actions.h"

#include <vector>

using namespace kestrel;

namespace banner {

namespace {
void collect(Node* node, std::vector<Node*>& out) {
    for (const Ptr<Node>& child : node->getChildren()) {
        out.push_back(child.get());
        collect(child, out);
    }
}
} // namespace

Ptr<FiniteAction> fadeSubtree(Node* root, float seconds, std::uint8_t opacity) {
    std::vector<Node*> nodes;
    if (root) collect(root, nodes);
    std::vector<Ptr<FiniteAction>> fades;
    for (Node* n : nodes)
        fades.push_back(actions::onNode(n, actions::fade(seconds, opacity)));
    // Still a fade of the full length when there is nothing to fade, so timelines keep their beat.
    fades.push_back(actions::wait(seconds));
    return actions::together(fades);
}

void setSubtreeOpacity(Node* root, std::uint8_t opacity) {
    std::vector<Node*> nodes;
    if (root) collect(root, nodes);
    for (Node* n : nodes)
        n->setOpacity(opacity);
}

void addToBattle(Node* banner, BattleLink& battle) {
    Node* layer = battle.battleLayer();
    if (!layer) return;
    // Mirrored inside the mirrored battle, so it reads the right way round on screen.
    if (battle.mirrored()) banner->setRotationSkewY(180);
    layer->addChild(banner, kZOrder, kTag);
}

void runShowAndHide(Node* banner, bool mirrored, std::function<void()> end) {
    banner->setPosition(10000, 0);
    setSubtreeOpacity(banner, 0);
    banner->perform(actions::series({
        actions::wait(kAppearDelay),
        actions::place(Vec2(mirrored ? 800 : 0, 0)),
        actions::together({fadeSubtree(banner, kFadeSeconds, 255), actions::wait(kShownSeconds)}),
        fadeSubtree(banner, kFadeSeconds, 0),
        actions::call([end = std::move(end)] {
            if (end) end();
        }),
    }));
}

} // namespace banner
