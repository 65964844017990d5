// The revive offer's slot in the HUD: how the defeat dialogs build and show it, and showing it when
// the vehicle's death sequence has ended.
#include "battle/MainScene.h"

#include <utility>

using namespace kestrel;

namespace {
MainScene::ReviveOffer& reviveOffer() {
    static MainScene::ReviveOffer offer;
    return offer;
}
} // namespace

void MainScene::setReviveOffer(ReviveOffer offer) { reviveOffer() = std::move(offer); }

void MainScene::buildReviveSlot(Node& hud, int z) {
    Ptr<Node> dialog;
    if (reviveOffer().build) dialog = reviveOffer().build(*this);
    if (!dialog) dialog = Node::create();
    dialog->setName("reviveLayer");
    dialog->setVisible(false);
    if (!dialog->getParent()) hud.addChild(dialog, z);
    reviveLayer = dialog;
}

void MainScene::showReviveOffer() {
    reviveRequests += 1;
    Node* dialog = reviveLayer.get();
    if (dialog && reviveOffer().show) reviveOffer().show(*dialog);
}
