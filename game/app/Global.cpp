/*
 * Holds the state that screens and battle share in one object, and offers helpers on top of it.
 * The star rating is worked out from the saved stage numbers and the running battle's result. The
 * sprite helpers create a picture, place it and hand it to a parent node, and the run... helpers
 * put endless looping actions on a node.
 */
#include "app/Global.h"

#include "app/SaveKeys.h"
#include "kestrel/actions.h"
#include "kestrel/flipbook.h"
#include "kestrel/log.h"
#include "kestrel/settings.h"

using namespace kestrel;

Global* Global::instance() {
    static Global* g = new Global();
    return g;
}

Global::Global() { frameCache = &FrameSheets::shared(); }

// Assigns over the existing object, so pointers already obtained from instance() stay valid.
void Global::resetForTests() { *this = Global(); }

int Global::getStarLevel() {
    auto& st = Settings::shared();
    BattleResult battle;
    // Without a live battle scene the rating is worked out from a default-constructed
    // BattleResult.
    if (MainScene* scene = mainScene.get()) battle = readBattleResult(scene);
    starLevel =
        starLevelFor(st.getInt(save::kPassIndex), st.getInt(save::kLittlePassIndex), guiding1, battle);
    return starLevel;
}

int Global::starLevelFor(int pass, int littlePass, bool tutorial, const BattleResult& b) {
    if (tutorial) return 3;
    // Tested before the pass number, so these three stages go by time in every pass: 8999 frames
    // still earn 3 stars, 9000 earn 2 and 10800 earn 1.
    if (littlePass == 3 || littlePass == 5 || littlePass == 6) {
        if (b.battleFrames <= 8999) return 3;
        if (b.battleFrames <= 10799) return 2;
        return 1;
    }
    if (pass <= 3) return b.taskCountText == "0" ? 3 : 2;
    switch (littlePass) {
    case 1:
        return b.shotsFired > 599 ? 2 : 3;
    case 2: {
        // Floating point, and a missing maximum never divides by zero.
        double percent = b.maxBlood > 0 ? b.nowBlood * 100.0 / b.maxBlood : 0.0;
        // Exactly 80 percent is not enough: 400 of 500 gives 2 stars, 401 gives 3.
        return percent > 80.0 ? 3 : 2;
    }
    case 4:
        return b.carsEscaped == 0 ? 3 : 2;
    default:
        return 3;
    }
}

namespace {
Ptr<Sprite> makeSprite(const std::string& name, bool fromSheet) {
    return fromSheet ? Sprite::fromFrameName(name) : Sprite::create(name);
}
} // namespace

// The offset counts from the parent's centre: in an 800 by 480 parent, (10, 0) lands at (410,
// 240). The result is null if the picture or the parent is missing; otherwise it is a plain
// pointer, usable only while the parent or another owner keeps the sprite.
Sprite* Global::returnSprite(const std::string& name, Node* parent, Vec2 offset, int z, bool fromSheet,
                             Action* action) {
    Ptr<Sprite> s = makeSprite(name, fromSheet);
    if (!s || !parent) return nullptr;
    const Size& ps = parent->size();
    s->setPosition(Vec2(ps.width / 2, ps.height / 2) + offset);
    if (action) s->perform(action);
    parent->addChild(s, z);
    return s.get();
}

void Global::addSprite(const std::string& name, Node* parent, Vec2 offset, int z, bool fromSheet,
                       Action* action) {
    returnSprite(name, parent, offset, z, fromSheet, action);
}

Sprite* Global::getSprite(const std::string& name, Node* parent, Vec2 position, int z, bool fromSheet,
                          Action* action) {
    Ptr<Sprite> s = makeSprite(name, fromSheet);
    if (!s || !parent) return nullptr;
    // Unlike returnSprite, this takes the position as given, in the parent's coordinates.
    s->setPosition(position);
    if (action) s->perform(action);
    parent->addChild(s, z);
    return s.get();
}

Ptr<Action> Global::getMyAnimation(const char* format, int first, int last, float delay, int loops,
                                   bool fromSheet) {
    Ptr<Flipbook> anim = Flipbook::fromPattern(format ? format : "", first, last, delay, loops, fromSheet);
    anim->setRestoresFirstFrame(true);
    return actions::playFlipbook(anim);
}

void Global::runFadeAction(Node* node, float t) {
    if (!node) return;
    node->perform(actions::forever(actions::series({actions::vanish(t), actions::appear(t)})));
}

void Global::runScaleAction(Node* node, float t, float dx, float dy, bool shrinkFirst) {
    if (!node) return;
    // The resting scale is read once, at the call. From 1 with dx 0.2 the loop goes to 1.2, then
    // 0.8, then back to 1; the middle leg covers twice the distance in twice the time, which keeps
    // the speed even.
    float sx = node->getScaleX(), sy = node->getScaleY();
    float s = shrinkFirst ? -1.0f : 1.0f;
    node->perform(actions::forever(
        actions::series({actions::zoom(t, sx + s * dx, sy + s * dy),
                         actions::zoom(2 * t, sx - s * dx, sy - s * dy), actions::zoom(t, sx, sy)})));
}

void Global::runRotationAction(Node* node, float t, float pause, float angle) {
    if (!node) return;
    // The turns add up to zero (angle - 2 * angle + angle), so the node does not drift however
    // long the loop runs.
    node->perform(actions::forever(actions::series({actions::spin(t, angle), actions::spin(2 * t, -2 * angle),
                                                    actions::spin(t, angle), actions::wait(pause)})));
}

void Global::runMoveActionMF(Node* node, float t, float dx, float dy) {
    if (!node) return;
    node->perform(actions::forever(
        actions::series({actions::shift(t, Vec2(dx, dy)), actions::shift(2 * t, Vec2(-2 * dx, -2 * dy)),
                         actions::shift(t, Vec2(dx, dy))})));
}

void Global::MyAndroidLog(const std::string& text) {
    log::write(log::Level::Debug, "MYDEBUG*********", text + std::string(50, '*'));
}
