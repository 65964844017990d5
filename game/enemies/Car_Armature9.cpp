/*
 * Dresses, numbers and drives one bike, with its start position deciding nearly everything: y
 * picks the row's behaviour, and x and y together give the flag number. A turning bike keeps its
 * turning point in turnX, which move2 compares on each step before handing over to addMove1.
 * Bobbing and spinning wheels run as separate actions beside the drive pattern.
 */
#include "enemies/Car_Armature9.h"

#include "app/Format.h"
#include "app/GameRandom.h"
#include "app/Pictures.h"
#include "enemies/EnemyKinds.h"
#include "kestrel/actions.h"
#include "kestrel/armature_bone.h"

using namespace kestrel;

namespace {
constexpr const EnemyKindRow& kRow = enemyKindRow(Car_Armature9::kKind);
constexpr float kBarAbove = 10;
constexpr int kConvoyMission = 5;
constexpr int kConvoyLane = 0;
constexpr float kEscapeX = 1500;
constexpr float kTurnBackDistance = 700;
// The convoy's outer rows drive straight through.
constexpr float kThroughRowLow = 50, kThroughRowHigh = 90;
constexpr Vec2 kFlagAt{-48, 26}, kNumberAt{22.5f, 26.5f};
constexpr int kNumberZ = 99;
constexpr float kFlagFrameSeconds = 0.08f;
const Rect kRider{-2, 21, 17, 16}; // from the middle of the body

bool throughRow(float y) { return y == kThroughRowLow || y == kThroughRowHigh; }
} // namespace

Ptr<Car_Armature9> Car_Armature9::create(Vec2 position, int skin) {
    return Ptr<Car_Armature9>(new Car_Armature9(position, skin));
}

// Places lie 100 apart from x 800 to 1200. At x 1000 the place is 2, so y 90 gives 2 and y 50
// gives 7. Any other x gives 0, which is also the number of the first high place, so callers can't
// tell the two apart.
int Car_Armature9::convoyNumber(Vec2 p) {
    const int place = (static_cast<int>(p.x) - 800) / 100;
    // The remainder test is needed because the division cuts toward zero: x 750 gives -50 / 100 =
    // 0, which passes the range check but is no place of the convoy.
    if (place < 0 || place > 4 || static_cast<int>(p.x) % 100 != 0) return 0;
    return p.y < 80 ? place + 5 : place;
}

Car_Armature9::Car_Armature9(Vec2 position, int skin) : Car_Normal_Armature(kRow.animation, position) {
    setUp(kRow.healthEntry, kBarAbove);
    if (skin != 0)
        if (Bone* body = getBone("body")) {
            // The picture goes in as display 1 and is then switched to; a rig with no "body" bone
            // simply keeps its look.
            body->addDisplay(fmt("motuo%d_0.png", skin), 1);
            body->switchDisplay(1, false);
        }
    speed = -1.2f;
    // The row test compares floats exactly, so only y 50 and y 90 drive through; a bike at 51
    // would turn back.
    if (throughRow(position.y)) {
        drive(Pattern::baseMove1);
        setLaneCooldown(kConvoyLane, 1100);
    } else {
        // The turning point moves with the start: a bike from x 1000 turns below 300, one from
        // 1200 below 500. It is set before move2 begins, as the default of 0 would let the bike
        // ride much further.
        turnX = static_cast<int>(position.x - kTurnBackDistance);
        drive(Pattern::move2);
        setLaneCooldown(kConvoyLane, 750);
    }
    // A random start, so the convoy does not bob in step.
    const float delay = static_cast<float>(game_random::uniformDouble());
    perform(actions::series({actions::wait(delay), actions::call([this] { startBobbing(); })}));
    addFlag(convoyNumber(position));
    addTargetSpr(kConvoyMission);
}

void Car_Armature9::startBobbing() {
    // The shifts add up to 1 - 2 + 1 = 0, so each loop of 0.36 seconds ends at the height it began
    // and the bike does not drift out of its row. They leave x to the drive pattern.
    perform(actions::forever(actions::series(
        {actions::shift(0.09f, {0, 1}), actions::shift(0.18f, {0, -2}), actions::shift(0.09f, {0, 1})})));
    for (const char* name : {"wheel1", "wheel2"})
        if (Bone* wheel = getBone(name)) wheel->perform(actions::forever(actions::spin(0.5f, -360)));
}

void Car_Armature9::addFlag(int number) {
    Ptr<Sprite> flag = Sprite::create();
    flag->setPosition(kFlagAt);
    flag->perform(actions::playFlipbook(pictures::frames("tishi/qi%d.png", 0, 2, kFlagFrameSeconds, -1)));
    Ptr<Sprite> digits = Sprite::create();
    digits->setPosition(kNumberAt);
    // The name is built in two steps: fmt fills in the bike's number, and the second %d is added
    // afterwards so that it is left for the frame index. Number 7 gives "tishi/qi7_%d.png".
    const std::string pattern = fmt("tishi/qi%d_", number) + "%d.png";
    digits->perform(actions::playFlipbook(pictures::frames(pattern.c_str(), 0, 2, kFlagFrameSeconds, -1)));
    // As a child of the flag, the number takes kNumberAt from the flag, not from the bike, and
    // moves with it.
    flag->addChild(digits, kNumberZ);
    addChild(flag);
}

void Car_Armature9::move2(float) {
    setPositionX(getPositionX() + speed);
    if (getPositionX() < static_cast<float>(turnX)) {
        speed = 1.0f;
        drive(Pattern::addMove1);
    }
    // A start beyond about 1501 would meet this on the first step left and escape at once.
    if (getPositionX() > kEscapeX) escape();
}

void Car_Armature9::setState(enemy_state s) {
    // A destroyed convoy bike sends mission event 2 from the normal vehicle first, then 5 from
    // here.
    Car_Normal_Armature::setState(s);
    if (s == enemy_dead) mainScene.link().missionEvent(kConvoyMission);
}

const std::vector<Rect>& Car_Armature9::getBoundingBox() { return bodyBoxList(kRow.bodyBoxList); }

Rect Car_Armature9::getDeadlyBoundingBox() const {
    const Vec2& p = getPosition();
    // kRider's origin is the box's lower left corner: with a body 100 wide at x 300 the rider
    // spans 348 to 365.
    return {p.x + bodyWidth / 2 + kRider.origin.x, p.y + bodyHeight / 2 + kRider.origin.y, kRider.size.width,
            kRider.size.height};
}

Vec2 Car_Armature9::getDeadlyPosition() const {
    const Rect r = getDeadlyBoundingBox();
    return {r.midX(), r.midY()};
}
