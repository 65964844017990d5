/*
 * Builds the widgets of one value row under a node of its own, then updates them through weak
 * handles, since the parent's tree owns them. The labels and the preview bar are simply skipped
 * when they are gone. Showing a value clears the preview, so a preview has to be set after it.
 */
#include "arsenal/UnitRow.h"

#include "app/Pictures.h"

using namespace kestrel;

void UnitRow::build(Node& parent, float y, const std::string& caption, const std::string& name) {
    Ptr<Node> root = Node::create();
    root->setName(name);
    parent.addChild(root, 3);
    root_ = root;
    auto cap = pictures::sprite(caption);
    cap->setPosition({78, y});
    root->addChild(cap, 1);
    auto back = pictures::sprite("gun/gun_barBg.png");
    back->setPosition({250, y});
    root->addChild(back, 1);
    Ptr<ui::ProgressBar> pre = ui::ProgressBar::create("gun/gun_bar2.png");
    pre->setName(name + "Preview");
    pre->setPosition({250, y});
    pre->setPercent(0);
    root->addChild(pre, 2);
    preview_ = pre;
    Ptr<ui::ProgressBar> bar = ui::ProgressBar::create("gun/gun_bar1.png");
    bar->setName(name + "Bar");
    bar->setPosition({250, y});
    bar->setPercent(0);
    // Drawn over the preview bar at the same spot, so only the gain sticks out: at 40 percent with
    // a preview of 55, the strip from 40 to 55 shows.
    root->addChild(bar, 3);
    bar_ = GrowingBar(bar.get());
    Ptr<ui::DigitLabel> value = ui::DigitLabel::create("0", "gun/gun_num1.png", 13, 16, '0');
    value->setName(name + "Value");
    value->setPosition({410, y});
    root->addChild(value, 4);
    value_ = value;
    auto plus = pictures::sprite("jiahao.png");
    plus->setPosition({460, y});
    root->addChild(plus, 4);
    Ptr<ui::DigitLabel> step = ui::DigitLabel::create("0", "gun/gun_num1.png", 13, 16, '0');
    step->setName(name + "Step");
    step->setPosition({492, y});
    root->addChild(step, 4);
    step_ = step;
}

void UnitRow::show(float percent, int value, int step) {
    bar_.setTarget(percent);
    if (auto* v = value_.get()) v->setString(std::to_string(value));
    if (auto* s = step_.get()) s->setString(std::to_string(step));
    if (auto* p = preview_.get()) p->setPercent(0);
}

void UnitRow::preview(float percent, int value, int step) {
    if (auto* p = preview_.get()) p->setPercent(percent);
    // At 0 the numbers passed in are ignored and the labels keep the previewed ones until show
    // writes the real ones.
    if (percent <= 0) return;
    if (auto* v = value_.get()) v->setString(std::to_string(value));
    if (auto* s = step_.get()) s->setString(std::to_string(step));
}

void UnitRow::setVisible(bool on) {
    if (Node* r = root_.get()) r->setVisible(on);
}
