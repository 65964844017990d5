// The chain-truck boss: its truck, the chain throw and release, its three attacks, the wander with its
// rams and the body boxes its frame events switch.
#include "enemies/Enemy_New24_Animation.h"

#include "app/GameRandom.h"
#include "app/Pictures.h"
#include "enemies/EnemyKinds.h"
#include "kestrel/actions.h"
#include "player/effects/CollisionEffect.h"
#include "player/projectiles/Boss24_DaoDan.h"
#include "player/projectiles/Boss3_DaoDan.h"
#include "player/projectiles/BossFireEffect.h"
#include "player/projectiles/LianZi.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
// Runs the boss from its arrival to its death. Arriving shows a warning, a timer then throws the
// chain, and a per-frame check waits for the chain to go before releaseChain sends the boss off
// the field and back into a wander with rams. Attacks are phases that count frames in the shared
// attackCount and close with endPhase. Timers are known by key and moving parts by weak handles,
// so whatever interrupts a step must clear both; setState does this on death.
const BossNumbers kNumbers = {
    .number = 24,
    .firePoint = {70, 60},
    .barSegments = 3,
    .flaggedBarSegments = 1,
    .ownBar = true,
    .healthShare = 1,
    .shadowAt = {-17, -46},
    .shadowScale = {0.3f, 0.4f},
    .weakSpotOnBone = true,
    .weakSpot = {-9, -8},
    .weakSpotSize = {14, 14},
};
constexpr Vec2 kWarnOffset{-10, 44};
constexpr float kCarScale = 1.1f;
constexpr Vec2 kCarOffset{35, -30};
constexpr float kCarFade = 1.5f;
constexpr const char* kCarKey = "placeCar";

// The throw: a warning over the boss, then the chain from in front of it.
constexpr const char* kThrowWarning = "tishi0.png";
constexpr Vec2 kThrowWarningAt{100, 120};
constexpr float kThrowWarningScale = 0.5f;
constexpr int kThrowWarningZ = 10002;
constexpr const char* kThrowKey = "throwChain";
constexpr Vec2 kChainFromMiddle{170, -95};
constexpr const char* kChainCheckKey = "chainCheck";

// Off the field to the left and back to its fighting place.
constexpr Vec2 kDriveOff{-1000, 0};
constexpr float kDriveOffSeconds = 3;
constexpr Vec2 kComeBackTo{200, 250};
constexpr float kComeBackSeconds = 2.5f;

// The wander: high over the field, slowly; now and then a ram.
constexpr int kWanderWidth = 200, kOffFieldWidth = 300, kWanderLow = 208, kWanderHeight = 100;
constexpr float kFreeWanderSpeed = 100;
constexpr float kRushSpeed = 200;
constexpr float kRushAboveMiddle = 10;
constexpr const char* kRushKey = "rushCheck";
constexpr int kRamDamage = 30;
constexpr Vec2 kRamSpark{-166, 45};
constexpr Vec2 kParkedVehicle{500, 155};

constexpr int kBobTag = 2401;

// The missile phase: its movement on multiples of 41, a missile on the other multiples of 50.
constexpr int kMissileLast = 300, kMissileSwing = 41, kMissileEvery = 50;
constexpr Vec2 kMissileFrom{98, 48};
// The spray: nineteen missiles, one every fifth frame.
constexpr int kSprayEvery = 5, kSprayLast = 95, kSprayDone = 100, kSprayDamage = 10;
constexpr float kSprayTurn = 30;
constexpr const char* kSprayPicture = "npc11_4.png";
constexpr Vec2 kSprayFrom{88, 70};
// The flame: from a place near the vehicle, one damage a frame while it burns.
constexpr Vec2 kFlamePlace{250, 180};
constexpr float kFlameFlight = 200;
constexpr Vec2 kFireAt{250, 12};
constexpr int kFireShown = 3, kFlameOut = 200;
// Every phase lasts this long.
constexpr int kPhaseFrames = 400;

// Pairs a frame event of the animation with the picture whose outline becomes the body boxes.
struct BoxEvent {
    const char* event;
    const char* texture;
};
constexpr BoxEvent kBoxEvents[] = {
    {"1_1", "npc24_0"},   {"1_2", "npc24_5"}, {"1_3", "npc24_9"},   {"1_4", "npc24_6"},  {"1_D_1", "npc24_9"},
    {"1_D_2", "npc24_0"}, {"2_1", "npc24_1"}, {"2_D_1", "npc24_0"}, {"3_1", "npc24_11"}, {"3_D_1", "npc24_0"},
};
} // namespace

Ptr<Enemy_New24_Animation> Enemy_New24_Animation::create(int startX, int stopLine, int y, bool flag) {
    return Ptr<Enemy_New24_Animation>(new Enemy_New24_Animation(startX, stopLine, y, flag));
}

Enemy_New24_Animation::Enemy_New24_Animation(int startX, int stopLine, int y, bool flag)
    : Enemy_Boss(enemyKindRow(kKind), kNumbers, startX, stopLine, y, flag) {
    warnOffset = kWarnOffset;
    // These boxes from the registry row hold until the first known frame event replaces them.
    boxes_ = bodyBoxList(row().bodyBoxList);

    // The truck is the battle's child, not the boss's: it sits in the lanes' z-order, not over them.
    Ptr<Armature> car = Armature::create(kCarAnimation);
    car->setScale(kCarScale);
    car->movements()->playByIndex(0);
    car->setTag(kCarTag);
    car->setPosition(getPosition() + kCarOffset);
    // The lower the lane, the higher the z: y 150 gives 330 and y 200 gives 280, so a truck nearer
    // the bottom is drawn in front.
    if (Node* layer = mainScene.link().battleLayer()) layer->addChild(car, static_cast<int>(480 - y));
    rideCar = car;
    // As the truck is no child of the boss, it does not inherit his movement; this timer puts it
    // back under him each time it runs.
    addTimer(
        [this](float) {
            if (Armature* c = rideCar.get()) c->setPosition(getPosition() + kCarOffset);
        },
        kCarKey);

    if (animation) {
        animation->play("run");
        animation->setFrameHandler(
            [this](Bone*, const std::string& event, int, int) { onFrameEvent(event); });
    }
    startBob();
}

// Returns the member itself, so a caller that keeps the reference sees the boxes change with the
// next frame event.
const std::vector<Rect>& Enemy_New24_Animation::getBoundingBox() { return boxes_; }

void Enemy_New24_Animation::onFrameEvent(const std::string& event) {
    for (const BoxEvent& e : kBoxEvents)
        if (event == e.event) {
            // An event not in the table leaves the boxes as they were. For example, 2_1 switches
            // to the outline of npc24_1 and 2_D_1 back to npc24_0.
            boxes_ = outlineBoxes(e.texture);
            return;
        }
}

void Enemy_New24_Animation::startBob() {
    // Halting the old bob first keeps a repeated call from stacking two of them on the node.
    haltActionTagged(kBobTag);
    Ptr<Action> bob = bobForever();
    bob->setTag(kBobTag);
    perform(bob.get());
}

void Enemy_New24_Animation::removeSelf() {
    // The truck hangs on the battle layer and would stay behind if it were not taken off here.
    if (Armature* c = rideCar.get()) c->removeFromParent();
    rideCar.reset();
    Enemy_Boss::removeSelf();
}

// ---- the chain ----

void Enemy_New24_Animation::arrived() {
    Ptr<Sprite> warn = pictures::sprite(kThrowWarning);
    warn->setPosition(getPosition() + kThrowWarningAt);
    warn->setScale(kThrowWarningScale);
    BattleLink& battle = mainScene.link();
    // Without the HUD (a bare battle) the warning shows on the battle itself.
    Node* layer = battle.hudLayer() ? battle.hudLayer() : battle.battleLayer();
    if (layer) layer->addChild(warn, kThrowWarningZ);
    // The warning belongs to a layer, not to the boss, so this handle is what throwChain and
    // setState use to remove it.
    throwWarning = warn;
    addTimerOnce([this](float) { throwChain(); }, kThrowDelay, kThrowKey);
}

void Enemy_New24_Animation::throwChain() {
    if (Sprite* warn = throwWarning.get()) warn->removeFromParent();
    throwWarning.reset();
    if (state == enemy_dead) return;
    Ptr<LianZi> c = LianZi::create(getPosition() + Vec2(bodyWidth / 2, bodyHeight / 2) + kChainFromMiddle);
    if (c) {
        // The chain's callbacks hold the boss weakly, so a chain that outlives him finds him gone
        // instead of calling into a deleted object.
        const Weak<Enemy_New24_Animation> self(this);
        c->throwerAlive = [self] { return self.get() && self.get()->state != enemy_dead; };
        c->onTookHold = [self] {
            if (Enemy_New24_Animation* boss = self.get()) boss->chainTookHold();
        };
        chain = c;
        track(c.get());
    }
    // A chain that could not be made is one already gone: the boss fights free at once.
    addTimer([this](float dt) { chainCheck(dt); }, kChainCheckKey);
}

void Enemy_New24_Animation::chainTookHold() {
    if (state == enemy_dead) return;
    chooseAttack();
    addWarnSpr();
}

void Enemy_New24_Animation::chainCheck(float) {
    LianZi* c = chain.get();
    // An empty handle counts as a chain that has left, which also covers one that was never made.
    if (c && !c->hasLeft()) return;
    removeTimer(kChainCheckKey);
    chain.reset();
    releaseChain();
}

void Enemy_New24_Animation::releaseChain() {
    // With three choices the draw can give 2, which is the flame.
    attackChoices = 3;
    chainReleased = true;
    mainScene.link().chainLetGo();
    // A flame burning at this moment stops hurting the vehicle, since the boss now drives away
    // from it.
    removeTimer(kFlameHurtKey);
    stopWander();
    const Weak<Enemy_New24_Animation> self(this);
    perform(actions::series({actions::shift(kDriveOffSeconds, kDriveOff),
                             actions::glide(kComeBackSeconds, kComeBackTo), actions::call([self] {
                                 Enemy_New24_Animation* boss = self.get();
                                 if (!boss || boss->state == enemy_dead) return;
                                 // Set only at the end of the drive, so chooseAttack and flameStep
                                 // can tell the drive from the free wander.
                                 boss->wandering = true;
                                 boss->wander();
                             })}));
}

// ---- the wander and the rams ----

void Enemy_New24_Animation::wander() {
    if (state == enemy_dead) return;
    stopWander();
    const Vec2 target = wanderPoint(kWanderWidth, kOffFieldWidth, kWanderLow, kWanderHeight);
    // Dividing by the speed keeps the pace even whatever the distance: 250 points take 2.5
    // seconds.
    const float seconds = getPosition().distance(target) / kFreeWanderSpeed;
    wanderAction =
        perform(actions::series({actions::glide(seconds, target), actions::call([this] {
                                     if (state == enemy_dead) return;
                                     wanderAction.reset();
                                     // A draw of 0 flies on at once; 1 or 2 first tries a ram,
                                     // which comes off half the time, and otherwise rests that
                                     // many seconds. With a vehicle present, about one leg in
                                     // three ends in a ram.
                                     const int k = game_random::below(3);
                                     if (k == 0) {
                                         wander();
                                         return;
                                     }
                                     rushTest();
                                     // rushTest reports its result through this handle: if it is
                                     // set, the ram is under way and its end or its hit restarts
                                     // the wander.
                                     if (rushAction.get()) return;
                                     wanderAction = perform(actions::series(
                                         {actions::wait(static_cast<float>(k)), actions::call([this] {
                                              wanderAction.reset();
                                              wander();
                                          })}));
                                 })}));
}

void Enemy_New24_Animation::rushTest() {
    if (game_random::below(2) != 0) return;
    MainCar* car = mainCar.get();
    if (!car) return;
    stopWander();
    // The target is taken once, so the ram does not follow a vehicle that moves away meanwhile.
    const Vec2 target = car->getPosition() + Vec2(car->bodyWidth / 2, car->bodyHeight / 2 + kRushAboveMiddle);
    const float seconds = getPosition().distance(target) / kRushSpeed;
    // A ram that reaches its point without touching the vehicle goes back to the wander.
    rushAction = perform(actions::series({actions::glide(seconds, target), actions::call([this] {
                                              if (state == enemy_dead) return;
                                              removeTimer(kRushKey);
                                              rushAction.reset();
                                              wander();
                                          })}));
    addTimer([this](float dt) { rushCheck(dt); }, kRushKey);
}

void Enemy_New24_Animation::rushCheck(float) {
    MainCar* car = mainCar.get();
    if (!car || !getBoundingRect().intersects(car->getRealyBoundingRect())) return;
    // Removed before anything else, so one contact costs the vehicle 30 once and not on every
    // frame the two overlap.
    removeTimer(kRushKey);
    if (Action* a = rushAction.get()) haltAction(a);
    rushAction.reset();
    wander();
    // The two shifts cancel out, 20 right and 20 back; the glide then brings the vehicle to its
    // parked place from wherever it was hit.
    car->perform(actions::series(
        {actions::shift(0.3f, {20, 0}), actions::shift(1, {-20, 0}), actions::glide(1, kParkedVehicle)}));
    car->collisionWithEnemyBullet(kRamDamage);
    CollisionEffect::create(kRamSpark, false);
}

// ---- the attacks ----

void Enemy_New24_Animation::chooseAttack() {
    if (state == enemy_dead) return;
    const int r = game_random::below(attackChoices);
    if (r == 0) {
        startPhase(kMissileKey, missilePhase, [this](float dt) { missileStep(dt); });
        return;
    }
    if (r == 1) {
        startPhase(kSprayKey, sprayPhase, [this](float dt) { sprayStep(dt); });
        return;
    }
    // Back from the drive-off, the flame breaks off whatever the boss is doing; on the way back it
    // flies to the flame's place beside the drive.
    if (wandering) {
        haltActions();
        wanderAction.reset();
        rushAction.reset();
        removeTimer(kRushKey);
    }
    const float seconds = getPosition().distance(kFlamePlace) / kFlameFlight;
    flightAction =
        perform(actions::series({actions::glide(seconds, kFlamePlace), actions::call([this] {
                                     flightAction.reset();
                                     if (state == enemy_dead) return;
                                     startPhase(kFlameKey, flamePhase, [this](float dt) { flameStep(dt); });
                                 })}));
}

void Enemy_New24_Animation::missileStep(float) {
    // before is the count ahead of this call and c the count after it, so a test on before == 300
    // acts on the 301st call.
    const int before = attackCount++;
    const int c = attackCount;
    if (c <= kMissileLast) {
        if (c % kMissileSwing == 0) {
            if (animation) animation->play("attack1");
        } else if (c % kMissileEvery == 0) {
            track(Boss24_DaoDan::create(getPosition() + kMissileFrom).get());
        }
    }
    if (before == kMissileLast && animation) animation->play("attack1Done");
    if (c > kPhaseFrames) endPhase(kMissileKey);
}

void Enemy_New24_Animation::sprayStep(float) {
    const int before = attackCount++;
    const int c = attackCount;
    if (before == 0 && animation) animation->play("attack2");
    // The last missile leaves on 95, each turned by a random angle scaled by 30; the closing
    // movement follows on call 101.
    if (c % kSprayEvery == 0 && c <= kSprayLast) {
        const float turn = kSprayTurn * game_random::signedUniform();
        track(Boss3_DaoDan::create(kSprayPicture, getPosition() + kSprayFrom, kSprayDamage, turn).get());
    }
    if (before == kSprayDone && animation) animation->play("attack2Done");
    if (c > kPhaseFrames) endPhase(kSprayKey);
}

void Enemy_New24_Animation::flameStep(float) {
    const int before = attackCount++;
    const int c = attackCount;
    if (before == 0) {
        // The damage runs on its own timer, apart from the phase, so it must be removed by key
        // wherever the flame can end: here at 201, on the chain's release and on death.
        addTimer(
            [this](float) {
                if (MainCar* car = mainCar.get()) car->collisionWithEnemyBullet(1);
            },
            kFlameHurtKey);
        if (animation) animation->play("attack3Repet");
    }
    if (before == kFireShown) {
        if (Ptr<BossFireEffect> fire = BossFireEffect::create(kFireAt)) {
            addChild(fire);
            fireEffect = fire;
        }
    }
    if (before == kFlameOut) {
        removeTimer(kFlameHurtKey);
        if (BossFireEffect* fire = fireEffect.get()) fire->removeFromParent();
        fireEffect.reset();
        if (animation) animation->play("attack3Done");
        // chooseAttack halted the bob and the wander for a free boss, so both are started again
        // here. During the drive-off neither was halted, and the drive's own end begins the
        // wander.
        if (wandering) {
            startBob();
            wander();
        }
    }
    if (c > kPhaseFrames) endPhase(kFlameKey);
}

// ---- death ----

void Enemy_New24_Animation::setState(enemy_state s) {
    if (s != enemy_dead) {
        Enemy_Boss::setState(s);
        return;
    }
    // A second death must not break the chain or fade the truck again.
    if (state == enemy_dead) return;
    BattleLink& battle = mainScene.link();
    // A throw still pending never comes; a chain on its way or holding breaks with the boss.
    removeTimer(kThrowKey);
    if (Sprite* warn = throwWarning.get()) warn->removeFromParent();
    throwWarning.reset();
    // This goes before the chain is broken; otherwise the check would find it gone and send a dead
    // boss on the drive-off.
    removeTimer(kChainCheckKey);
    removeTimer(kRushKey);
    removeTimer(kFlameHurtKey);
    // A hit worth all the chain's hit points breaks it by its ordinary way of being shot.
    if (LianZi* c = chain.get(); c && !c->hasLeft()) c->collisionWithBullet(c->hitPoints);
    chain.reset();
    if (Armature* car = rideCar.get()) {
        car->movements()->pause();
        car->perform(actions::vanish(kCarFade));
    }
    Enemy_Boss::setState(s);
    // releaseChain will not run any more, so the battle is told here that the chain has let go.
    battle.chainLetGo();
}
