// The guided battle's watchers, one after the other. An enemy a watcher waits for that is already
// dead, or gone from the battle, counts as done, so no step can wait for ever.
#include "tutorial/HelpMainScene.h"

#include "app/Global.h"
#include "app/SaveKeys.h"
#include "dialogs/WinLayer.h"
#include "enemies/Enemy_New10_Animation.h"
#include "enemies/Enemy_New11_Animation.h"
#include "enemies/Enemy_New12_Animation.h"
#include "enemies/Enemy_New18_Animation.h"
#include "enemies/Enemy_New1_Animation.h"
#include "kestrel/settings.h"
#include "player/vehicle/MainCar.h"

#include <string>

using namespace kestrel;

namespace {
// Dead, freed, or taken off the battle by other means.
bool gone(const Enemy_Armature* e) { return !e || e->state == enemy_dead || !e->getParent(); }

void startAttack(Enemy_HumanArmature* e) {
    if (gone(e)) return;
    e->addTimer([e](float dt) { e->attack(dt); }, Enemy_HumanArmature::kAttackKey);
}
} // namespace

// Stops the current watcher before watcher_ changes, since stopWatcher finds a timer by its
// number. A number outside 1 to 10 only stops: next(11) ends the chain.
void HelpMainScene::next(int n) {
    if (watcher_ >= 1 && watcher_ <= kLastWatcher) stopWatcher(watcher_);
    watcher_ = n;
    if (n < 1 || n > kLastWatcher) return;
    static void (HelpMainScene::*const steps[kLastWatcher])(float) = {
        &HelpMainScene::update1, &HelpMainScene::update2, &HelpMainScene::update3, &HelpMainScene::update4,
        &HelpMainScene::update5, &HelpMainScene::update6, &HelpMainScene::update7, &HelpMainScene::update8,
        &HelpMainScene::update9, &HelpMainScene::update10};
    auto step = steps[n - 1];
    addTimer([this, step](float dt) { (this->*step)(dt); }, "update" + std::to_string(n));
}

void HelpMainScene::stopWatcher(int n) { removeTimer("update" + std::to_string(n)); }

// Group 1 starts watcher 1 itself; for the wave, update5 calls next(6) afterwards. The references
// are weak, so a freed enemy reads as null and gone() counts it done.
void HelpMainScene::addMyEnemy(int group) {
    if (group == 1) {
        tutorialEnemy = Enemy_New1_Animation::create(-100, 250, 190);
        next(1);
        return;
    }
    // update6 watches only slot 0 to learn that the wave has entered.
    waveEnemies = {
        Enemy_New10_Animation::create(-200, 200, 227), Enemy_New10_Animation::create(-200, 200, 150),
        Enemy_New18_Animation::create(-100, 270, 175), Enemy_New12_Animation::create(-100, 320, 200),
        Enemy_New11_Animation::create(-100, 100, 200)};
}

void HelpMainScene::update1(float) {
    if (const Enemy_HumanArmature* e = tutorialEnemy.get(); !gone(e) && e->state == enemy_entering) return;
    aimEnabled = true;
    show(guideAim, true);
    next(2);
}

// The step ends when the crosshair is inside the enemy's box. If the enemy is already gone, the
// aim assist is left out but the fire step still opens.
void HelpMainScene::update2(float) {
    Enemy_HumanArmature* e = tutorialEnemy.get();
    if (!gone(e)) {
        const Node* c = crosshair.get();
        const Rect box = static_cast<const Node*>(e)->getBoundingBox();
        if (!c || !box.containsPoint(c->getPosition())) return;
        aimTarget = e;
        // A timer of its own, outside the watcher chain, so next() does not stop it; update3
        // removes it.
        addTimer([this](float dt) { updateQSMS(dt); }, "updateQSMS");
    }
    if (ui::HoldButton* fire = battleHud.fireButton.get()) fire->setEnabled(true);
    show(guideAim, false);
    show(guideFire, true);
    gun.accuracyInUse = 1.0f;
    next(3);
}

void HelpMainScene::update3(float) {
    Enemy_HumanArmature* e = tutorialEnemy.get();
    if (!gone(e) && gun.clipAmmo > 6) return;
    gun.accuracyInUse = gun.accuracy;
    removeTimer("updateQSMS");
    aimTarget.reset();
    show(guideFire, false);
    // It fires back only while it lives: a dead one stays quiet.
    startAttack(e);
    next(4);
}

void HelpMainScene::update4(float) {
    if (!gone(tutorialEnemy.get())) return;
    // Stopped here so the delay is not armed again on the next frame. watcher_ moves to 5 already,
    // so guiding() holds through the pause.
    stopWatcher(4);
    watcher_ = 5;
    addTimerOnce(
        [this](float) {
            show(guideReload, true);
            if (ui::Button* b = battleHud.reloadButton.get()) b->setEnabled(true);
            next(5);
        },
        kAfterKillDelay, "guideReload");
}

// Either sign of a reload is enough: the first segment visible, or the gun's count of shown
// segments at 1 or more.
void HelpMainScene::update5(float) {
    const Node* first = battleHud.reloadSegments[0].get();
    if (!(first && first->isVisible()) && gun.reloadSegmentShown < 1) return;
    show(guideReload, false);
    addMyEnemy(2);
    next(6);
}

void HelpMainScene::update6(float) {
    if (const Enemy_HumanArmature* e = waveEnemies[0].get(); !gone(e) && e->state == enemy_entering) return;
    // Aiming and firing are off while the bomb is taught. Clearing fireHeld ends a hold already
    // under way; update7 turns both controls back on.
    aimEnabled = false;
    gun.fireHeld = false;
    if (ui::HoldButton* fire = battleHud.fireButton.get()) fire->setTouchEnabled(false);
    show(guideBomb, true);
    if (ui::HoldButton* b = battleHud.boomButton.get()) b->setEnabled(true);
    next(7);
}

// With 3 bombs at the start this returns while more than 2 are saved, so one bomb used ends the
// step.
void HelpMainScene::update7(float) {
    if (Settings::shared().getInt(save::kBoomNum) > bombsAtStart - 1) return;
    aimEnabled = true;
    if (ui::HoldButton* fire = battleHud.fireButton.get()) fire->setTouchEnabled(true);
    show(guideBomb, false);
    // Only now are the survivors set attacking, and only those still in the enemies list:
    // Enemy_New11_Animation through its bursts phase, the rest through the attack timer.
    for (int i = 0; i < kWaveSize; ++i) {
        Enemy_HumanArmature* e = waveEnemies[i].get();
        if (gone(e) || !enemies.contains(e)) continue;
        if (auto* heli = dynamic_cast<Enemy_New11_Animation*>(e))
            heli->startPhase(Enemy_New11_Animation::bursts);
        else
            startAttack(e);
    }
    next(8);
}

bool HelpMainScene::waveGone() const {
    for (const auto& w : waveEnemies)
        if (!gone(w.get())) return false;
    return gone(tutorialEnemy.get());
}

// The counter at 0 or the whole wave gone is enough, so the two need not agree for the step to
// end.
void HelpMainScene::update8(float) {
    if (enemiesLeft > 0 && !waveGone()) return;
    stopWatcher(8);
    watcher_ = 9;
    addTimerOnce(
        [this](float) {
            show(guideHealthPack, true);
            if (ui::Button* b = battleHud.bloodButton.get()) {
                b->setEnabled(true);
                b->setTouchHandler([this](ui::Widget* s, ui::TouchEvent e) { healthPackPressed(s, e); });
            }
            next(9);
        },
        kAfterKillDelay, "guideHealthPack");
}

// Acts on release only. Below full health the ordinary handler does the work; at full health the
// pack is spent here, so the saved count drops and update9 can go on.
void HelpMainScene::healthPackPressed(ui::Widget* sender, ui::TouchEvent event) {
    if (event != ui::TouchEvent::Ended) return;
    MainCar* car = mainCar.get();
    Settings& st = Settings::shared();
    const int packs = st.getInt(save::kBloodNum);
    if (!car || car->isDead || packs < 1) return;
    // The ordinary button refuses a pack at full health; here the step would never end.
    if (car->nowBlood < car->maxBlood) {
        buttonCallback(sender, event);
        return;
    }
    st.setInt(save::kBloodNum, packs - 1);
    if (auto* l = battleHud.bloodNumAtlas.get()) l->setString(std::to_string(packs - 1));
    addBlood(false);
}

// Watcher 10 starts at once, while the victory is still 1 s away; it returns each frame until the
// dialog is there.
void HelpMainScene::update9(float) {
    if (Settings::shared().getInt(save::kBloodNum) > packsAtStart - 1) return;
    show(guideHealthPack, false);
    if (ui::Button* b = battleHud.bloodButton.get())
        b->setTouchHandler([this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
    addTimerOnce([this](float) { startVictory(); }, kBannerDelay, "guideVictory");
    next(10);
}

void HelpMainScene::update10(float) {
    // The battle's own dialog: the context's may still name one of an earlier battle.
    auto* dialog = dynamic_cast<WinLayer*>(winLayer.get());
    const Sprite* title = dialog ? dialog->titleSpr.get() : nullptr;
    if (!title || title->getOpacity() <= 200) return;
    show(guideFinish, true);
    if (ui::Button* b = dialog->selectBtn.get()) b->setTouchEnabled(true);
    Settings& st = Settings::shared();
    st.setBool(save::kIsGuiding2, true);
    st.setBool(save::kIsGuiding1, false);
    // HelpSelectScene::pendingGuide reads these two flags from Global, not from the save, so both
    // places are set.
    Global* g = Global::instance();
    g->guiding1 = false;
    g->guiding2 = true;
    next(kLastWatcher + 1);
}

// Sets the gun's touch point as well as the aim. A target that dies or leaves x 0 to 800 is
// dropped, and the timer then does nothing until update3 removes it.
void HelpMainScene::updateQSMS(float) {
    Enemy_Armature* target = aimTarget.get();
    if (!target) return;
    const Vec2 p = target->getDeadlyPosition();
    if (target->state == enemy_dead || p.x < 0 || p.x > 800) {
        aimTarget.reset();
        return;
    }
    gun.touchPoint = p;
    aimGunAt(p);
}
