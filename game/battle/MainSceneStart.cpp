// The start of a battle: the start banner with the chapter and stage, then the fight (or the survival
// banner of stage 5) and the mission's introduction.
#include "battle/MainScene.h"

#include "app/Format.h"
#include "app/Pictures.h"
#include "app/Saturating.h"
#include "kestrel/actions.h"
#include "player/effects/WarnAwardNode.h"

#include <string>

using namespace kestrel;

namespace {
constexpr int kBannerZ = 10102;
constexpr float kGrowSeconds = 0.5f;
constexpr float kShownSeconds = 1.5f;
constexpr float kShrinkSeconds = 0.5f;

void addPicture(Node* parent, const std::string& name, Vec2 at) {
    Ptr<Sprite> s = pictures::sprite(name);
    s->setPosition(at);
    parent->addChild(s);
}

std::string digitPicture(int n) { return fmt("tishi/tishi_2_num_%d.png", n); }

bool hasMission(int littlePass) { return littlePass == 1 || littlePass == 2 || littlePass == 4; }
} // namespace

void MainScene::runStartBanner() {
    Ptr<Sprite> banner = pictures::sprite("tishi/tishi_2_1.png");
    banner->setPosition(400, 240);
    banner->setScale(1, 0);
    // Mirrored inside the mirrored battle, so that it reads the right way round.
    if (isMirror) banner->setRotationSkewY(180);
    addPicture(banner, "tishi/tishi_2_2.png", {127, 47.5f});
    addPicture(banner, "tishi/tishi_2_3.png", {267, 51.5f});
    addPicture(banner, digitPicture(passIndex), {219, 47.5f});
    addPicture(banner, digitPicture(littlePassIndex), {310, 47.5f});
    addChild(banner, kBannerZ);

    if (hasMission(littlePassIndex)) addTask();

    banner->perform(actions::series({
        ease::backOut(actions::zoom(kGrowSeconds, 1, 1)),
        actions::wait(kShownSeconds),
        ease::backIn(actions::zoom(kShrinkSeconds, 1, 0)),
        actions::call([this] { startBattle(); }),
        actions::detach(),
    }));
}

void MainScene::startBattle() {
    if (isTutorial()) return;
    if (littlePassIndex == 5) {
        // The survival banner starts the clock when it has gone.
        WarnAwardNode::create();
        return;
    }
    startVehicleAttacks();
    addTimerOnce([this](float dt) { addEnemy(dt); }, 1.0f, "addEnemy");
    if (hasMission(littlePassIndex)) showTaskIntro();
}
