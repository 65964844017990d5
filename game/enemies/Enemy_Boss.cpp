// What every boss shares: its health and bars, music and shadow, the wander, the phases and the
// five-blast death.
#include "enemies/Enemy_Boss.h"

#include "app/GameRandom.h"
#include "app/Pictures.h"
#include "kestrel/actions.h"
#include "kestrel/armature_library.h"
#include "kestrel/audio.h"
#include "player/bars/BloodBar.h"
#include "player/bars/BossBloodBar.h"
#include "player/effects/BulletEffect.h"
#include "player/effects/ExplodeBoss.h"
#include "player/effects/MainCarHurtEffect.h"
#include "player/projectiles/BossVsDaoDan3.h"
#include "player/vehicle/MainCar.h"

#include <algorithm>

using namespace kestrel;

namespace {
constexpr int kSmallBarAboveTop = 10;
// The wander's points: mostly over the field, x in [0, 450); one leg in five off the left edge, x in
// (-300, 0]; y in [50, 210) either way.
constexpr int kWanderWidth = 450, kOffFieldWidth = 300, kWanderLow = 50, kWanderHeight = 160;
constexpr float kWanderPause = 1;
// The most a boss's kill pays: its coins and worth are those of this much health.
constexpr int kRewardHealth = 500;
} // namespace

// The factor grows by a half per chapter and the result is cut to a whole number: base 1000 in
// chapter 3 gives 2000, or 1000 with the flag. A share below 1 returns before the flag is read, so
// a share of 0.5 gives 1000 either way.
int Enemy_Boss::bossHealth(float base, int chapter, float share, bool flag) {
    const float chapterFactor = 1 + 0.5f * static_cast<float>(chapter - 1);
    if (share < 1) return static_cast<int>(base * share * chapterFactor);
    const int full = static_cast<int>(chapterFactor * base);
    return flag ? full / 2 : full;
}

Enemy_Boss::Enemy_Boss(const EnemyKindRow& row, const BossNumbers& numbers, int startX, int stopLine, int y,
                       bool flag)
    : Enemy_HumanArmature(row.animation, startX, stopLine, y), row_(row), numbers_(numbers) {
    BattleLink& battle = mainScene.link();
    bossFlag = flag;
    maxBlood = bossHealth(battle.bossHealthBase(), battle.chapterNumber(), numbers.healthShare, flag);
    hurtBlood = 0;
    // The base constructor has already set the infantry's walking speed and a draw order taken
    // from the foot line, so this speed and the z order below have to be set after it.
    speed = kSpeed;
    attackPower = kAttackPower;
    firePointX = bodyWidth / 2 + numbers.firePoint.x;
    firePointY = bodyHeight / 2 + numbers.firePoint.y;
    fireEffectType = 0;
    barSegments = flag ? numbers.flaggedBarSegments : numbers.barSegments;
    if (MainCar* car = mainCar.get()) {
        const Rect r = car->getBoundingRect();
        targetPoint = {r.midX(), r.midY()};
    }
    // The small bar exists as for every enemy but never shows: the boss bar shows the damage.
    bloodBar = BloodBar::create(this, bodyWidth / 2, bodyHeight + kSmallBarAboveTop);
    removeTimer(kBarWatchKey);

    setZOrder(kZOrder);
    // Without its own bar bossBar stays empty, and healthChanged() then does nothing.
    if (numbers.ownBar) bossBar = BossBloodBar::create(barSegments, numbers.number);
    Audio::shared().playMusic(kMusic, true);

    Ptr<Sprite> s = pictures::sprite(kShadowPicture);
    s->setPosition(numbers.shadowAt);
    s->setScale(numbers.shadowScale.x, numbers.shadowScale.y);
    addChild(s, kShadowZ);
    shadow = s;
    battle.bossArrived();
}

Enemy_Boss::~Enemy_Boss() = default;

// The step is per call, since dt is unused, and the test is strict: with stopX 200 and speed 5, a
// boss at 200 flies on and arrives at 205. Removing the timer first keeps arrived() to a single
// call.
void Enemy_Boss::move(float) {
    setPosition(getPosition().x + speed, getPosition().y);
    if (getPosition().x <= static_cast<float>(stopX)) return;
    removeTimer(kMoveKey);
    arrived();
}

void Enemy_Boss::arrived() {
    // The first leg is already running when chooseAttack() is called, so an attack that needs the
    // boss still can stop it there.
    callBackCenter();
    chooseAttack();
}

void Enemy_Boss::setState(enemy_state s) {
    // A boss attacks from its own phases and never enters the infantry's attacking state.
    if (s == enemy_attacking) return;
    if (s != enemy_dead) {
        applyState(s, true);
        return;
    }
    // The list holds the keys started so far, running or not, so death needn't know which phase is
    // active.
    for (const char* key : phaseKeys_)
        removeTimer(key);
    stopWander();
    // Halting the flight also drops the call at its end, so the continuation given to flyTo()
    // doesn't run.
    if (Action* a = flightAction.get()) haltAction(a);
    flightAction.reset();
    phase = 0;
    applyState(s, true);
    onDeath();
}

void Enemy_Boss::healthChanged() {
    if (BossBloodBar* bar = bossBar.get()) bar->setPercentage(hurtBlood, maxBlood);
}

const std::vector<Rect>& Enemy_Boss::getBoundingBox() { return bodyBoxList(row_.bodyBoxList); }

Rect Enemy_Boss::getDeadlyBoundingBox() const {
    const Vec2 base = numbers_.weakSpotOnBone ? getBonePositionInParent(kDeadlyBone)
                                              : getPosition() + Vec2(bodyWidth / 2, bodyHeight / 2);
    // The weak spot's offset leads to the rectangle's corner, not its middle: base (100, 100),
    // offset (-20, 10) and size 40 by 30 cover x 80 to 120 and y 110 to 140.
    return {base.x + numbers_.weakSpot.x, base.y + numbers_.weakSpot.y, numbers_.weakSpotSize.width,
            numbers_.weakSpotSize.height};
}

Vec2 Enemy_Boss::getDeadlyPosition() const {
    const Rect r = getDeadlyBoundingBox();
    return {r.midX(), r.midY()};
}

void Enemy_Boss::addExplode() {
    setColor(Color3{255, 255, 255});
    Node* runner = mainScene.link().battleLayer();
    Weak<Enemy_Boss> self(this);
    // Held by the list until the series takes them: a bare pointer would outlive its action.
    std::vector<Ptr<FiniteAction>> steps;
    // Each wait comes before its blast, so the blasts fall at 0.5, 1, 1.5, 2 and 2.5 seconds and
    // the boss is removed right after the last.
    for (int i = 0; i < kDeathBlasts; ++i) {
        steps.push_back(actions::wait(kBlastEvery));
        steps.push_back(actions::call([self] {
            Enemy_Boss* boss = self.get();
            if (!boss) return;
            const float u = game_random::signedUniform();
            const float v = game_random::signedUniform();
            boss->mainScene.link().explodeBoss(boss, {u * boss->bodyWidth / 2, v * boss->bodyHeight / 2});
        }));
    }
    steps.push_back(actions::call([self] {
        if (Enemy_Boss* boss = self.get()) boss->removeSelf();
    }));
    // Without a battle to run them the boss still leaves, at once.
    if (!runner) {
        removeSelf();
        return;
    }
    runner->perform(actions::series(steps));
}

KillReward Enemy_Boss::killReward() const {
    // The maximum makes kRewardHealth a floor for the health passed on: 300 counts as 500, while
    // 800 stays 800.
    return KillReward::of(std::max(maxBlood, kRewardHealth), mainScene.link().stageNumber());
}

int Enemy_Boss::attackPhase() const { return state == enemy_dead ? 0 : phase; }

Vec2 Enemy_Boss::missileOrigin() const { return getPosition() + Vec2(bodyWidth / 2 - 10, bodyHeight / 2); }

Vec2 Enemy_Boss::wanderPoint(int width, int offFieldWidth, int low, int height) {
    // Four legs in five over the field, else off its left edge.
    Vec2 target;
    // Both branches draw x, then y, so a leg takes three numbers from the random source whichever
    // side it goes to.
    if (game_random::below(5) != 0) {
        target.x = static_cast<float>(game_random::below(width));
        target.y = static_cast<float>(low + game_random::below(height));
    } else {
        target.x = -static_cast<float>(game_random::below(offFieldWidth));
        target.y = static_cast<float>(low + game_random::below(height));
    }
    return target;
}

void Enemy_Boss::callBackCenter() {
    if (state == enemy_dead) return;
    const Vec2 target = wanderPoint(kWanderWidth, kOffFieldWidth, kWanderLow, kWanderHeight);
    // Dividing by the speed gives legs of any length the same pace: 450 points take 1.5 seconds.
    const float seconds = getPosition().distance(target) / kWanderSpeed;
    wanderAction = perform(
        actions::series({actions::glide(seconds, target), actions::call([this] {
                             if (state == enemy_dead) return;
                             // Half the legs of a firing boss end in a shot; the others go
                             // straight into the next leg without the pause. One shot in four is
                             // doubled below, from the same point, so about one leg in eight fires
                             // two missiles.
                             if (!wanderFires() || game_random::below(2) != 1) {
                                 callBackCenter();
                                 return;
                             }
                             const Vec2 at = missileOrigin();
                             track(BossVsDaoDan3::create(at).get());
                             if ((lrand48() & 3) == 0) track(BossVsDaoDan3::create(at).get());
                             // The pause replaces the finished leg in wanderAction, so
                             // stopWander() can cancel it too and no new leg follows.
                             wanderAction = perform(actions::series(
                                 {actions::wait(kWanderPause), actions::call([this] { callBackCenter(); })}));
                         })}));
}

void Enemy_Boss::stopWander() {
    if (Action* a = wanderAction.get()) haltAction(a);
    wanderAction.reset();
}

void Enemy_Boss::flyTo(Vec2 target, std::function<void()> then) {
    const float seconds = getPosition().distance(target) / kWanderSpeed;
    flightAction = perform(actions::series({actions::glide(seconds, target), actions::call([this, then] {
                                                // Cleared before the continuation runs, because that
                                                // may call flyTo() again and its new handle must
                                                // survive.
                                                flightAction.reset();
                                                if (state != enemy_dead && then) then();
                                            })}));
}

void Enemy_Boss::startPhase(const char* key, int p, std::function<void(float)> step) {
    if (state == enemy_dead) return;
    // The search compares pointers, not text, and the pointer itself is kept until death, so a key
    // should be a constant that outlives the boss.
    if (std::find(phaseKeys_.begin(), phaseKeys_.end(), key) == phaseKeys_.end()) phaseKeys_.push_back(key);
    phase = p;
    addTimer(std::move(step), key);
}

void Enemy_Boss::stopPhase(const char* key) {
    removeTimer(key);
    phase = 0;
}

void Enemy_Boss::endPhase(const char* key) {
    stopPhase(key);
    // The count has to restart before chooseAttack(), so that the next attack begins from zero;
    // stopPhase() alone leaves it as it was.
    attackCount = 0;
    chooseAttack();
}

void Enemy_Boss::track(Node* launched) {
    if (!launched) return;
    // Pruning comes before the addition, so a node with no parent yet survives its own call, but
    // the next call drops it if it still has none.
    std::erase_if(launched_, [](const Weak<Node>& w) { return !w.get() || !w.get()->getParent(); });
    launched_.emplace_back(launched);
}

std::vector<Node*> Enemy_Boss::liveLaunched() const {
    std::vector<Node*> live;
    for (const Weak<Node>& w : launched_)
        if (Node* n = w.get(); n && n->getParent()) live.push_back(n);
    return live;
}

std::vector<Rect> Enemy_Boss::outlineBoxes(const std::string& texture) {
    std::vector<Rect> boxes;
    // The first two points serve as opposite corners: (10, 20) and (50, 80) give a box at (10,
    // 20), 40 wide and 60 high. Shorter contours are skipped.
    for (const Contour& c : ArmatureLibrary::shared().getContours(texture))
        if (c.size() >= 2) boxes.emplace_back(c[0].x, c[0].y, c[1].x - c[0].x, c[1].y - c[0].y);
    return boxes;
}

Vec2 Enemy_Boss::boneInNode(const std::string& bone) const {
    return toParentTransform().inverse().apply(getBonePositionInParent(bone));
}

void Enemy_Boss::gunShot(int damage) {
    // There is no aiming: the damage lands whenever the vehicle exists, and the two effects play
    // even without one.
    if (MainCar* car = mainCar.get()) car->collisionWithEnemyBullet(damage);
    MainCarHurtEffect::create();
    BulletEffect::create(this, firePointX, firePointY, fireEffectType);
}

Ptr<Action> Enemy_Boss::bobForever() {
    // The shifts add up to zero (1 - 2 + 1), so the part doesn't drift; one cycle lasts 0.36
    // seconds.
    return actions::forever(actions::series(
        {actions::shift(0.09f, {0, 1}), actions::shift(0.18f, {0, -2}), actions::shift(0.09f, {0, 1})}));
}
