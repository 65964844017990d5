// The revive offer in the HUD: built hidden with it, shown when the vehicle's death sequence has ended.
#include "battle/MainScene.h"

#include "dialogs/ReviveLayer.h"

using namespace kestrel;

void MainScene::buildReviveSlot(Node& hud, int) {
    ReviveLayer* dialog = ReviveLayer::create(*this, hud);
    dialog->setName("reviveLayer");
    reviveLayer = dialog;
}

void MainScene::showReviveOffer() {
    reviveRequests += 1;
    if (auto* dialog = dynamic_cast<ReviveLayer*>(reviveLayer.get())) dialog->setVisibleTrue();
}
