// The side missions of stages 1, 2 and 4: which one a stage has, its HUD panel and counter, the
// introduction that slides in when the fight starts, and the counting down.
#include "battle/MainScene.h"

#include "app/Format.h"
#include "app/Pictures.h"
#include "kestrel/actions.h"

#include <cstdlib>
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

// Missions by chapter and by stage 1, 2, 4.
constexpr int kTasks[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 1, 5}, {8, 9, 10}};
// Where each counter sits in its panel, as the texts of the panels leave room for it.
constexpr float kCounterX[11] = {162, 149, 125, 149, 118, 111, 131, 163, 118, 83, 160};
constexpr float kCounterY = 12.5f;

// The column of a stage in the mission tables, -1 for a stage without a mission.
int columnOf(int littlePass) {
    switch (littlePass) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    default:
        return -1;
    }
}
// The index into the counter tables, -1 for a stage without a counter.
int counterIndex(int pass, int littlePass) {
    int column = columnOf(littlePass);
    if (pass < 1 || pass > 4 || column < 0) return -1;
    int i = (pass - 1) * 3 + column;
    return i < static_cast<int>(MainScene::taskAllNum.size()) ? i : -1;
}

Ptr<Sprite> addPicture(Node* parent, const std::string& name, Vec2 at) {
    Ptr<Sprite> s = pictures::sprite(name);
    s->setPosition(at);
    parent->addChild(s);
    return s;
}
} // namespace

void MainScene::setTaskIndex() {
    taskKind = 0;
    int column = columnOf(littlePassIndex);
    if (passIndex < 1 || passIndex > 4 || column < 0) return;
    taskKind = kTasks[passIndex - 1][column];
}

int MainScene::taskTarget(int pass, int littlePass) {
    int i = counterIndex(pass, littlePass);
    return i < 0 ? 0 : taskAllNum[i];
}

void MainScene::addTask() {
    Node* hud = uiLayer.get();
    if (!hud) return;
    Ptr<Sprite> panel = pictures::sprite("tishi/rw_0.png");
    panel->setPosition(kPanelHidden);
    addPicture(panel, "tishi/renwuBg2.png", {124, -17.5f});
    addPicture(panel, fmt("tishi/renwu%d_%d.png", passIndex, littlePassIndex), {119, 23.5f});
    hud->addChild(panel, kPanelZ);
    taskPanel = panel;

    // Chapter 4 stage 4 asks for a condition, not a count: no counter.
    int i = counterIndex(passIndex, littlePassIndex);
    if (i < 0) return;
    Ptr<ui::DigitLabel> counter =
        ui::DigitLabel::create(std::to_string(taskAllNum[i]), "gun/num1.png", 23, 26, '0');
    counter->setScale(0.5f, 0.7f);
    counter->setPosition(kCounterX[i], kCounterY);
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

    Weak<Node> panel = taskPanel;
    intro->runAction(Sequence::create({
        EaseBackInOut::create(MoveTo::create(0.7f, kIntroShown)),
        DelayTime::create(2.0f),
        MoveTo::create(0.7f, kIntroHidden),
        CallFunc::create([panel] {
            if (Node* p = panel.get()) p->runAction(MoveTo::create(0.2f, kPanelShown));
        }),
        RemoveSelf::create(),
    }));
}

void MainScene::setTaskNum(int kind) {
    if (kind <= 0 || kind != taskKind) return;
    // A mission without a counter (chapter 4 stage 4) has nothing to count down.
    ui::DigitLabel* counter = taskCountAtlas.get();
    if (!counter) return;
    int v = std::atoi(counter->getString().c_str());
    if (v <= 1) taskKind = 0; // done: later events are ignored
    if (v >= 1) counter->setString(std::to_string(v - 1));
}
