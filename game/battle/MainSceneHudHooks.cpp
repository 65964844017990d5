// Where the HUD meets the rest of the battle: the enemies' money, the effects' mission events, kill
// counters and banner ends, and the vehicle's low-health warning and revive offer all come in here.
// The hooks belong to one battle and are taken back when it is left.
#include "battle/MainScene.h"

#include "app/SaveKeys.h"
#include "enemies/EnemyHooks.h"
#include "kestrel/settings.h"
#include "player/effects/BattleHooks.h"
#include "player/vehicle/MainCar.h"

#include <utility>

using namespace kestrel;

namespace {
constexpr const char* kGuardName = "hudHooks";

// The battle whose operations the shared hooks hold.
Weak<MainScene>& hookOwner() {
    static Weak<MainScene> owner;
    return owner;
}

MainScene::ReviveOffer& reviveOffer() {
    static MainScene::ReviveOffer offer;
    return offer;
}

// Leaves the battle with it and takes the hooks back, unless a newer battle has taken them over.
class HookGuard : public Node {
public:
    explicit HookGuard(MainScene* battle) : battle_(battle) { setName(kGuardName); }
    std::string className() const override { return "HookGuard"; }
    void onExit() override {
        MainScene* owner = hookOwner().get();
        if (!owner || owner == battle_) {
            EffectHooks::shared().clear();
            EnemyHooks::shared().restoreDefaults();
            hookOwner().reset();
        }
        Node::onExit();
    }

private:
    MainScene* battle_; // the guard's parent, which outlives it
};
} // namespace

void MainScene::wireHudHooks() {
    // The money total is the saved one from set-up on, so coins that land before the HUD is built
    // add to it rather than replace it.
    money = Settings::shared().getInt(save::kMoney);
    hookOwner() = this;
    if (!getChildByName(kGuardName)) addChild(Ptr<HookGuard>(new HookGuard(this)));

    EnemyHooks::shared().addMoney = [](MainScene& scene, int amount) { scene.addMoney(amount); };

    Weak<MainScene> self(this);
    EffectHooks& hooks = EffectHooks::shared();
    hooks.setTaskNum = [self](int kind) {
        if (MainScene* s = self.get()) s->setTaskNum(kind);
    };
    hooks.showKillCount = [self](int kind, int count) {
        if (MainScene* s = self.get()) s->showKillCount(kind, count);
    };
    hooks.startWaveTimer = [self] {
        MainScene* s = self.get();
        // Until the level script has its own timer, the wave timer only counts the wave's frames.
        if (s) s->schedule([s](float) { s->waveFrames += 1; }, "addEnemyNext");
    };
    hooks.startSurvival = [self] {
        MainScene* s = self.get();
        // The vehicle waves of the survival stage come with the vehicle-wave script; the clock runs now.
        if (s) s->schedule([s](float dt) { s->updateWin(dt); }, "updateWin");
    };
    hooks.openWinLayer = [self] {
        // The victory dialog is not built yet: the request is counted.
        if (MainScene* s = self.get()) s->winLayerRequests += 1;
    };
}

void MainScene::linkVehicleToHud() {
    MainCar* car = mainCar.get();
    if (!car) return;
    Weak<MainScene> self(this);
    car->battle.addHongSpr = [self](bool on) {
        if (MainScene* s = self.get()) s->addHongSpr(on);
    };
    car->battle.showRevive = [self] {
        if (MainScene* s = self.get()) s->showReviveOffer();
    };
}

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
