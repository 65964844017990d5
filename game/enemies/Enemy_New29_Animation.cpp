// The leaping boss: the drop, the wander, its four attacks and the shadow that stays on the ground
// while it leaps.
#include "enemies/Enemy_New29_Animation.h"

#include "app/GameRandom.h"
#include "app/Pictures.h"
#include "app/Shake.h"
#include "enemies/EnemyKinds.h"
#include "kestrel/actions.h"
#include "kestrel/flipbook.h"
#include "player/effects/CollisionEffect.h"
#include "player/projectiles/Boss29_DaoDan.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
// Runs a boss as a chain of timed flights, movements and callbacks. The constructor drops it in,
// land() begins the first attack, and chooseAttack() draws one of four. An attack clears what is
// still moving, flies to its starting place, plays its movement, does its damage and goes back to
// wander(). A frame counter under kPhaseKey runs beside this chain and ends the phase by itself,
// so cutShort() has to undo a chain stopped at any step. Shared state includes the action handles,
// the flame, the shadow mode and the armature's movement handler.
const BossNumbers kNumbers = {
    .number = 29,
    .firePoint = {70, 60},
    .barSegments = 5,
    .flaggedBarSegments = 2,
    .ownBar = true,
    .healthShare = 1,
    .shadowAt = Enemy_New29_Animation::kShadowAt,
    .shadowScale = {0.6f, 0.8f},
    .weakSpotOnBone = true,
    .weakSpot = {-12, -8},
    .weakSpotSize = {20, 20},
};
constexpr Vec2 kWarnOffset{-10, 44};
constexpr float kFlySpeed = 300; // points per second, between attacks and into them

// The wander: over the upper half of the field, one leg in five off its left edge.
constexpr int kWanderWidth = 200, kOffFieldWidth = 300, kWanderLow = 120, kWanderHeight = 120;

// The flame breath: from close by, two damage a frame while the flame plays.
constexpr int kBreathX = 180, kBreathY = 170, kBreathSpread = 20;
constexpr Vec2 kFlameAt{75, -20};
constexpr const char* kFlamePattern = "boss29_fire_%d.png";
constexpr int kFlameFrames = 12;
// Twelve frames of 0.08 make a flame of 0.96 seconds, so at 60 frames a second kFlameDamage adds
// up to roughly 115.
constexpr float kFlameFrameSeconds = 0.08f;
constexpr int kFlameDamage = 2;
// The ground slam: nearer still, one heavy blow.
constexpr int kSlamX = 350, kSlamY = 180, kSlamSpread = 20;
constexpr int kSlamDamage = 500;
// The barrage: six volleys of five, fanned across the vehicle.
constexpr Vec2 kBarrageFrom{28.5f, 200};
constexpr int kVolleyEvery = 30, kLastVolley = 180, kBarrageDone = 200;
constexpr float kVolleyAngles[] = {-110, -100, -90, -80, -70};
// The leap: from the left of the field, high up, down onto the vehicle, and off it to the left.
constexpr int kLeapWidth = 150;
constexpr float kLeapTop = 1000, kLeapRise = 1000;
constexpr Vec2 kLeapAbove{400, 1000};
constexpr Vec2 kLeapLanding{500, 180};
constexpr float kLeapFall = 1;
constexpr Vec2 kLeapAway{200, 150};
constexpr float kLeapAwaySeconds = 1, kLeapAwayHeight = 100;
constexpr int kLeapDamage = 100;
constexpr Vec2 kSparkLeft{-139, 67}, kSparkRight{92, 67};
// A heavy blow shakes the vehicle.
constexpr float kBlowShake = 0.5f, kBlowStrength = 5;
constexpr float kLandShake = 0.5f, kLandStrength = 10;
} // namespace

Ptr<Enemy_New29_Animation> Enemy_New29_Animation::create(int startX, int stopLine, int y, bool flag) {
    return Ptr<Enemy_New29_Animation>(new Enemy_New29_Animation(startX, stopLine, y, flag));
}

Enemy_New29_Animation::Enemy_New29_Animation(int startX, int stopLine, int y, bool flag)
    : Enemy_Boss(enemyKindRow(kKind), kNumbers, startX, stopLine, y, flag) {
    warnOffset = kWarnOffset;
    boxes_ = bodyBoxList(row().bodyBoxList);
    if (animation)
        animation->setFrameHandler(
            [this](Bone*, const std::string& event, int, int) { onFrameEvent(event); });

    // It drops in from above the screen and lands where the level script's soldiers would stop.
    const Vec2 ground(static_cast<float>(stopLine), static_cast<float>(y));
    // It starts 500 points above its landing place. The walk timer goes because the glide alone
    // moves it, and the rig stays paused until land().
    setPosition(ground + Vec2(0, kDropHeight));
    removeTimer(kMoveKey);
    if (animation) animation->pause();
    const Weak<Enemy_New29_Animation> self(this);
    flightAction = perform(actions::series({actions::glide(kDropSeconds, ground), actions::call([self] {
                                                if (Enemy_New29_Animation* boss = self.get()) boss->land();
                                            })}));
}

const std::vector<Rect>& Enemy_New29_Animation::getBoundingBox() { return boxes_; }

// The outline follows the rig: an event replaces boxes_, and getBoundingBox() hands out that list
// until the next such event.
void Enemy_New29_Animation::onFrameEvent(const std::string& event) {
    if (event == "1_1") boxes_ = outlineBoxes("3/boss29_28");
    if (event == "1_D_1") boxes_ = outlineBoxes("4/boss29_0");
}

void Enemy_New29_Animation::land() {
    flightAction.reset();
    if (state == enemy_dead) return;
    landed = true;
    if (Node* battle = mainScene.link().battleLayer())
        battle->perform(Shake::create(kLandShake, kLandStrength, false).get());
    // The first attack is always the leap.
    startAttack(leapPhase, [this] { leap(); });
    if (animation) {
        animation->resume();
        animation->play("run");
    }
    // This wander is brief: the leap's opening waits for the phase's first tick, and cutShort()
    // ends the leg there.
    wander();
}

// One leg of the wander. Its end calls wander() again, so the boss keeps moving until an attack
// halts its actions. The time comes from the distance: 150 points at kFlySpeed take half a second.
void Enemy_New29_Animation::wander() {
    if (state == enemy_dead) return;
    stopWander();
    const Vec2 target = wanderPoint(kWanderWidth, kOffFieldWidth, kWanderLow, kWanderHeight);
    const float seconds = getPosition().distance(target) / kFlySpeed;
    wanderAction = perform(actions::series({actions::glide(seconds, target), actions::call([this] {
                                                wanderAction.reset();
                                                wander();
                                            })}));
}

// ---- the attacks ----

void Enemy_New29_Animation::chooseAttack() {
    if (state == enemy_dead) return;
    switch (game_random::below(4)) {
    case 0:
        startAttack(flamePhase, [this] { breathe(); });
        break;
    case 1:
        startAttack(slamPhase, [this] { slam(); });
        break;
    case 2: {
        // The barrage counts its frames only once the boss is in place.
        cutShort();
        // Set by hand, as startPhase() is not reached until the flight ends. The other attacks
        // count frames while they fly.
        phase = barragePhase;
        const Vec2 to(static_cast<float>(game_random::below(kWanderWidth)),
                      static_cast<float>(kWanderLow + game_random::below(kWanderHeight)));
        flyThen(to, [this] { startPhase(kPhaseKey, barragePhase, [this](float dt) { barrageStep(dt); }); });
        break;
    }
    default:
        startAttack(leapPhase, [this] { leap(); });
        break;
    }
}

// Runs the opening on the phase's first tick and uses later ticks only to count. The opening
// starts a chain of callbacks that goes on by itself; the phase ends on tick 301 whether that
// chain is done or not.
void Enemy_New29_Animation::startAttack(int p, std::function<void()> opening) {
    startPhase(kPhaseKey, p, [this, opening](float) {
        if (attackCount == 0) {
            cutShort();
            opening();
        }
        if (++attackCount > kPhaseFrames) endPhase(kPhaseKey);
    });
}

// Leaves nothing pending that could call back into an earlier attack. Each new attack depends on
// this: a leftover callback would start a wander or a flight beside the new one.
void Enemy_New29_Animation::cutShort() {
    haltActions();
    wanderAction.reset();
    flightAction.reset();
    if (animation) animation->setMovementHandler(nullptr);
    // The damage timer belongs to the boss, not the flame, so taking the flame away would not stop
    // it.
    removeTimer(kFlameHurtKey);
    if (Sprite* flame = flameSprite.get()) flame->removeFromParent();
    flameSprite.reset();
    // A leap cut short leaves the shadow where it belongs, under the boss.
    removeTimer(kShadowKey);
    shadowMode = 0;
    if (Sprite* s = shadow.get()) s->setPosition(kShadowAt);
}

// Waits for one named movement to finish. A second call replaces the first one's continuation.
// With no armature, then is not run and the attack ends by its frame count.
void Enemy_New29_Animation::playThen(const char* movement, std::function<void()> then) {
    if (!animation) return;
    const std::string name = movement;
    animation->setMovementHandler(
        [this, name, then](Armature*, MovementEventType type, const std::string& m) {
            // Another movement's completion, such as that of "run", must not count as this one's.
            if (type != MovementEventType::Complete || m != name) return;
            animation->setMovementHandler(nullptr);
            if (state != enemy_dead) then();
        });
    animation->play(movement);
}

// Flies at kFlySpeed whatever the distance: 450 points take 1.5 seconds. It does not stop a
// running wander, so cutShort() must come first.
void Enemy_New29_Animation::flyThen(Vec2 target, std::function<void()> then) {
    const float seconds = getPosition().distance(target) / kFlySpeed;
    flightAction = perform(actions::series({actions::glide(seconds, target), actions::call([this, then] {
                                                flightAction.reset();
                                                if (state != enemy_dead) then();
                                            })}));
}

// Goes to x 180 to 199 and y 170 to 189, plays "attack1", then lights the flame. The flame's own
// action closes the attack with "attack1Done" and the wander.
void Enemy_New29_Animation::breathe() {
    const Vec2 to(static_cast<float>(kBreathX + game_random::below(kBreathSpread)),
                  static_cast<float>(kBreathY + game_random::below(kBreathSpread)));
    flyThen(to, [this] {
        playThen("attack1", [this] {
            Ptr<Sprite> flame = Sprite::create();
            // Pivoted on the middle of its left edge, so the flame reaches out to the right of
            // kFlameAt.
            flame->setPivot({0, 0.5f});
            flame->setPosition(kFlameAt);
            addChild(flame);
            flameSprite = flame;
            addTimer(
                [this](float) {
                    if (MainCar* car = mainCar.get()) car->collisionWithEnemyBullet(kFlameDamage);
                },
                kFlameHurtKey);
            // The flame's end rides on the flame itself: cut short, it never calls back. It burns for
            // its twelve frames' time even when a picture is missing.
            flame->perform(actions::series(
                {actions::together({actions::playFlipbook(pictures::frames(kFlamePattern, 1, kFlameFrames,
                                                                           kFlameFrameSeconds, 1)),
                                    actions::wait(kFlameFrames * kFlameFrameSeconds)}),
                 actions::call([this] {
                     removeTimer(kFlameHurtKey);
                     playThen("attack1Done", [this] {
                         if (animation) animation->play("run");
                         wander();
                     });
                     if (Sprite* f = flameSprite.get()) f->removeFromParent();
                     flameSprite.reset();
                 })}));
        });
    });
}

// Flies to x 350 to 369 and y 180 to 199. The blow falls when "attack2" completes, so a slam cut
// short before that does no damage.
void Enemy_New29_Animation::slam() {
    const Vec2 to(static_cast<float>(kSlamX + game_random::below(kSlamSpread)),
                  static_cast<float>(kSlamY + game_random::below(kSlamSpread)));
    flyThen(to, [this] {
        playThen("attack2", [this] {
            if (animation) animation->play("run");
            if (MainCar* car = mainCar.get()) {
                car->collisionWithEnemyBullet(kSlamDamage);
                car->perform(Shake::create(kBlowShake, kBlowStrength, false).get());
            }
            wander();
        });
    });
}

// Driven by its count, not by callbacks. Volleys go at 30, 60 and so on to 180, which makes 30
// missiles. The wander resumes on tick 201 and the phase ends on tick 301.
void Enemy_New29_Animation::barrageStep(float) {
    const int before = attackCount++;
    const int c = attackCount;
    if (before == 0 && animation) animation->play("attack3");
    if (c % kVolleyEvery == 0 && c <= kLastVolley) {
        // The aim shifts with the angle: -110 gives 60 points right of targetPoint, -90 gives 0,
        // and -70 gives 60 points left.
        for (float a : kVolleyAngles)
            track(Boss29_DaoDan::create(getPosition() + kBarrageFrom, a, targetPoint + Vec2(-3 * a - 270, 0))
                      .get());
    }
    if (before == kBarrageDone) {
        if (animation) animation->play("run");
        wander();
    }
    if (c > kPhaseFrames) endPhase(kPhaseKey);
}

// After the flight and "jumpRead", one series does the rest: climb, change of place, fall, impact,
// hop away. cutShort() can drop the series at any of these steps.
void Enemy_New29_Animation::leap() {
    const Vec2 to(static_cast<float>(game_random::below(kLeapWidth)),
                  static_cast<float>(kWanderLow + game_random::below(kWanderHeight)));
    flyThen(to, [this] {
        playThen("jumpRead", [this] {
            shadowMode = 1;
            // Taken before the climb, in the parent's coordinates, so the shadow's place on the
            // ground is still known once the boss leaves it.
            if (Sprite* s = shadow.get()) shadowAnchor = toParentTransform().apply(s->getPosition());
            addTimer([this](float dt) { followShadow(dt); }, kShadowKey);
            const Vec2 top(getPosition().x, kLeapTop);
            const float rise = getPosition().distance(top) / kLeapRise;
            flightAction = perform(actions::series(
                {actions::glide(rise, top), actions::call([this] {
                     // The boss changes place at the top in one step. The shadow's x goes back
                     // under it, and its height is tied to the landing point from here on.
                     setPosition(kLeapAbove);
                     shadowMode = 2;
                     if (Sprite* s = shadow.get()) s->setPosition({kShadowAt.x, s->getPosition().y});
                     shadowAnchor = kLeapLanding;
                 }),
                 actions::glide(kLeapFall, kLeapLanding), actions::call([this] { leapImpact(); }),
                 actions::leap(kLeapAwaySeconds, kLeapAway, kLeapAwayHeight, 1),
                 actions::call([this] { leapDone(); })}));
        });
    });
}

void Enemy_New29_Animation::leapImpact() {
    CollisionEffect::create(kSparkLeft, false);
    CollisionEffect::create(kSparkRight, true);
    if (MainCar* car = mainCar.get()) {
        car->perform(Shake::create(kBlowShake, kBlowStrength, false).get());
        car->collisionWithEnemyBullet(kLeapDamage);
    }
}

// The normal end of a leap; it restores the shadow as cutShort() does for one stopped early.
void Enemy_New29_Animation::leapDone() {
    flightAction.reset();
    if (Sprite* s = shadow.get()) s->setPosition(kShadowAt);
    removeTimer(kShadowKey);
    shadowMode = 0;
    if (animation) animation->play("run");
    wander();
}

// The shadow is a child of the boss and would rise with it. Turning the fixed anchor into local
// coordinates each frame cancels that: with the boss unscaled and 300 points higher, the local y
// is 300 lower.
void Enemy_New29_Animation::followShadow(float) {
    Sprite* s = shadow.get();
    if (!s) return;
    const Vec2 local = toParentTransform().inverse().apply(shadowAnchor);
    if (shadowMode == 1) s->setPosition(local);
    if (shadowMode == 2) s->setPosition({s->getPosition().x, local.y});
}

// Ends what would outlive the attack: the pending continuation, the flame's damage and the
// shadow's timer. Halting the flame's action also keeps its closing callback from coming after
// death.
void Enemy_New29_Animation::onDeath() {
    if (animation) animation->setMovementHandler(nullptr);
    removeTimer(kFlameHurtKey);
    removeTimer(kShadowKey);
    if (Sprite* flame = flameSprite.get()) flame->haltActions();
}
