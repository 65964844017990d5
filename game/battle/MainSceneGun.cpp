// The gun in hand: choosing and loading it, aiming by drag, firing, spread, the shell casing, the
// magazine cycle and switching guns. Where a shot lands is resolved in MainSceneFire.cpp.
#include "battle/MainScene.h"

#include "app/Format.h"
#include "app/GameRandom.h"
#include "app/GunNumbers.h"
#include "app/Pictures.h"
#include "app/Saturating.h"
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

MovementPlayer* animationOf(Node* n) {
    auto* a = dynamic_cast<Armature*>(n);
    return a ? a->movements() : nullptr;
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
    if (!sound.empty()) Audio::shared().playSound(sound);
}

// The spent case leaves the gun in a short arc and is gone after a second.
void ejectShell(Node* scene, Vec2 from) {
    Ptr<Sprite> shell = Sprite::create();
    shell->setPosition(from);
    shell->perform(actions::playFlipbook(pictures::frames("zidan%d.png", 1, 9, 0.04f, -1)));
    Vec2 c1(150 + 50 * game_random::signedUniform(), 150 + 50 * game_random::signedUniform());
    shell->perform(actions::series(
        {actions::together({actions::zoom(1, 0.8f), actions::swoop(1, c1, Vec2(150, -100), Vec2(200, -100))}),
         actions::detach()}));
    scene->addChild(shell, kShellZ);
}
} // namespace

MovementPlayer* MainScene::gunAnimation() const { return animationOf(gunNode.get()); }
MovementPlayer* MainScene::crosshairAnimation() const { return animationOf(crosshair.get()); }

// ---- choosing and loading the gun ----

void MainScene::pickGunInHand() {
    gun.gunNumber = kStartingGun;
    if (isTutorial()) return;
    Settings& st = Settings::shared();
    for (int i = 0; i < kGunCount; ++i) {
        if (st.getBool(save::key(save::kGunEquip, i))) {
            gun.gunNumber = i + 1;
            return;
        }
    }
    // Nothing equipped (a damaged save): the starting gun, which every player owns.
}

void MainScene::loadGunSkins() {
    auto* gunView = dynamic_cast<Armature*>(gunNode.get());
    Bone* bone = gunView ? gunView->getBone("gun") : nullptr;
    if (!bone) return;
    for (int i = 0; i < kSkinCount; ++i)
        bone->addDisplay(skinName(i), i);
}

void MainScene::chooseGunSounds() {
    GunSounds s = soundsFor(gun.gunNumber, false);
    gun.attackSound = s.attack;
    gun.reloadSound = s.reload;
}

void MainScene::initGun(bool restoreClip) {
    const int g = clampedGun(gun.gunNumber);
    const stats::GunNumbers n = stats::effectiveNumbers(g);
    gun.attackPower = n.attack;
    gun.fireInterval = n.interval;
    gun.clipSize = n.magazine;
    gun.accuracy = n.accuracy;
    gun.reloadTime = n.reloadTime;
    gun.accuracyInUse = gun.accuracy;
    if (auto* gunView = dynamic_cast<Armature*>(gunNode.get()))
        if (Bone* bone = gunView->getBone("gun"))
            bone->switchDisplay(std::clamp(n.displayNumber, 0, kSkinCount - 1), true);

    gun.clipAmmo = restoreClip ? gun.perGunClip[static_cast<std::size_t>(g - 1)] : gun.clipSize;
    gun.unlimitedAmmo = g == kStartingGun;
    gun.reserveAmmo = gun.unlimitedAmmo ? kUnlimitedReserve : n.reserve;
    if (auto* l = battleHud.reserveAtlas.get()) {
        if (!gun.unlimitedAmmo) l->setString(std::to_string(gun.reserveAmmo));
        l->setVisible(!gun.unlimitedAmmo);
    }
    if (auto* l = battleHud.clipAtlas.get()) l->setString(std::to_string(gun.clipAmmo));
    if (Node* sign = battleHud.unlimitedSign.get()) sign->setVisible(gun.unlimitedAmmo);
}

// ---- aiming ----

bool MainScene::onTouchBegan(Touch*) { return true; }

void MainScene::onTouchMoved(Touch* touch) {
    Node* c = crosshair.get();
    if (!c || !touch) return;
    Vec2 d = touch->getDelta() * 1.5f;
    // A mirrored battle is drawn flipped, so the crosshair moves the other way to follow the finger.
    Vec2 p = c->getPosition() + Vec2(isMirror ? -d.x : d.x, d.y);
    gun.touchPoint = p;
    p.x = std::clamp(p.x, 0.0f, 800.0f);
    p.y = std::clamp(p.y, 0.0f, 480.0f);
    aimGunAt(p);
}

void MainScene::aimGunAt(Vec2 p) {
    if (Node* c = crosshair.get()) c->setPosition(p);
    Node* gunView = gunNode.get();
    if (!gunView) return;
    const float gunY = p.y > 240 ? 100 : p.y / 240 * 110 - 10;
    gunView->setPosition(p.x / 800 * 530 + 270, gunY);
    gunView->setRotation(180 -
                         std::atan2(p.y - gunView->getPositionY(), p.x - gunView->getPositionX()) * kDegrees);
}

void MainScene::onTouchEnded(Touch*) {}
void MainScene::onTouchCancelled(Touch*) {}

// ---- firing ----

void MainScene::fireTouchDownAction(ui::HoldButton*, ui::HoldEvent) {
    gun.fireHeld = true;
    if (gun.fireCounter == 0 && !gun.isReloading) attack();
}

void MainScene::fireTouchDragExit(ui::HoldButton*, ui::HoldEvent) { gun.fireHeld = false; }

void MainScene::attack() {
    if (gun.clipAmmo <= 0) {
        reload();
        return;
    }
    // Recoil: the per-frame update zooms back and runs the jitter.
    setScale(1.03f);
    gun.shakeFrames = 6;
    if (MovementPlayer* anim = crosshairAnimation()) anim->playByIndex(0, 0);
    if (MovementPlayer* anim = gunAnimation()) anim->playByIndex(0, 0);
    play(gun.attackSound);

    adjustjingzhun();
    if (!collisionwithBossDaoDan() && !collisionwithEnemy())
        showShotEffect(1, gun.aimPoint, static_cast<int>(480 - gun.aimPoint.y));
    saturating::addTo(shotsFired, 1);
    ifnotReload();

    Node* gunView = gunNode.get();
    if (!gunView) return;
    const Vec2 from = gunView->getPosition();
    if (Sprite* t = tracer.get()) {
        float dx = gun.aimPoint.x - from.x, dy = gun.aimPoint.y - from.y;
        t->setRotation(-std::atan2(dy, dx) * kDegrees);
        t->setVisible(true);
        float distance = std::sqrt(dx * dx + dy * dy);
        t->setScale(distance < 150 ? distance / 160 : 1.0f);
    }
    gun.tracerFrames = 0;
    ejectShell(this, from);
}

void MainScene::adjustjingzhun() {
    const float f = gun.spreadFactor;
    // A damaged range of 0 would divide by zero; no range means no spread.
    const int range = std::max(gun.spreadRange, 1);
    float dx = f * static_cast<float>(game_random::below(range));
    float dy = 0;
    if (gun.accuracyInUse == 1.0f) {
        dx = 0;
    } else {
        const float reach = static_cast<float>(range) * f;
        const float h = std::sqrt(std::max(0.0f, reach * reach - dx * dx));
        dy = static_cast<float>(game_random::below(static_cast<long>(h) + 1));
    }
    if (game_random::coin()) dx = -dx;
    if (game_random::coin()) dy = -dy;
    const Vec2 at = crosshair ? crosshair->getPosition() : gun.touchPoint;
    gun.aimPoint = at + Vec2(dx, dy);
    if (f < gun.accuracyInUse) {
        gun.spreadFactor = f + 0.1f;
        if (Node* c = crosshair.get()) c->setScale(gun.spreadFactor);
    }
}

// ---- the magazine cycle ----

void MainScene::ifnotReload() {
    gun.clipAmmo -= 1;
    if (gun.clipAmmo <= 0) gun.clipAmmo = 0;
    if (auto* l = battleHud.clipAtlas.get()) l->setString(std::to_string(gun.clipAmmo));
    if (gun.clipAmmo <= 0) reload();
}

void MainScene::reload() {
    if (MovementPlayer* anim = gunAnimation()) anim->playByIndex(1, 0);
    gun.isReloading = true;
    gun.spreadFactor = 1.0f;
    if (Node* c = crosshair.get()) c->setScale(1.0f);
    addTimer([this](float dt) { reloadDone(dt); }, "reloadDone");
    play(gun.reloadSound);
}

void MainScene::reloadDone(float) {
    const int step = gun.reloadStep();
    if (step == 0) return;
    // Steps 1..8 light the HUD's reload ring; the ninth (1.125 x the reload time) fills the magazine.
    if (step < 9) {
        if (Node* seg = battleHud.reloadSegments[static_cast<std::size_t>(step - 1)].get())
            seg->setVisible(true);
        gun.reloadSegmentShown = step;
        return;
    }

    // The gun comes back up; firing resumes once it is up. A gun without that movement is up at once.
    MovementPlayer* anim = gunAnimation();
    const bool raises = anim && anim->getMovementCount() > 2;
    if (raises) {
        anim->playByIndex(2, 0);
        gun.watchingGun = true;
    }

    gun.refill();
    if (!gun.unlimitedAmmo) {
        if (auto* l = battleHud.reserveAtlas.get()) l->setString(std::to_string(gun.reserveAmmo));
        Settings::shared().setInt(save::key(save::kLastBulletNum, clampedGun(gun.gunNumber) - 1),
                                  gun.reserveAmmo);
    }
    if (auto* l = battleHud.clipAtlas.get()) l->setString(std::to_string(gun.clipAmmo));
    gun.reloadFrames = 0;
    removeTimer("reloadDone");
    for (auto& seg : battleHud.reloadSegments)
        if (Node* n = seg.get()) n->setVisible(false);
    gun.reloadSegmentShown = 0;

    if (!raises) {
        gun.watchingGun = false;
        gun.isReloading = false;
    }
}

void MainScene::watchGunMovements() {
    MovementPlayer* anim = gunAnimation();
    if (!anim) return;
    // Lowering ("1") leads to raising; the end of any other watched movement means the gun is up.
    anim->setMovementHandler([this](Armature*, MovementEventType type, const std::string& name) {
        if (type != MovementEventType::Complete || !gun.watchingGun) return;
        if (name == "1") {
            if (MovementPlayer* gunView = gunAnimation()) gunView->playByIndex(2, 0);
            return;
        }
        gun.watchingGun = false;
        gun.isReloading = false;
    });
}

// ---- switching guns ----

int MainScene::getGunIndex() {
    Settings& st = Settings::shared();
    // gunNumber is also the index after the current gun's.
    const int from = clampedGun(gun.gunNumber);
    for (int i = from; i < kGunCount; ++i)
        if (st.getBool(save::key(save::kGunEquip, i))) return (gun.gunNumber = i + 1) - 1;
    for (int i = 0; i < from; ++i)
        if (st.getBool(save::key(save::kGunEquip, i))) return (gun.gunNumber = i + 1) - 1;
    return -1;
}

void MainScene::changeWeapon(int, bool) {
    Settings& st = Settings::shared();
    const int put = clampedGun(gun.gunNumber);
    gun.perGunClip[static_cast<std::size_t>(put - 1)] = gun.clipAmmo;
    st.setInt(save::key(save::kLastBulletNum, put - 1), gun.reserveAmmo);
    gun.isReloading = true;

    getGunIndex();
    st.setInt(save::kSelectGunIndex, gun.gunNumber);
    GunSounds s = soundsFor(gun.gunNumber, true);
    gun.attackSound = s.attack;
    gun.reloadSound = s.reload;
    play(gun.reloadSound);

    MovementPlayer* anim = gunAnimation();
    const bool lowers = anim && anim->getMovementCount() > 2;
    // The new gun's numbers arrive while its icon is hidden; a gun without movements is ready then.
    auto bringUp = [this, lowers] {
        loadGunIcon();
        initGun(true);
        if (!lowers) gun.isReloading = false;
    };
    if (ui::Button* button = battleHud.gunButton.get()) {
        button->perform(actions::series(
            {actions::zoom(kIconSeconds, 0), actions::call(bringUp), actions::zoom(kIconSeconds, 1)}));
    } else {
        addTimerOnce([bringUp](float) { bringUp(); }, kIconSeconds, "changeWeapon");
    }

    if (lowers) {
        anim->playByIndex(1, 0);
        gun.watchingGun = true;
    }
}
