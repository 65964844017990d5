/*
 * Stacks a backing, a fill and a frame into one bar and moves it to its owner's position plus the
 * offset on every tick. Owner, layer and fill are weak handles, so each is checked before use.
 */
#include "player/bars/BloodBar.h"

#include "app/Pictures.h"

using namespace kestrel;

Ptr<BloodBar> BloodBar::create(Node* owner, float offsetX, float offsetY) {
    Ptr<BloodBar> bar(new BloodBar());
    bar->init(currentBattle(), owner, offsetX, offsetY);
    return bar;
}

void BloodBar::init(BattleLink& battle, Node* who, float ox, float oy) {
    owner = who;
    scene = battle.battleLayer();
    offsetX = ox;
    offsetY = oy;
    pictures::show(this, "enemyBloodDown2.png");
    Ptr<ui::ProgressBar> bar = ui::ProgressBar::create("enemyBloodUp.png");
    // The battle is drawn flipped in mirrored stages; filling from the right reads the same way then.
    bar->setDirection(battle.mirrored() ? ui::BarDirection::FromRight : ui::BarDirection::FromLeft);
    bar->setPosition(37, 4);
    addChild(bar, 1);
    fill = bar;
    if (Ptr<Sprite> frame = Sprite::create("enemyBloodDown1.png")) {
        frame->setPosition(37, 4);
        addChild(frame, 2);
    }
    if (Node* s = scene.get()) s->addChild(this, 9999);
    // Places the bar now instead of leaving it at the origin until the timer's first tick.
    move(0);
    addTimer([this](float dt) { move(dt); }, "move");
    setVisible(false);
}

void BloodBar::move(float) {
    // Once the owner is gone the bar stays where it was until removeSelf.
    if (Node* who = owner.get()) setPosition(who->getPosition() + Vec2(offsetX, offsetY));
}

void BloodBar::setPercentage(int lost, int max) {
    // With max 80 and lost 20 the fill is 75. The subtraction is done in long long so that it
    // cannot overflow.
    if (ui::ProgressBar* bar = fill.get())
        bar->setPercent(max > 0 ? static_cast<float>(static_cast<long long>(max) - lost) /
                                      static_cast<float>(max) * 100
                                : 0);
}

void BloodBar::removeSelf() {
    removeTimer("move");
    removeFromParent();
}
