// The gun in hand: choosing and loading it, aiming by drag, firing, spread and the magazine cycle.
#include "battle/MainScene.h"

#include "app/MyData.h"
#include "app/SaveKeys.h"
#include "kestrel/audio.h"
#include "kestrel/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace kestrel;

namespace {
constexpr float kDegrees = 57.29578f;
constexpr int kSkinCount = 26;

std::string format(const char* pattern, int a) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}
std::string format(const char* pattern, int a, int b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

ArmatureAnimation* animationOf(Node* n) {
    auto* a = dynamic_cast<Armature*>(n);
    return a ? a->getAnimation() : nullptr;
}

// The skin the bone "gun" carries at each index: 0 the starting gun, then three per gun number 1..8
// (guns 2 and 3 borrow gun 1's first skin), 25 gun 9.
std::string skinName(int index) {
    if (index == 0) return "wholeGun/gun_0_1.png";
    if (index == kSkinCount - 1) return "wholeGun/gun_9.png";
    int j = (index - 1) / 3 + 1, k = (index - 1) % 3 + 1;
    if (j == 2 || j == 3) return "wholeGun/gun_1_1.png";
    return format("wholeGun/gun_%d_%d.png", j, k);
}
} // namespace

ArmatureAnimation* MainScene::gunAnimation() const { return animationOf(gunNode.get()); }
ArmatureAnimation* MainScene::crosshairAnimation() const { return animationOf(crosshair.get()); }

void MainScene::pickGunInHand() {
    gunNumber = 10;
    if (isTutorial()) return;
    Settings& st = Settings::shared();
    for (int i = 0; i <= 9; ++i) {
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

void MainScene::watchGunMovements() {
    ArmatureAnimation* anim = gunAnimation();
    if (!anim) return;
    // Reloading waits for the gun to come back up; the cycle follows its movements.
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

void MainScene::chooseGunSounds() {
    int reloadNumber = (gunNumber == 6 || gunNumber == 9) ? 4 : gunNumber;
    attackSound = format("sound1/sound/gunAttackSound_%d.ogg", gunNumber);
    reloadSound = format("sound1/sound/gunReloadSound_%d.ogg", reloadNumber);
}

void MainScene::initGun(bool restoreClip) {
    Settings& st = Settings::shared();
    int g = std::clamp(gunNumber, 1, 10);
    int i = g - 1;
    attackPower = st.getInt(save::key(save::kGongjili, i));
    fireInterval = st.getInt(save::key(save::kGongsu, i));
    clipSize = st.getInt(save::key(save::kBulletNum, i));
    accuracy = st.getFloat(save::key(save::kJingzhun, i));
    reloadTime = st.getFloat(save::key(save::kReloadTime, i));
    int reserve = st.getInt(save::key(save::kLastBulletNum, i));
    accuracyInUse = accuracy;

    int skin = g == 9 ? kSkinCount - 1 : 0;
    if (g <= 8) {
        int levels[3] = {st.getInt(save::key(save::kUnitL, g)), st.getInt(save::key(save::kUnitC, g)),
                         st.getInt(save::key(save::kUnitR, g))};
        for (int level = 2; level <= levels[0]; ++level)
            clipSize += myData->getInt(i, format("%d_L_P", level).c_str());
        for (int level = 2; level <= levels[1]; ++level)
            attackPower += myData->getInt(i, format("%d_C_P", level).c_str());
        for (int level = 2; level <= levels[2]; ++level)
            fireInterval -= myData->getInt(i, format("%d_R_P", level).c_str());
        skin = std::clamp(3 * (g - 1) + (levels[0] + levels[1] + levels[2]) / 3, 0, kSkinCount - 1);
    }
    if (auto* gun = dynamic_cast<Armature*>(gunNode.get()))
        if (Bone* bone = gun->getBone("gun")) bone->changeDisplayByIndex(skin, true);

    clipAmmo = restoreClip ? perGunClip[i] : clipSize;
    unlimitedAmmo = g == 10;
    reserveAmmo = unlimitedAmmo ? 9999999 : reserve;
    if (auto* l = reserveAtlas.get()) {
        l->setString(std::to_string(reserveAmmo));
        l->setVisible(!unlimitedAmmo);
    }
    if (auto* l = clipAtlas.get()) l->setString(std::to_string(clipAmmo));
}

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
    setScale(1.03f);
    shakeFrames = 6;
    if (ArmatureAnimation* anim = crosshairAnimation()) anim->playByIndex(0, 0);
    if (ArmatureAnimation* anim = gunAnimation()) anim->playByIndex(0, 0);
    Audio::shared().playEffect(attackSound);
    adjustjingzhun();
    shotsFired += 1;
    ifnotReload();

    Sprite* t = tracer.get();
    Node* gun = gunNode.get();
    if (t && gun) {
        Vec2 from = gun->getPosition();
        float dx = aimPoint.x - from.x, dy = aimPoint.y - from.y;
        t->setRotation(-std::atan2(dy, dx) * kDegrees);
        t->setVisible(true);
        float distance = std::sqrt(dx * dx + dy * dy);
        t->setScale(distance < 150 ? distance / 160 : 1.0f);
    }
    tracerFrames = 0;
}

void MainScene::adjustjingzhun() {
    float f = spreadFactor;
    int range = std::max(spreadRange, 1);
    float dx = f * static_cast<float>(lrand48() % range);
    float dy = 0;
    if (accuracyInUse == 1.0f) {
        dx = 0;
    } else {
        float reach = static_cast<float>(range) * f;
        float h = std::sqrt(std::max(0.0f, reach * reach - dx * dx));
        dy = static_cast<float>(lrand48() % (static_cast<long>(h) + 1));
    }
    if (lrand48() % 2) dx = -dx;
    if (lrand48() % 2) dy = -dy;
    Vec2 at = crosshair.get() ? crosshair->getPosition() : Vec2(400, 240);
    aimPoint = at + Vec2(dx, dy);
    if (f < accuracyInUse) {
        spreadFactor = f + 0.1f;
        if (Node* c = crosshair.get()) c->setScale(spreadFactor);
    }
}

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
    Audio::shared().playEffect(reloadSound);
}

void MainScene::reloadDone(float) {
    reloadFrames += 1;
    float c = static_cast<float>(reloadFrames);
    float total = reloadTime * 60;
    int step = 0;
    for (int i = 9; i >= 1; --i) {
        if (c > total * i * 0.125f) {
            step = i;
            break;
        }
    }
    // Steps 1..8 light the HUD's reload ring; the ninth (1.125 x the reload time) fills the magazine.
    if (step < 9) return;

    if (unlimitedAmmo) {
        clipAmmo = clipSize;
    } else {
        int need = clipSize - clipAmmo;
        if (reserveAmmo < need) {
            clipAmmo += reserveAmmo;
            reserveAmmo = 0;
        } else {
            clipAmmo = clipSize;
            reserveAmmo -= need;
        }
        if (auto* l = reserveAtlas.get()) l->setString(std::to_string(reserveAmmo));
        Settings::shared().setInt(save::key(save::kLastBulletNum, std::clamp(gunNumber, 1, 10) - 1),
                                  reserveAmmo);
    }
    if (auto* l = clipAtlas.get()) l->setString(std::to_string(clipAmmo));
    reloadFrames = 0;
    unschedule("reloadDone");

    // The gun comes back up; firing resumes when it is up. A gun without that movement is up at once.
    ArmatureAnimation* anim = gunAnimation();
    if (anim && anim->getMovementCount() > 2) {
        watchingGun = true;
        anim->playByIndex(2, 0);
    } else {
        watchingGun = false;
        isReloading = false;
    }
}

void MainScene::boomTouchUpInside(ui::HoldButton*, ui::HoldEvent) {
    // The fighter strike belongs to the support weapons; without them a bomb is not spent.
}
