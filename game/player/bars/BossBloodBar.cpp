#include "player/bars/BossBloodBar.h"

#include "app/Format.h"
#include "app/Global.h"
#include "app/Pictures.h"
#include "enemies/Enemy_Armature.h"
#include "kestrel/log.h"

#include <algorithm>

using namespace kestrel;

namespace {
constexpr const char* kTag = "BossBloodBar";
constexpr const char* kLayerPicture = "xuetiao/xuetiao%d.png";
constexpr const char* kNumberPicture = "xuetiao/xuetiaoNum%d.png";
} // namespace

Ptr<BossBloodBar> BossBloodBar::create(int layers, int picture) {
    Ptr<BossBloodBar> bar(new BossBloodBar());
    bar->init(layers, picture, false);
    return bar;
}

Ptr<BossBloodBar> BossBloodBar::create(int layers, int total, int picture) {
    Ptr<BossBloodBar> bar(new BossBloodBar());
    bar->totalBlood = total;
    bar->init(layers, picture, true);
    return bar;
}

void BossBloodBar::init(int layers, int picture, bool twins) {
    battle = Global::instance()->mainScene;
    // A bar has at least one layer: the layer size divides by the count.
    layersTotal = layersLeft = std::max(1, layers);
    pictures::show(this, "xuetiao/xuetiaoBg.png");
    setPosition(225, 381);

    if (Ptr<Sprite> portrait = Sprite::create(fmt("xuetiao/boss%d.png", picture))) {
        portrait->setPosition(17, 16.5f);
        addChild(portrait);
    }
    Ptr<Sprite> number = pictures::sprite(fmt(kNumberPicture, layersTotal));
    number->setPosition(429, 18.5f);
    addChild(number, 3);
    layerNumber = number;

    const bool hasUnder = twins || layersTotal > 1;
    Ptr<Sprite> under = hasUnder ? pictures::sprite(fmt(kLayerPicture, layersTotal - 1)) : Sprite::create();
    under->setPosition(241, 16.5f);
    addChild(under, 1);
    underLayer = under;

    Ptr<ui::ProgressBar> bar = ui::ProgressBar::create(fmt(kLayerPicture, layersTotal));
    bar->setPosition(241, 16.5f);
    bar->setPercent(100);
    addChild(bar, 2);
    fill = bar;
    percent = 100;

    if (Node* ui = battle.link().hudLayer())
        ui->addChild(this);
    else
        log::warnOnce(kTag, "no HUD layer for the boss health bar");
    battle.link().setBossBar(this);
}

void BossBloodBar::setPercentage(int lost, int max) {
    if (removed_) return;
    applyRemaining(static_cast<long long>(max) - lost, max);
}

void BossBloodBar::setPercentage(int) {
    if (removed_) return;
    // Each twin counts for at most its half, so one twin's overkill never empties the bar while the
    // other still fights; a twin that has died (its entry cleared) counts as its full half.
    const int half1 = totalBlood / 2, half2 = totalBlood - totalBlood / 2;
    auto lostBy = [this](int number, int half) -> long long {
        Enemy_Armature* twin = battle.link().twinBoss(number);
        if (!twin) return half;
        if (number == 22)
            log::debug(kTag, "mainScene->enemy22->es.hurtBlood:%d", twin->hurtBlood);
        else
            log::debug(kTag, "mainScene->enemy23->es.hurtBlood:%d", twin->hurtBlood);
        return std::clamp(twin->hurtBlood, 0, std::max(0, half));
    };
    const long long lost1 = lostBy(22, half1);
    const long long lost2 = lostBy(23, half2);
    applyRemaining(static_cast<long long>(totalBlood) - lost1 - lost2, totalBlood);
}

void BossBloodBar::applyRemaining(long long remaining, int max) {
    percent = max > 0 ? static_cast<float>(remaining) * 100 / static_cast<float>(max) : 0;
    if (percent <= 0) {
        removed_ = true;
        // Nobody may reach the bar through the battle once it is gone.
        battle.link().clearBossBar(this);
        Ptr<BossBloodBar> keep(this);
        removeFromParent();
        return;
    }
    // A maximum below the layer count still gives every layer one point, never a zero-sized layer.
    const int perLayer = std::max(1, max / layersTotal);
    const float perLayerF = static_cast<float>(perLayer);
    if (static_cast<long long>(static_cast<float>(remaining) / (perLayerF + 1)) < layersLeft - 1) {
        // At most one layer per update, however much the hit took.
        --layersLeft;
        showLayers();
    }
    // The part of the remaining health on the current layer, in (0, perLayer].
    const long long onLayer = remaining > perLayer ? (remaining - 1) % perLayer + 1 : remaining;
    if (ui::ProgressBar* bar = fill.get()) bar->setPercent(static_cast<float>(onLayer) / perLayerF * 100);
}

void BossBloodBar::showLayers() {
    if (Sprite* under = underLayer.get()) {
        if (layersLeft > 1) {
            pictures::show(under, fmt(kLayerPicture, layersLeft - 1));
            under->setVisible(true);
        } else {
            under->setVisible(false);
        }
    }
    if (layersLeft <= 0) return;
    pictures::show(layerNumber.get(), fmt(kNumberPicture, layersLeft));
    if (ui::ProgressBar* bar = fill.get()) bar->setPicture(fmt(kLayerPicture, layersLeft));
}
