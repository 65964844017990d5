// What the battle spends and earns: money, a full magazine, health packs and the vehicle's healing,
// the red low-health overlay that points at the consumables, and bombs with their fighter strike.
#include "battle/MainScene.h"

#include "app/Global.h"
#include "app/Saturating.h"
#include "app/SaveKeys.h"
#include "app/SavedMoney.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "kestrel/particles.h"
#include "kestrel/settings.h"
#include "player/support/ZhanDouji.h"
#include "player/vehicle/MainCar.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace kestrel;

namespace {
constexpr int kMoneyLabelZ = 10003;
constexpr int kHongZ = 10004;
constexpr int kHealParticlesZ = 1000;
constexpr int kHealSpriteZ = 999;
constexpr int kHealAmount = 200;
constexpr float kPulseSeconds = 0.2f;
constexpr float kPulseAmount = 0.2f;

bool vehicleDead(const MainCar* car) { return car && (car->isDead || car->state == mainCar_dead); }

// A consumable button pulses from scale 1 (restarting a pulse never stacks two).
void pulse(Node* button, bool shrinkFirst) {
    if (!button) return;
    button->haltActions();
    button->setScale(1);
    Global::instance()->runScaleAction(button, kPulseSeconds, kPulseAmount, kPulseAmount, shrinkFirst);
}
void stopPulse(Node* button) {
    if (!button) return;
    button->haltActions();
    button->setScale(1);
}
} // namespace

bool MainScene::aboveLowHealth(int nowBlood, int maxBlood) {
    // In integers: a float percentage of exactly 30 % can come out a hair above 30.
    if (maxBlood <= 0) return false;
    return static_cast<std::int64_t>(nowBlood) * 10 > static_cast<std::int64_t>(maxBlood) * 3;
}

void MainScene::addMoney(int n) {
    // The saved total is the truth, so a purchase made while the battle is open is never undone here;
    // a spending larger than the total leaves nothing, never a debt.
    money = std::max(0, saturating::add(savedMoney(), n));
    if (auto* l = battleHud.moneyAtlas.get()) l->setString(std::to_string(money));
    Settings::shared().setInt(save::kMoney, money);

    Node* hud = uiLayer.get();
    if (!hud) return;
    long long shown = n < 0 ? -static_cast<long long>(n) : n;
    Ptr<ui::DigitLabel> label =
        ui::DigitLabel::create(std::to_string(shown), "mainScene/main_UI_num2.png", 14, 20, '0');
    label->setScale(0.9f);
    label->setPosition(360, 410);
    if (Ptr<Sprite> sign = Sprite::create(n >= 0 ? "jiahao.png" : "jianhao.png")) {
        sign->setPosition(-10, 10);
        label->addChild(sign);
    }
    hud->addChild(label, kMoneyLabelZ);
    label->perform(actions::series({actions::shift(1.0f, {0, 50}), actions::detach()}));
}

void MainScene::addBullet() {
    gun.clipAmmo = gun.clipSize;
    if (auto* l = battleHud.clipAtlas.get()) l->setString(std::to_string(gun.clipAmmo));
    Audio::shared().playSound("sound1/sound/addBullet.ogg");
}

void MainScene::addBlood(bool full) {
    Audio::shared().playSound("sound1/sound/addBlood.ogg");
    MainCar* car = mainCar.get();
    if (!car) return;
    std::int64_t healed = full ? car->maxBlood : static_cast<std::int64_t>(car->nowBlood) + kHealAmount;
    car->nowBlood = static_cast<int>(std::min<std::int64_t>(healed, car->maxBlood));
    if (aboveLowHealth(car->nowBlood, car->maxBlood)) {
        car->hongShown = 0;
        addHongSpr(false);
    }
    if (auto* bar = battleHud.bloodBar.get()) bar->setPercent(healthPercent(car->nowBlood, car->maxBlood));
    if (auto* l = battleHud.bloodAtlas.get()) l->setString(std::to_string(car->nowBlood));

    // The healing glow on the vehicle: sparkles and three frames, gone a second after the frames.
    Weak<ParticleSystem> sparkles;
    if (Ptr<ParticleSystem> p = ParticleSystem::create("jiaxue.plist")) {
        p->setPosition(0, 0);
        car->addChild(p, kHealParticlesZ);
        sparkles = p;
    }
    Ptr<Sprite> glow = Sprite::create();
    car->addChild(glow, kHealSpriteZ);
    Ptr<Action> frames = Global::instance()->getMyAnimation("carAddBlood%d.png", 0, 2, 0.1f, 1, false);
    glow->perform(actions::series({frames.get(), actions::wait(1.0f), actions::call([sparkles] {
                                       if (ParticleSystem* p = sparkles.get()) p->removeFromParent();
                                   }),
                                   actions::detach()}));
    car->addFire2();
}

void MainScene::addHongSpr(bool on) {
    if (on) {
        // Already on: one overlay, one pulse.
        if (battleHud.lowHealthShown && battleHud.hongSprite) return;
        battleHud.lowHealthShown = true;
        if (Node* hud = uiLayer.get()) {
            Ptr<Sprite> red = Sprite::create("hong.png");
            if (!red) red = Sprite::create(); // the picture caches report it once
            red->setPosition(400, 240);
            red->setOpacity(0);
            red->perform(
                actions::forever(actions::series({actions::fade(0.7f, 180), actions::fade(0.7f, 40)})));
            hud->addChild(red, kHongZ);
            battleHud.hongSprite = red;
        }
        pulse(battleHud.bloodButton.get(), false);
        pulse(battleHud.boomButton.get(), true);
        return;
    }
    // Nothing shown: nothing to take away (and a boss's pulse of the bomb button stays).
    if (!battleHud.lowHealthShown && !battleHud.hongSprite) return;
    battleHud.lowHealthShown = false;
    if (Sprite* red = battleHud.hongSprite.get()) red->removeFromParent();
    battleHud.hongSprite.reset();
    stopPulse(battleHud.bloodButton.get());
    if (!battleHud.bossPresent) stopPulse(battleHud.boomButton.get());
}

void MainScene::runDaZhaoBtn() {
    if (!battleHud.lowHealthShown && !battleHud.bossPresent) pulse(battleHud.boomButton.get(), true);
    battleHud.bossPresent = true;
}

void MainScene::boomTouchUpInside(ui::HoldButton*, ui::HoldEvent) {
    if (vehicleDead(mainCar.get()) || !bombReady) return;
    Settings& st = Settings::shared();
    int bombs = st.getInt(save::kBoomNum);
    if (bombs < 1) return;
    setTaskNum(7);
    st.setInt(save::kBoomNum, bombs - 1);
    if (auto* l = battleHud.boomNumAtlas.get()) l->setString(std::to_string(bombs - 1));
    useDaZhao();
}

void MainScene::useDaZhao() {
    Audio::shared().playSound("sound1/sound/callDaZhao.ogg");
    addTimerOnce([](float) { Audio::shared().playSound("sound1/sound/planeFly.ogg"); }, 0.5f, "planeFly");
    // The fighter notes whether the vehicle was invincible before the strike, so it comes first.
    ZhanDouji::create("npc20_0.png");
    bombReady = false;
    if (MainCar* car = mainCar.get()) car->setWudi(true);
}

void MainScene::addPropNum(int kind, int n) {
    const char* key = kind == 1 ? save::kBloodNum : kind == 2 ? save::kBoomNum : nullptr;
    if (!key) return;
    Settings& st = Settings::shared();
    int count = saturating::add(st.getInt(key), n);
    st.setInt(key, count);
    if (auto* l = (kind == 1 ? battleHud.bloodNumAtlas : battleHud.boomNumAtlas).get())
        l->setString(std::to_string(count));
}
