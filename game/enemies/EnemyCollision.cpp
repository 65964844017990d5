// Hits on an enemy: where a shot lands, the three ways damage arrives, critical hits and the floating
// damage numbers.
#include "enemies/Enemy_Armature.h"

#include "app/GameRandom.h"
#include "app/Pictures.h"
#include "app/Saturating.h"
#include "kestrel/actions.h"
#include "kestrel/stage.h"
#include "kestrel/ui_widgets.h"
#include "player/effects/BattleEffects.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace kestrel;

namespace {
constexpr Color3 kRed{255, 0, 0};
constexpr int kPopUpZ = 10002;
// The fighter strike's damage; its kills leave no chain blast.
constexpr int kFighterDamage = 550;
// The blast's damage never rolls a critical hit, nor does anything from 500 up.
constexpr int kBlastDamage = 11;
constexpr int kMaxCriticalDamage = 499;
// The damage digits: one row of 23 x 26 glyphs from "0".
constexpr float kDigitWidth = 23, kDigitHeight = 26;
constexpr const char* kDigitMap = "gun/num1.png";

// A rectangle of no size is the "no weak spot" of kinds that have none: it contains no point, also
// not the one point its edges would otherwise claim.
bool hits(const Rect& r, Vec2 p) { return r.size.width > 0 && r.size.height > 0 && r.containsPoint(p); }
} // namespace

EnemyHitPart Enemy_Armature::hitAt(Vec2 p) {
    if (!getBoundingRect().containsPoint(p)) return EnemyHitPart::none;
    if (hits(getDeadlyBoundingBox(), p)) return EnemyHitPart::weakSpot;
    const Affine toScene = toParentTransform();
    for (const Rect& box : getBoundingBox())
        if (toScene.applyRect(box).containsPoint(p)) return EnemyHitPart::body;
    return EnemyHitPart::none;
}

Enemy_Armature::HitShape Enemy_Armature::hitShape() {
    HitShape s{getBoundingRect(), getDeadlyBoundingBox(), {}};
    const Affine toScene = toParentTransform();
    const std::vector<Rect>& boxes = getBoundingBox();
    s.body.reserve(boxes.size());
    for (const Rect& box : boxes)
        s.body.push_back(toScene.applyRect(box));
    return s;
}

EnemyHitPart Enemy_Armature::HitShape::at(Vec2 p) const {
    if (!outer.containsPoint(p)) return EnemyHitPart::none;
    if (hits(weakSpot, p)) return EnemyHitPart::weakSpot;
    for (const Rect& box : body)
        if (box.containsPoint(p)) return EnemyHitPart::body;
    return EnemyHitPart::none;
}

bool Enemy_Armature::takeDamage(int damage) {
    saturating::addTo(hurtBlood, damage);
    healthChanged();
    return hurtBlood >= maxBlood;
}

void Enemy_Armature::healthChanged() {
    if (bloodBar) bloodBar->setPercentage(hurtBlood, maxBlood);
}

bool Enemy_Armature::collisionWithBullet(int damage) {
    if (state == enemy_dead) return false;
    if (ifBaoJi(damage)) damage = saturating::add(damage, damage);
    if (!takeDamage(damage)) return false;
    setState(enemy_dead);
    return true;
}

bool Enemy_Armature::collisionWithFatalBullet(int damage) {
    if (state == enemy_dead) return false;
    const int dealt = ifBaoJi(damage) ? saturating::add(damage, damage) : damage;
    const bool dies = takeDamage(dealt);
    setColor(kRed);
    // Blasts going off together hit an enemy many times in one frame: setting the same timer again
    // in the frame it was set leaves it exactly as it is, so only the first hit sets it.
    const std::uint64_t now = Stage::shared().tickCount();
    if (redFrame_ != now || !getParent()) {
        addTimerOnce([this](float dt) { resetColor(dt); }, 0.4f, "resetColor");
        redFrame_ = now;
    }
    if (!dies) return false;
    if (damage == kFighterDamage) explodeOnDeath = false;
    setState(enemy_dead);
    return true;
}

bool Enemy_Armature::collisionWithCarBullet(int damage) {
    if (state == enemy_dead) return false;
    addHurtNum(damage);
    if (!takeDamage(damage)) return false;
    setState(enemy_dead);
    return true;
}

bool Enemy_Armature::ifBaoJi(int damage) {
    // The damage test comes first: heavy and blast hits draw no random number at all.
    const bool critical =
        damage <= kMaxCriticalDamage && damage != kBlastDamage && game_random::below(10) < 3;
    if (critical) {
        showCriticalMark();
        damage = saturating::add(damage, damage);
    }
    addHurtNum(damage);
    return critical;
}

void Enemy_Armature::showCriticalMark() {
    BattleLink& battle = mainScene.link();
    Node* layer = battle.battleLayer();
    if (!layer) return;
    Ptr<Sprite> mark = pictures::sprite("baoji.png");
    mark->setScale(0);
    mark->setPosition(battle.crosshairPoint());
    // Pop-ups with writing are turned back on mirrored stages so that they read correctly.
    if (isMirror) mark->setRotationSkewY(180);
    mark->perform(actions::series({ease::backOut(actions::zoom(0.5f, 0.5f)), actions::wait(0.5f),
                                   actions::vanish(1.0f), actions::detach()}));
    layer->addChild(mark, kPopUpZ);
}

void Enemy_Armature::addHurtNum(int n) {
    BattleEffects* kept = mainScene ? mainScene.link().effects() : nullptr;
    Ptr<ui::DigitLabel> label = kept ? kept->hurtNumbers.take() : nullptr;
    if (label) {
        resetPooledNode(*label);
        label->setString(std::to_string(n));
    } else {
        label = ui::DigitLabel::create(std::to_string(n), kDigitMap, kDigitWidth, kDigitHeight);
    }
    label->setScale(0.5f, 0.7f);
    label->setColor(kRed);
    label->setPosition(0, bodyHeight / 2);
    if (isMirror) label->setRotationSkewY(180);
    // Leaves as a detach would (the enemy may be gone by then), then waits for the next number.
    ui::DigitLabel* self = label.get();
    label->perform(actions::series({actions::shift(0.5f, {0, 30}), actions::call([self] {
                                        Ptr<ui::DigitLabel> keep(self);
                                        self->removeFromParent();
                                        if (BattleEffects* k = currentBattle().effects())
                                            k->hurtNumbers.park(self);
                                    })}));
    addChild(label, kPopUpZ);
}

void Enemy_Armature::parkHurtNumbers() {
    BattleEffects* kept = mainScene ? mainScene.link().effects() : nullptr;
    if (!kept) return;
    std::vector<ui::DigitLabel*> numbers;
    for (const Ptr<Node>& c : getChildren())
        if (c->zOrder() == kPopUpZ)
            if (auto* label = dynamic_cast<ui::DigitLabel*>(c.get());
                label && label->getCharMap() == kDigitMap)
                numbers.push_back(label);
    for (ui::DigitLabel* label : numbers) {
        Ptr<ui::DigitLabel> keep(label);
        label->removeFromParent();
        kept->hurtNumbers.park(label);
    }
}
