// The side missions of stages 1, 2 and 4: which one a stage has, its HUD panel and counter, the
// introduction that slides in when the fight starts, and the counting down.
#include "battle/MainScene.h"

#include "app/Format.h"
#include "app/Pictures.h"
#include "kestrel/actions.h"

#include <string>

using namespace kestrel;

namespace {
constexpr int kPanelZ = 10002;
constexpr int kCounterZ = 10002;
constexpr int kIntroZ = 10103;
constexpr Vec2 kPanelHidden{912, 335};
constexpr Vec2 kPanelShown{688, 335};
constexpr Vec2 kIntroHidden{400, 580};
constexpr Vec2 kIntroShown{400, 240};

Ptr<Sprite> addPicture(Node* parent, const std::string& name, Vec2 at) {
    Ptr<Sprite> s = pictures::sprite(name);
    s->setPosition(at);
    parent->addChild(s);
    return s;
}
} // namespace

void MainScene::setTaskIndex() { mission.taskKind = Mission::kindFor(passIndex, littlePassIndex); }

int MainScene::taskTarget(int pass, int littlePass) { return Mission::target(pass, littlePass); }

void MainScene::addTask() {
    Node* hud = uiLayer.get();
    if (!hud) return;
    Ptr<Sprite> panel = pictures::sprite("tishi/rw_0.png");
    panel->setPosition(kPanelHidden);
    addPicture(panel, "tishi/renwuBg2.png", {124, -17.5f});
    addPicture(panel, fmt("tishi/renwu%d_%d.png", passIndex, littlePassIndex), {119, 23.5f});
    hud->addChild(panel, kPanelZ);
    mission.taskPanel = panel;

    // Chapter 4 stage 4 asks for a condition, not a count: no counter.
    Vec2 at;
    if (!Mission::counterPlace(passIndex, littlePassIndex, at)) return;
    Ptr<ui::DigitLabel> counter = ui::DigitLabel::create(
        std::to_string(Mission::target(passIndex, littlePassIndex)), "gun/num1.png", 23, 26, '0');
    counter->setScale(0.5f, 0.7f);
    counter->setPosition(at);
    panel->addChild(counter, kCounterZ);
    taskCountAtlas = counter;
}

void MainScene::showTaskIntro() {
    if (isTutorial()) return;
    Ptr<Sprite> intro = pictures::sprite("tishi/renwuBg.png");
    intro->setPosition(kIntroHidden);
    // Mirrored inside the mirrored battle, so that it reads the right way round.
    if (isMirror) intro->setRotationSkewY(180);
    addPicture(intro, fmt("tishi/renwuSpr_%d_%d.png", passIndex, littlePassIndex), {158, 65});
    addPicture(intro, "tishi/renwuBg2.png", {158, 36})->setScale(0.9f);
    addChild(intro, kIntroZ);

    Weak<Node> panel = mission.taskPanel;
    intro->perform(actions::series({
        ease::backInOut(actions::glide(0.7f, kIntroShown)),
        actions::wait(2.0f),
        actions::glide(0.7f, kIntroHidden),
        actions::call([panel] {
            if (Node* p = panel.get()) p->perform(actions::glide(0.2f, kPanelShown));
        }),
        actions::detach(),
    }));
}

void MainScene::setTaskNum(int kind) { mission.count(kind, taskCountAtlas.get()); }
