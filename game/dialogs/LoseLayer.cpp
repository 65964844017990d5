#include "dialogs/LoseLayer.h"

#include "app/Global.h"
#include "app/SaveKeys.h"
#include "battle/MainScene.h"
#include "dialogs/DialogKit.h"
#include "kestrel/audio.h"
#include "kestrel/settings.h"

#include <algorithm>

using namespace kestrel;

LoseLayer::LoseLayer() { dialog::addBackdrop(*this, 100); }

LoseLayer* LoseLayer::create(MainScene& battle) {
    Node* hud = battle.uiLayer.get();
    if (!hud) return nullptr;
    Ptr<LoseLayer> d(new LoseLayer());
    d->mainScene = &battle;
    d->build(battle);
    hud->addChild(d, kZOrder);
    return d.get();
}

void LoseLayer::build(MainScene& battle) {
    Audio::shared().playMusic("sound1/bg/lose.ogg", false);
    // Modal until the battle goes: neither the back key nor the background opens the pause dialog.
    Global::instance()->autoPauseAllowed = false;
    Settings& st = Settings::shared();
    // The next battle starts with 500 health, or with less on a vehicle that cannot hold 500.
    const int maxBlood = st.getInt(save::kBlood);
    const int nowBlood = std::max(0, std::min(kDefeatHealth, maxBlood));
    st.setInt(save::kNowBlood, nowBlood);

    dialog::loadLayout(*this, kLayout);
    playBtn = dialog::find<ui::Button>(*this, "playBtn");
    result.addAwardItem(*this, [this] { menuCallback(); });
    result.fill(*this, battle, 0, nowBlood, maxBlood);
    for (ui::Button* b : {playBtn.get(), result.refillBtn.get()})
        dialog::wire(b, [this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
    dialog::popIn(*this);
    result.addAwardBadge();
    // The back key retries, the one way on that needs no other screen.
    keys_ = KeyListener::create();
    keys_->onKeyReleased = [this](Key k) {
        if (k == Key::Back) retry();
    };
    InputDispatcher::shared().addKeyListener(keys_, this);
}

void LoseLayer::buttonCallback(ui::Widget* sender, ui::TouchEvent event) {
    if (!sender) return;
    if (event == ui::TouchEvent::Began) {
        Audio::shared().playSound("sound1/sound/menu.ogg");
        return;
    }
    if (event != ui::TouchEvent::Ended) return;
    if (sender == playBtn.get()) {
        retry();
    } else if (sender == result.refillBtn.get()) {
        if (MainScene* battle = mainScene.get()) result.refill(*battle);
    }
}

void LoseLayer::retry() {
    if (leaving_) return;
    MainScene* battle = mainScene.get();
    if (!battle) return;
    // The stage keys name the battle just lost, whatever else wrote them meanwhile.
    Settings& st = Settings::shared();
    st.setInt(save::kLastPassIndex, battle->passIndex);
    st.setInt(save::kPassIndex, battle->passIndex);
    st.setInt(save::kLittlePassIndex, battle->littlePassIndex);
    leaving_ = dialog::leaveBattleFor(ScreenId::Loading);
}

void LoseLayer::menuCallback() {
    if (leaving_) return;
    Audio::shared().playSound("sound1/sound/menu.ogg");
    Global::instance()->awardReturnTo = 1;
    // Until the prize wheel exists the same stage is played again.
    MainScene* battle = mainScene.get();
    if (battle && dialog::reachable(ScreenId::PrizeWheel) != ScreenId::PrizeWheel) {
        retry();
        return;
    }
    leaving_ = dialog::leaveBattleFor(ScreenId::PrizeWheel);
}
