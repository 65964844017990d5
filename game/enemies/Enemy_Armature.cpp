// The enemy's life in the battle scene: joining it, its geometry, the health-bar watcher, the mission
// marker, and leaving through the death explosion.
#include "enemies/Enemy_Armature.h"

#include "app/Global.h"
#include "app/Pictures.h"
#include "kestrel/actions.h"
#include "player/effects/Explode.h"

using namespace kestrel;

namespace {
// Where kill coins fly: the HUD money counter, seen through the battle's mirroring.
constexpr Vec2 kCashTarget{334, 410};
constexpr Vec2 kCashTargetMirrored{466, 410};
constexpr int kMarkerZ = 999;
} // namespace

Enemy_Armature::Enemy_Armature(const std::string& animationName) : Armature(animationName) {
    animation = movements();
    mainScene = Global::instance()->mainScene;
    BattleLink& battle = mainScene.link();
    attackCount = 0;
    isMirror = battle.mirrored();
    cashTarget = isMirror ? kCashTargetMirrored : kCashTarget;
    bodyWidth = size().width;
    bodyHeight = size().height;
    if (Node* layer = battle.battleLayer()) {
        layer->addChild(this);
        battle.enemyList().append(this);
    }
    addTimer([this](float dt) { isCanSetBloodBarVisible(dt); }, kBarWatchKey);
    explodeOnDeath = true;
}

Enemy_Armature::~Enemy_Armature() = default;

Rect Enemy_Armature::getBoundingRect() const {
    const Vec2& a = pivot();
    const Vec2& p = getPosition();
    return {p.x - a.x * bodyWidth, p.y - a.y * bodyHeight, bodyWidth, bodyHeight};
}

const std::vector<Rect>& Enemy_Armature::bodyBoxList(int list) const {
    return mainScene.link().bodyBoxList(list);
}

void Enemy_Armature::isCanSetBloodBarVisible(float) {
    if (hurtBlood <= 0 || state == enemy_dead) return;
    if (bloodBar) bloodBar->setIsVisible(true);
    removeTimer(kBarWatchKey);
}

void Enemy_Armature::resetColor(float) { setColor(Color3{255, 255, 255}); }

void Enemy_Armature::addTargetSpr(int kind) {
    if (!mainScene || kind != mainScene.link().missionKind()) return;
    Ptr<Sprite> arrow = pictures::sprite("tishi/renwuWarn0.png");
    arrow->setPosition(0, bodyHeight / 2 + 13);
    // The battle is drawn flipped on mirrored stages; turning the picture back keeps it readable.
    if (isMirror) arrow->setRotationSkewY(180);
    addChild(arrow, kMarkerZ);
    Ptr<Sprite> bob = pictures::sprite("tishi/renwuWarn1.png");
    bob->setPosition(0, bodyHeight / 2);
    bob->perform(
        actions::forever(actions::series({actions::shift(0.5f, {0, -10}), actions::shift(0, {0, 10})})));
    addChild(bob, kMarkerZ);
}

void Enemy_Armature::addExplode() { Explode::create(this); }

void Enemy_Armature::removeSelf() {
    Ptr<Enemy_Armature> keep(this); // the list or the parent may hold the last reference
    if (bloodBar) bloodBar->removeSelf();
    parkHurtNumbers();
    // The scene erases a killed enemy itself; one that leaves any other way must not stay hittable.
    mainScene.link().enemyList().erase(this);
    removeFromParent();
}
