// The vehicles' common life: joining the battle, the movement patterns, escaping and the stage tally.
#include "enemies/Car_Armature.h"

#include "app/GameRandom.h"
#include "app/Pictures.h"
#include "app/Shake.h"
#include "kestrel/actions.h"
#include "kestrel/stage.h"

using namespace kestrel;

namespace {
constexpr int kFieldHeight = 480;
// Mission markers every vehicle carries: a vehicle destroyed, no vehicle may drive off.
constexpr int kVehicleMission = 2;
constexpr int kNoEscapeMission = 10;
constexpr float kLeftEdge = -500, kRightEdge = 800;
constexpr float kSwayEdge = 1300, kTurnBackEdge = 1000;
constexpr float kBrakeFrom = 100, kPassX = 150, kTurnBackX = 200;
constexpr float kSlowAcceleration = 0.06f, kFastAcceleration = 0.1f;
constexpr int kSwayHalfPeriod = 200;
constexpr float kSwayStep = 0.4f, kSwayReach = 20;
constexpr int kTallyStage = 5;
constexpr int kTurnBackCooldown = 250;
constexpr int kTallyZ = 500;
const Vec2 kTallyGlowAt{137.5f, 34};

// In the order of Pattern, because patternName uses the enum value as the index: move3 has value 6
// and finds "move3". A new pattern needs its place in both.
const char* const kPatternKeys[] = {"",      "baseMove1", "baseMove2", "addMove1", "addMove2", "move1",
                                    "move3", "move5",     "move4",     "move6",    "move2"};
} // namespace

Car_Armature::Car_Armature(const std::string& animationName, Vec2 position) : Enemy_Armature(animationName) {
    // The draws in field order, so the battle's random stream does not depend on the kind.
    moveCount = 0;
    restFrames = game_random::below(100);
    brakeX = 100 + game_random::below(200);
    // 0 to 399 spans one full sway of two half periods, so swaying vehicles start at different
    // phases.
    swayCount = game_random::below(400);
    setPivot({0, 0});
    setPosition(position);
    // A vehicle lower on the field is drawn in front: y 100 gives order 380, y 200 gives 280.
    setZOrder(static_cast<int>(static_cast<float>(kFieldHeight) - position.y));
    baseY = static_cast<int>(position.y);
    addTargetSpr(kVehicleMission);
    addTargetSpr(kNoEscapeMission);
}

Car_Armature::~Car_Armature() = default;

void Car_Armature::setUp(int healthEntry, float barAbove) {
    maxBlood = static_cast<int>(mainScene.link().enemyBlood(healthEntry));
    hurtBlood = 0;
    bloodBar = BloodBar::create(this, bodyWidth / 2, bodyHeight + barAbove);
}

// One random draw picks both the pattern and the cooldown that goes with it, so the lane's wait
// fits what the vehicle will do.
void Car_Armature::startSwayOrBrake(int lane, int swayCooldown, int brakeCooldown) {
    speed = 4;
    const bool sway = game_random::below(2) == 0;
    drive(sway ? Pattern::move6 : Pattern::move1);
    setLaneCooldown(lane, sway ? swayCooldown : brakeCooldown);
}

// The negative speed drives it left. Turning back has a fixed cooldown for every kind; the caller
// gives just the one for driving through.
void Car_Armature::startFromRight(int lane, int throughCooldown) {
    speed = -3.6f;
    const bool turn = game_random::below(2) == 0;
    drive(turn ? Pattern::move2 : Pattern::baseMove1);
    setLaneCooldown(lane, turn ? kTurnBackCooldown : throughCooldown);
}

Vec2 Car_Armature::getDeadlyPosition() const {
    const Rect r = getBoundingRect();
    return {r.midX(), r.midY()};
}

// A value outside the table gives the empty name, the same as none.
const char* Car_Armature::patternName(Pattern p) {
    const auto i = static_cast<std::size_t>(p);
    return i < std::size(kPatternKeys) ? kPatternKeys[i] : "";
}

void Car_Armature::drive(Pattern p) {
    // Timers are found by pattern name, so the old one must go before pattern_ changes. That keeps
    // a single pattern moving the vehicle; with none, no timer is added.
    if (pattern_ != Pattern::none) removeTimer(patternName(pattern_));
    pattern_ = p;
    void (Car_Armature::*step)(float) = nullptr;
    switch (p) {
    case Pattern::none:
        return;
    case Pattern::baseMove1:
        step = &Car_Armature::baseMove1;
        break;
    case Pattern::baseMove2:
        step = &Car_Armature::baseMove2;
        break;
    case Pattern::addMove1:
        step = &Car_Armature::addMove1;
        break;
    case Pattern::addMove2:
        step = &Car_Armature::addMove2;
        break;
    case Pattern::move1:
        step = &Car_Armature::move1;
        break;
    case Pattern::move3:
        step = &Car_Armature::move3;
        break;
    case Pattern::move5:
        step = &Car_Armature::move5;
        break;
    case Pattern::move4:
        step = &Car_Armature::move4;
        break;
    case Pattern::move6:
        step = &Car_Armature::move6;
        break;
    case Pattern::move2:
        step = &Car_Armature::move2;
        break;
    }
    // Through the virtual move2, so the motorbikes' own turn-backs run.
    addTimer([this, step](float dt) { (this->*step)(dt); }, patternName(p));
}

void Car_Armature::setLaneCooldown(int lane, int frames) { mainScene.link().setLaneCooldown(lane, frames); }

// Expects a negative speed. The sign is not checked, and a vehicle driving right would not reach
// this edge.
void Car_Armature::baseMove1(float) {
    setPositionX(getPositionX() + speed);
    if (getPositionX() < kLeftEdge) escape();
}

void Car_Armature::baseMove2(float) {
    setPositionX(getPositionX() + speed);
    if (getPositionX() > kRightEdge) escape();
}

void Car_Armature::addMove1(float) {
    speed += kSlowAcceleration;
    setPositionX(getPositionX() + speed);
    if (getPositionX() > kRightEdge) escape();
}

void Car_Armature::addMove2(float) {
    speed += kFastAcceleration;
    setPositionX(getPositionX() + speed);
    if (getPositionX() > kRightEdge) escape();
}

// Drives at full speed up to fromX, then slows to exactly 0. From speed 4 at 0.06 a frame that
// takes 67 frames, and the frame that reaches 0 still returns -1. The next one returns 0, as
// moveCount is read before it is raised.
int Car_Armature::brakeFrame(float fromX, float deceleration) {
    setPositionX(getPositionX() + speed);
    if (getPositionX() <= fromX) return -1;
    if (speed != 0) {
        speed -= deceleration;
        if (speed < 0) speed = 0;
        return -1;
    }
    return moveCount++;
}

void Car_Armature::move1(float) {
    // The count starts at 0, so 31 is the 32nd frame at rest. Testing for equality is enough
    // because the count rises by one a frame and the switch ends this pattern.
    if (brakeFrame(kBrakeFrom, kSlowAcceleration) == 31) drive(Pattern::addMove1);
}

void Car_Armature::move3(float) {
    // Stops from speed 4 in 45 frames and leaves on the 12th frame at rest.
    if (brakeFrame(kBrakeFrom, 0.09f) == 11) drive(Pattern::addMove1);
}

void Car_Armature::move5(float) {
    // The count has to exceed restFrames: with 40 the vehicle leaves on its 42nd frame at rest,
    // and with 0 on its second.
    if (brakeFrame(static_cast<float>(brakeX), 0.05f) > restFrames) drive(Pattern::addMove2);
}

// The speed is kept at the switch, so the vehicle accelerates from the pace it already has.
void Car_Armature::move4(float) {
    setPositionX(getPositionX() + speed);
    if (getPositionX() > kPassX) drive(Pattern::addMove1);
}

void Car_Armature::move6(float) {
    setPositionX(getPositionX() + speed);
    swayCount += 1;
    const float y = getPositionY();
    const float centre = static_cast<float>(baseY);
    // Even half periods climb and odd ones sink. At 0.4 a frame the way from edge to edge takes
    // about 100 of the 200 frames; for the rest the vehicle drives level at the edge.
    if ((swayCount / kSwayHalfPeriod) % 2 == 0) {
        // The limit is tested before the step, so y can pass the reach by up to one step of 0.4.
        if (!(y > centre + kSwayReach)) setPositionY(y + kSwayStep);
    } else {
        if (!(y < centre - kSwayReach)) setPositionY(y - kSwayStep);
    }
    if (getPositionX() > kSwayEdge) escape();
}

void Car_Armature::move2(float) {
    setPositionX(getPositionX() + speed);
    if (getPositionX() < kTurnBackX) {
        // The negative speed is replaced outright, so the vehicle turns without braking and
        // addMove1 speeds it up from 1.
        speed = 1.0f;
        drive(Pattern::addMove1);
    }
    // Cannot hold on the frame of the turn, where x is below 200. It catches a vehicle that is
    // beyond x 1000 while still on this pattern.
    if (getPositionX() > kTurnBackEdge) escape();
}

void Car_Armature::escape() {
    // The list may hold the last reference, and the pattern calling this goes on after it returns.
    Stage::shared().keepForFrame(this);
    state = enemy_attacking;
    // With the pattern's timer gone, the edge test cannot run again and count the same vehicle
    // twice.
    drive(Pattern::none);
    BattleLink& battle = mainScene.link();
    battle.vehicleEscaped();
    removeFromParent();
    if (bloodBar) bloodBar->removeSelf();
    battle.enemyList().erase(this);
}

void Car_Armature::wreck() {
    removeAllTimers();
    // Set directly and not through drive, because the pattern's timer has just gone with the
    // others.
    pattern_ = Pattern::none;
    if (bloodBar) bloodBar->setIsVisible(false);
    addExplode();
    if (animation) animation->play("dead");
    // Without a battle layer the vehicle still shakes by itself.
    if (Node* layer = mainScene.link().battleLayer()) layer->perform(Shake::create(0.2f, 10, true));
    perform(Shake::create(0.1f, 10, false));
}

void Car_Armature::addStageTally() {
    BattleLink& battle = mainScene.link();
    Node* layer = battle.battleLayer();
    // On other stages, or without a battle layer, nothing is shown.
    if (!layer || battle.stageNumber() != kTallyStage) return;
    Ptr<Sprite> mark = pictures::sprite("help/help_26.png");
    mark->setPosition(getPosition() + Vec2(bodyWidth / 2, bodyHeight / 2));
    // Writing reads the right way round in a mirrored battle.
    if (isMirror) mark->setRotationSkewY(180);
    Ptr<Sprite> glow = Sprite::create();
    glow->setPosition(kTallyGlowAt);
    glow->perform(actions::playFlipbook(pictures::frames("help/help_4%d.png", 1, 3, 0.08f, -1)));
    mark->addChild(glow, -1);
    // A plain pointer is enough: the mark holds the glow as its child and runs this action itself,
    // detaching as the very last step.
    Sprite* g = glow.get();
    // Rises by 50 in half a second, then fades together with the glow in another half and removes
    // itself.
    mark->perform(actions::series({actions::shift(0.5f, {0, 50}),
                                   actions::call([g] { g->perform(actions::vanish(0.5f)); }),
                                   actions::vanish(0.5f), actions::detach()}));
    // Added to the battle layer and not to the vehicle, so the mark does not go when the vehicle
    // is removed.
    layer->addChild(mark, kTallyZ);
}
