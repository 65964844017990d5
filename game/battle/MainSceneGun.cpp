// The gun in hand: choosing and loading it, aiming by drag, firing, spread, the shell casing, the
// magazine cycle and switching guns. Where a shot lands is resolved in MainSceneFire.cpp.
#include "battle/MainScene.h"

#include "app/Format.h"
#include "app/GameRandom.h"
#include "app/GunNumbers.h"
#include "app/Pictures.h"
#include "app/SaveKeys.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "kestrel/settings.h"
#include "player/stats/GunStats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

using namespace kestrel;

namespace {
constexpr float kDegrees = 57.29578f;
constexpr int kSkinCount = 26;
constexpr int kShellZ = 9999;
constexpr float kIconSeconds = 0.2f;
constexpr int kUnlimitedReserve = 9999999;

ArmatureAnimation* animationOf(Node* n) {
    auto* a = dynamic_cast<Armature*>(n);
    return a ? a->getAnimation() : nullptr;
}

int clampedGun(int gunNumber) { return std::clamp(gunNumber, 1, kStartingGun); }

// The skin the bone "gun" carries at each index: 0 the starting gun, then three per gun number 1..8
// (guns 2 and 3 borrow gun 1's first skin), 25 gun 9.
std::string skinName(int index) {
    if (index == 0) return "wholeGun/gun_0_1.png";
    if (index == kSkinCount - 1) return "wholeGun/gun_9.png";
    int j = (index - 1) / 3 + 1, k = (index - 1) % 3 + 1;
    if (j == 2 || j == 3) return "wholeGun/gun_1_1.png";
    return fmt("wholeGun/gun_%d_%d.png", j, k);
}

// The battle starts with gun 6 and gun 9 sharing reload sound 4; after a switch only gun 9 borrows
// sound 4, for both sounds.
struct GunSounds {
    std::string attack, reload;
};
GunSounds soundsFor(int gunNumber, bool afterSwitch) {
    int attack = gunNumber, reload = gunNumber;
    if (afterSwitch) {
        if (gunNumber == 9) attack = reload = 4;
    } else if (gunNumber == 6 || gunNumber == 9) {
        reload = 4;
    }
    return {fmt("sound1/sound/gunAttackSound_%d.ogg", attack),
            fmt("sound1/sound/gunReloadSound_%d.ogg", reload)};
}

// A missing or never loaded sound plays nothing.
void play(const std::string& sound) {
    if (!sound.empty()) Audio::shared().playEffect(sound);
}

// The spent case leaves the gun in a short arc and is gone after a second.
void ejectShell(Node* scene, Vec2 from) {
    Ptr<Sprite> shell = Sprite::create();
    shell->setPosition(from);
    shell->runAction(Animate::create(pictures::frames("zidan%d.png", 1, 9, 0.04f, -1)));
    Vec2 c1(150 + 50 * game_random::signedUniform(), 150 + 50 * game_random::signedUniform());
    shell->runAction(Sequence::create(
        {Spawn::create({ScaleTo::create(1, 0.8f), BezierBy::create(1, c1, Vec2(150, -100), Vec2(200, -100))}),
         RemoveSelf::create()}));
    scene->addChild(shell, kShellZ);
}
} // namespace

ArmatureAnimation* MainScene::gunAnimation() const { return animationOf(gunNode.get()); }
ArmatureAnimation* MainScene::crosshairAnimation() const { return animationOf(crosshair.get()); }

// ---- choosing and loading the gun ----

void MainScene::pickGunInHand() {
    gunNumber = kStartingGun;
    if (isTutorial()) return;
    Settings& st = Settings::shared();
    for (int i = 0; i < kGunCount; ++i) {
        if (st.getBool(save::key(save::kGunEquip, i))) {
            gunNumber = i + 1;
            return;
        }
    }
    // Nothing equipped (a damaged save): the starting gun, which every player owns.
}

void MainScene::loadGunSkins() {
    auto* gun = dynamic_cast<Armature*>(gunNode.get());
    Bone* bone = gun ? gun->getBone("gun") : nullptr;
    if (!bone) return;
    for (int i = 0; i < kSkinCount; ++i)
        bone->addDisplay(skinName(i), i);
}

void MainScene::chooseGunSounds() {
    GunSounds s = soundsFor(gunNumber, false);
    attackSound = s.attack;
    reloadSound = s.reload;
}

void MainScene::initGun(bool restoreClip) {
    const int g = clampedGun(gunNumber);
    const stats::GunNumbers n = stats::effectiveNumbers(g);
    attackPower = n.attack;
    fireInterval = n.interval;
    clipSize = n.magazine;
    accuracy = n.accuracy;
    reloadTime = n.reloadTime;
    accuracyInUse = accuracy;
    if (auto* gun = dynamic_cast<Armature*>(gunNode.get()))
        if (Bone* bone = gun->getBone("gun"))
            bone->changeDisplayByIndex(std::clamp(n.displayNumber, 0, kSkinCount - 1), true);

    clipAmmo = restoreClip ? perGunClip[static_cast<std::size_t>(g - 1)] : clipSize;
    unlimitedAmmo = g == kStartingGun;
    reserveAmmo = unlimitedAmmo ? kUnlimitedReserve : n.reserve;
    if (auto* l = reserveAtlas.get()) {
        if (!unlimitedAmmo) l->setString(std::to_string(reserveAmmo));
        l->setVisible(!unlimitedAmmo);
    }
    if (auto* l = clipAtlas.get()) l->setString(std::to_string(clipAmmo));
    if (Node* sign = unlimitedSign.get()) sign->setVisible(unlimitedAmmo);
}

// ---- aiming ----

bool MainScene::onTouchBegan(Touch*) { return true; }

void MainScene::onTouchMoved(Touch* touch) {
    Node* c = crosshair.get();
    if (!c || !touch) return;
    Vec2 d = touch->getDelta() * 1.5f;
    // A mirrored battle is drawn flipped, so the crosshair moves the other way to follow the finger.
    Vec2 p = c->getPosition() + Vec2(isMirror ? -d.x : d.x, d.y);
    touchPoint = p;
    p.x = std::clamp(p.x, 0.0f, 800.0f);
    float gunY;
    if (p.y > 240) {
        gunY = 100;
        p.y = std::min(p.y, 480.0f);
    } else {
        p.y = std::max(p.y, 0.0f);
        gunY = p.y / 240 * 110 - 10;
    }
    c->setPosition(p);
    if (Node* gun = gunNode.get()) {
        gun->setPosition(p.x / 800 * 530 + 270, gunY);
        gun->setRotation(180 - std::atan2(p.y - gun->getPositionY(), p.x - gun->getPositionX()) * kDegrees);
    }
}

void MainScene::onTouchEnded(Touch*) {}
void MainScene::onTouchCancelled(Touch*) {}

// ---- firing ----

void MainScene::fireTouchDownAction(ui::HoldButton*, ui::HoldEvent) {
    fireHeld = true;
    if (fireCounter == 0 && !isReloading) attack();
}

void MainScene::fireTouchDragExit(ui::HoldButton*, ui::HoldEvent) { fireHeld = false; }

void MainScene::attack() {
    if (clipAmmo <= 0) {
        reload();
        return;
    }
    // Recoil: the per-frame update zooms back and runs the jitter.
    setScale(1.03f);
    shakeFrames = 6;
    if (ArmatureAnimation* anim = crosshairAnimation()) anim->playByIndex(0, 0);
    if (ArmatureAnimation* anim = gunAnimation()) anim->playByIndex(0, 0);
    play(attackSound);

    adjustjingzhun();
    if (!collisionwithBossDaoDan() && !collisionwithEnemy())
        showShotEffect(1, aimPoint, static_cast<int>(480 - aimPoint.y));
    shotsFired += 1;
    ifnotReload();

    Node* gun = gunNode.get();
    if (!gun) return;
    const Vec2 from = gun->getPosition();
    if (Sprite* t = tracer.get()) {
        float dx = aimPoint.x - from.x, dy = aimPoint.y - from.y;
        t->setRotation(-std::atan2(dy, dx) * kDegrees);
        t->setVisible(true);
        float distance = std::sqrt(dx * dx + dy * dy);
        t->setScale(distance < 150 ? distance / 160 : 1.0f);
    }
    tracerFrames = 0;
    ejectShell(this, from);
}

void MainScene::adjustjingzhun() {
    const float f = spreadFactor;
    // A damaged range of 0 would divide by zero; no range means no spread.
    const int range = std::max(spreadRange, 1);
    float dx = f * static_cast<float>(game_random::below(range));
    float dy = 0;
    if (accuracyInUse == 1.0f) {
        dx = 0;
    } else {
        const float reach = static_cast<float>(range) * f;
        const float h = std::sqrt(std::max(0.0f, reach * reach - dx * dx));
        dy = static_cast<float>(game_random::below(static_cast<long>(h) + 1));
    }
    if (game_random::coin()) dx = -dx;
    if (game_random::coin()) dy = -dy;
    const Vec2 at = crosshair ? crosshair->getPosition() : touchPoint;
    aimPoint = at + Vec2(dx, dy);
    if (f < accuracyInUse) {
        spreadFactor = f + 0.1f;
        if (Node* c = crosshair.get()) c->setScale(spreadFactor);
    }
}

// ---- the magazine cycle ----

void MainScene::ifnotReload() {
    clipAmmo -= 1;
    if (clipAmmo <= 0) clipAmmo = 0;
    if (auto* l = clipAtlas.get()) l->setString(std::to_string(clipAmmo));
    if (clipAmmo <= 0) reload();
}

void MainScene::reload() {
    if (ArmatureAnimation* anim = gunAnimation()) anim->playByIndex(1, 0);
    isReloading = true;
    spreadFactor = 1.0f;
    if (Node* c = crosshair.get()) c->setScale(1.0f);
    schedule([this](float dt) { reloadDone(dt); }, "reloadDone");
    play(reloadSound);
}

void MainScene::reloadDone(float) {
    reloadFrames += 1;
    const int c = reloadFrames;
    const float total = reloadTime * 60;
    int step = 0;
    for (int i = 9; i >= 1; --i) {
        if (c > total * i * 0.125) {
            step = i;
            break;
        }
    }
    if (step == 0) return;
    // Steps 1..8 light the HUD's reload ring; the ninth (1.125 x the reload time) fills the magazine.
    if (step < 9) {
        if (Node* seg = reloadSegments[static_cast<std::size_t>(step - 1)].get()) seg->setVisible(true);
        reloadSegmentShown = step;
        return;
    }

    // The gun comes back up; firing resumes once it is up. A gun without that movement is up at once.
    ArmatureAnimation* anim = gunAnimation();
    const bool raises = anim && anim->getMovementCount() > 2;
    if (raises) {
        anim->playByIndex(2, 0);
        watchingGun = true;
    }

    if (unlimitedAmmo) {
        clipAmmo = clipSize;
    } else {
        const int need = clipSize - clipAmmo;
        if (reserveAmmo < need) {
            clipAmmo += reserveAmmo;
            reserveAmmo = 0;
        } else {
            clipAmmo = clipSize;
            reserveAmmo -= need;
        }
        if (auto* l = reserveAtlas.get()) l->setString(std::to_string(reserveAmmo));
        Settings::shared().setInt(save::key(save::kLastBulletNum, clampedGun(gunNumber) - 1), reserveAmmo);
    }
    if (auto* l = clipAtlas.get()) l->setString(std::to_string(clipAmmo));
    reloadFrames = 0;
    unschedule("reloadDone");
    for (auto& seg : reloadSegments)
        if (Node* n = seg.get()) n->setVisible(false);
    reloadSegmentShown = 0;

    if (!raises) {
        watchingGun = false;
        isReloading = false;
    }
}

void MainScene::watchGunMovements() {
    ArmatureAnimation* anim = gunAnimation();
    if (!anim) return;
    // Lowering ("1") leads to raising; the end of any other watched movement means the gun is up.
    anim->setMovementEventHandler([this](Armature*, MovementEventType type, const std::string& name) {
        if (type != MovementEventType::Complete || !watchingGun) return;
        if (name == "1") {
            if (ArmatureAnimation* gun = gunAnimation()) gun->playByIndex(2, 0);
            return;
        }
        watchingGun = false;
        isReloading = false;
    });
}

// ---- switching guns ----

int MainScene::getGunIndex() {
    Settings& st = Settings::shared();
    // gunNumber is also the index after the current gun's.
    const int from = clampedGun(gunNumber);
    for (int i = from; i < kGunCount; ++i)
        if (st.getBool(save::key(save::kGunEquip, i))) return (gunNumber = i + 1) - 1;
    for (int i = 0; i < from; ++i)
        if (st.getBool(save::key(save::kGunEquip, i))) return (gunNumber = i + 1) - 1;
    return -1;
}

void MainScene::changeWeapon(int, bool) {
    Settings& st = Settings::shared();
    const int put = clampedGun(gunNumber);
    perGunClip[static_cast<std::size_t>(put - 1)] = clipAmmo;
    st.setInt(save::key(save::kLastBulletNum, put - 1), reserveAmmo);
    isReloading = true;

    getGunIndex();
    st.setInt(save::kSelectGunIndex, gunNumber);
    GunSounds s = soundsFor(gunNumber, true);
    attackSound = s.attack;
    reloadSound = s.reload;
    play(reloadSound);

    ArmatureAnimation* anim = gunAnimation();
    const bool lowers = anim && anim->getMovementCount() > 2;
    // The new gun's numbers arrive while its icon is hidden; a gun without movements is ready then.
    auto bringUp = [this, lowers] {
        loadGunIcon();
        initGun(true);
        if (!lowers) isReloading = false;
    };
    if (ui::Button* button = gunButton.get()) {
        button->runAction(Sequence::create(
            {ScaleTo::create(kIconSeconds, 0), CallFunc::create(bringUp), ScaleTo::create(kIconSeconds, 1)}));
    } else {
        scheduleOnce([bringUp](float) { bringUp(); }, kIconSeconds, "changeWeapon");
    }

    if (lowers) {
        anim->playByIndex(1, 0);
        watchingGun = true;
    }
}
