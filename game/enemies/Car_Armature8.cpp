/*
 * Runs a bike through two phases: move2 carries it left to its turning point, then hands over to
 * addMove1 and starts the launcher animations. Frame event R_1 from the animation moves the weak
 * spot and swaps the shared body boxes. Death is reported on top of what the normal vehicle
 * reports.
 */
#include "enemies/Car_Armature8.h"

#include "enemies/EnemyKinds.h"

using namespace kestrel;

namespace {
constexpr const EnemyKindRow& kRow = enemyKindRow(Car_Armature8::kKind);
constexpr int kMotorbikeMission = 6;
constexpr float kGunnerSize = 14;
constexpr float kTurnBackX = 200, kEscapeX = 1000;
// The gunner leaning out with the launcher: where he is, and the boxes of the pose.
constexpr int kLeanOutX = -62, kLeanOutY = 12;
const char* const kLeanOutTexture = "moto_5";
} // namespace

Ptr<Car_Armature8> Car_Armature8::create(Vec2 position, int lane) {
    return Ptr<Car_Armature8>(new Car_Armature8(position, lane));
}

Car_Armature8::Car_Armature8(Vec2 position, int lane) : Car_Normal_Armature(kRow.animation, position) {
    // This kind fills in health and bar itself instead of calling setUp(), so the bar stands at
    // bodyHeight with no extra gap.
    maxBlood = static_cast<int>(mainScene.link().enemyBlood(kRow.healthEntry));
    bloodBar = BloodBar::create(this, bodyWidth / 2, bodyHeight);
    deadlyOffsetX = -16;
    deadlyOffsetY = 0;
    // Without an animation no frame event arrives, and the weak spot keeps its first offset of
    // -16, 0.
    if (animation)
        animation->setFrameHandler(
            [this](Bone*, const std::string& event, int, int) { onFrameEvent(event); });
    speed = -2.4f;
    drive(Pattern::move2);
    addTargetSpr(kMotorbikeMission);
    setLaneCooldown(lane, 350);
}

void Car_Armature8::onFrameEvent(const std::string& event) {
    if (event != "R_1") return;
    deadlyOffsetX = kLeanOutX;
    deadlyOffsetY = kLeanOutY;
    // One list serves every motorbike of the battle.
    mainScene.link().rebuildBodyBoxList(kRow.bodyBoxList, kLeanOutTexture);
}

// Each call adds speed to x, so from 201 the steps give 198.6, which is below 200, and the bike
// turns. At exactly 200 it would still go on left.
void Car_Armature8::move2(float) {
    setPositionX(getPositionX() + speed);
    if (getPositionX() < kTurnBackX) {
        speed = 1.0f;
        drive(Pattern::addMove1);
        if (animation) {
            animation->play("paoReady");
            // The handler works on the armature it is handed, not on a captured bike. It ignores
            // everything but the end of paoReady, then starts pao and removes itself, so the
            // switch happens once.
            animation->setMovementHandler([](Armature* a, MovementEventType type, const std::string& name) {
                if (type != MovementEventType::Complete || name != "paoReady") return;
                MovementPlayer* player = a->movements();
                player->play("pao");
                player->setMovementHandler(nullptr);
            });
        }
    }
    // This also applies on the way in: a bike starting at 1003 is at 1000.6 after one step and
    // escapes at once, so start places must lie lower.
    if (getPositionX() > kEscapeX) escape();
}

void Car_Armature8::setState(enemy_state s) {
    // The normal vehicle's death work runs first, so a destroyed motorbike sends two mission
    // events, 2 and then 6.
    Car_Normal_Armature::setState(s);
    if (s == enemy_dead) mainScene.link().missionEvent(kMotorbikeMission);
}

const std::vector<Rect>& Car_Armature8::getBoundingBox() { return bodyBoxList(kRow.bodyBoxList); }

Rect Car_Armature8::getDeadlyBoundingBox() const {
    const Vec2& p = getPosition();
    // The offsets place the box's lower left corner, not its centre. With a body 100 wide at x
    // 300, the first offset gives 300 + 50 - 16 = 334, so the box spans 334 to 348.
    return {p.x + bodyWidth / 2 + static_cast<float>(deadlyOffsetX),
            p.y + bodyHeight / 2 + static_cast<float>(deadlyOffsetY), kGunnerSize, kGunnerSize};
}

Vec2 Car_Armature8::getDeadlyPosition() const {
    const Rect r = getDeadlyBoundingBox();
    return {r.midX(), r.midY()};
}
