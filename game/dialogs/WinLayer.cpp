/*
 * Records the win first and builds the dialog from the outcome, because the result panel shows the
 * spins the record has earned. The stars and the title then land on a fixed timetable of half a
 * second a step, while touchMask covers the controls. Once it hides, the buttons, the prize-wheel
 * icon and the back key lead away through dialog::leaveBattleFor, whose result goes into leaving_
 * and blocks a second departure. The battle and the global context both point at the dialog while
 * it is up, and onExit takes those pointers back.
 */
#include "dialogs/WinLayer.h"

#include "app/Global.h"
#include "app/Pictures.h"
#include "app/Shake.h"
#include "battle/MainScene.h"
#include "dialogs/DialogKit.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "kestrel/settings.h"
#include "player/vehicle/MainCar.h"

#include <algorithm>
#include <string>

using namespace kestrel;

WinLayer::WinLayer() { dialog::addBackdrop(*this, 100); }

WinLayer* WinLayer::create(MainScene& battle) {
    Node* hud = battle.uiLayer.get();
    // Tested before anything is built, so without a HUD the win is not recorded either.
    if (!hud) return nullptr;
    Ptr<WinLayer> d(new WinLayer());
    d->mainScene = &battle;
    battle.winLayer = d.get();
    Global::instance()->winLayer = d.get();
    Audio::shared().playSound("sound1/sound/win.ogg");
    d->build(battle);
    hud->addChild(d, kZOrder);
    return d.get();
}

void WinLayer::build(MainScene& battle) {
    Global* g = Global::instance();
    // Modal until the battle goes: neither the back key nor the background opens the pause dialog.
    g->autoPauseAllowed = false;
    // Keeps the rating in the range that recordWin and the title pictures expect: 0 becomes 1, and
    // 5 becomes 3.
    const int stars = std::clamp(g->starLevel, 1, 3);
    const MainCar* car = battle.mainCar.get();
    // A wrecked vehicle has lost, whatever the banner said: only a live one records the win.
    // (isDead, not the state: a revived vehicle keeps the dead state until it is parked again.)
    const bool wrecked = car && car->isDead;
    // A battle without a vehicle object still records. For a wrecked one the record keeps its
    // defaults, so the panel below gets 0 spins.
    if (!wrecked) {
        record = recordWin(Settings::shared(), stars);
        recorded = true;
    }

    dialog::loadLayout(*this, kLayout);
    touchMask = dialog::find<ui::Button>(*this, "touchMask");
    selectBtn = dialog::find<ui::Button>(*this, "selectBtn");
    playBtn = dialog::find<ui::Button>(*this, "playBtn");
    if (auto* m = touchMask.get()) {
        m->setVisible(true);
        // The wait outlasts the animations. With three stars the mask hides after 2.0 s; the last
        // star lands at 1.3 s and the title at 1.8 s.
        m->perform(actions::series({actions::wait(stars * 0.5f + 0.5f), actions::hide()}));
    }
    addStars(stars);
    addTitle(stars);
    for (ui::Button* b : {selectBtn.get(), playBtn.get()})
        dialog::wire(b, [this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
    result.addAwardItem(*this, [this] { menuCallback(); });
    result.fill(*this, battle, record.spinsEarned, car ? car->nowBlood : 0, car ? car->maxBlood : 0);
    dialog::wire(result.refillBtn.get(), [this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
    dialog::popIn(*this);
    // Closes the three ways out on this dialog. The refill button is left alone, and the back key
    // tests the same flag itself when it is released.
    if (g->guiding1) {
        if (auto* b = selectBtn.get()) b->setTouchEnabled(false);
        if (auto* b = playBtn.get()) b->setTouchEnabled(false);
        if (auto* item = result.awardItem.get()) item->setEnabled(false);
    }
    result.addAwardBadge();
    // The back key leads where the level-select button does, once the controls are open.
    keys_ = KeyListener::create();
    // The mask stops touches but not keys, so the listener has to ask isReady itself.
    keys_->onKeyReleased = [this](Key k) {
        if (k == Key::Back && isReady() && !Global::instance()->guiding1) toLevelSelect();
    };
    InputDispatcher::shared().addKeyListener(keys_, this);
}

// Star i starts after i half seconds, fades in while it shrinks from double size, and shakes the
// whole dialog as it lands. The third (i = 2) starts at 1.0 s and glides from (448, 381) to (498,
// 331).
void WinLayer::addStars(int stars) {
    for (int i = 0; i < stars; ++i) {
        Ptr<Sprite> star = pictures::sprite("newWinLose/win1.png");
        star->setName("star" + std::to_string(i));
        star->perform(actions::playFlipbook(pictures::frames("newWinLose/win%d.png", 1, 6, 0.15f, -1)));
        star->setScale(2.0f);
        star->setOpacity(0);
        star->setPosition(252 + 98 * i, 381);
        addChild(star, 1);
        star->perform(actions::series(
            {actions::wait(0.5f * i),
             actions::together({actions::appear(0.3f), actions::glide(0.3f, Vec2(302 + 98 * i, 331)),
                                actions::zoom(0.3f, 1.0f)}),
             actions::onNode(this, Shake::create(0.2f, 10, false))}));
    }
}

void WinLayer::addTitle(int stars) {
    // One to three stars pick win14.png to win16.png; a rating outside that range would name
    // another picture.
    Ptr<Sprite> title = pictures::sprite("newWinLose/win" + std::to_string(stars + 13) + ".png");
    title->setName("titleSpr");
    title->setPosition(150, 352);
    title->setOpacity(0);
    title->setScale(2.0f);
    addChild(title, 2);
    title->perform(
        actions::series({actions::wait(0.5f * stars),
                         actions::together({actions::appear(0.3f), actions::glide(0.3f, Vec2(200, 402)),
                                            actions::zoom(0.3f, 1.0f)}),
                         actions::onNode(this, Shake::create(0.2f, 10, false))}));
    titleSpr = title;
}

// A missing mask counts as hidden, so the controls then open at once.
bool WinLayer::isReady() const {
    const Node* mask = touchMask.get();
    return !leaving_ && !(mask && mask->isVisible());
}

void WinLayer::buttonCallback(ui::Widget* sender, ui::TouchEvent event) {
    if (!sender) return;
    if (event == ui::TouchEvent::Began) {
        Audio::shared().playSound("sound1/sound/menu.ogg");
        return;
    }
    // A press plays the sound and the release acts. The sender is told apart by pointer, so one
    // listener serves the three buttons.
    if (event != ui::TouchEvent::Ended) return;
    if (sender == result.refillBtn.get()) {
        if (MainScene* battle = mainScene.get()) result.refill(*battle);
    } else if (sender == playBtn.get()) {
        playNext();
    } else if (sender == selectBtn.get()) {
        toLevelSelect();
    }
}

// leaving_ takes the result of the request: if the screen change is refused, the flag stays false
// and the buttons can be used again.
void WinLayer::playNext() {
    if (leaving_) return;
    // The stage keys already name the stage to play: the one just unlocked, or the same one again.
    leaving_ = dialog::leaveBattleFor(ScreenId::Loading);
}

void WinLayer::toLevelSelect() {
    if (leaving_) return;
    // The level select (its tutorial variant while pending) takes over once it exists; until then the
    // next battle is the way on.
    leaving_ = dialog::leaveBattleFor(ScreenId::LevelSelect);
}

void WinLayer::menuCallback() {
    if (leaving_) return;
    Audio::shared().playSound("sound1/sound/menu.ogg");
    // Written before the screen change is asked for, so the value is in place when the prize wheel
    // takes over.
    Global::instance()->awardReturnTo = 1;
    leaving_ = dialog::leaveBattleFor(ScreenId::PrizeWheel);
}

void WinLayer::onExit() {
    Global* g = Global::instance();
    // Each pointer is cleared if it still names this dialog; one that already names another dialog
    // is left as it is.
    if (g->winLayer.get() == this) g->winLayer.reset();
    if (MainScene* battle = mainScene.get())
        if (battle->winLayer.get() == this) battle->winLayer.reset();
    Layer::onExit();
}
