/*
 * Runs the prize wheel screen, for single draws and draws of ten. chouJiang() takes the prizes
 * from draws_ first, and the animations then only reveal a result that is already fixed. state_
 * carries the flow: a single draw goes through Spinning to Showing, a draw of ten through
 * Revealing to ShowingTen, and closeDisplay() returns either to Idle. During a draw the touch mask
 * and backAllowed hold back input, and a spin also changes the time scale of the whole stage,
 * which has to be restored however the spin or the screen ends.
 */
#include "rewards/AwardScene.h"

#include "app/Format.h"
#include "app/Global.h"
#include "app/Pictures.h"
#include "app/SaveKeys.h"
#include "dialogs/InfoLayer.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "kestrel/particles.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"
#include "rewards/PrizeTable.h"
#include "screens/ScreenKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace kestrel;

namespace {
constexpr int kPrizeReceived = 2; // the info dialog's "prize received"

Ptr<Sprite> sprite(const std::string& picture, Node* parent, Vec2 at, int z = 0) {
    Ptr<Sprite> s = pictures::sprite(picture);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

Ptr<ui::Button> button(const std::string& name, const std::string& picture, Node* parent, Vec2 at,
                       int z = 0) {
    Ptr<ui::Button> b = ui::Button::create(picture);
    b->setName(name);
    b->setPosition(at);
    parent->addChild(b, z);
    return b;
}

// Two rows of five, 154 apart: slot 0 lies at (91, 320), slot 4 at (707, 320) and slot 7 at (399,
// 166).
Vec2 slotPlace(int i) {
    return {91.0f + 154.0f * static_cast<float>(i % 5), 320.0f - 154.0f * static_cast<float>(i / 5)};
}

// In the node's own space, for placing children: they are positioned from its corner, not from its
// middle.
Vec2 centreOf(const Node& n) { return {n.size().width / 2, n.size().height / 2}; }
} // namespace

AwardScene::AwardScene() : draws_(Settings::shared()) {}

Ptr<AwardScene> AwardScene::create() {
    Ptr<AwardScene> s(new AwardScene());
    s->build();
    return s;
}

void AwardScene::build() {
    Global* g = Global::instance();
    g->awardScene = this;
    g->inBattle = false;
    screens::startMenuMusicIfPending();
    keys_ = KeyListener::create();
    keys_->onKeyReleased = [this](Key k) {
        // The key does not pass through the touch mask, so it needs a flag of its own to be held
        // back during a draw.
        if (k == Key::Back && backAllowed) leave();
    };
    InputDispatcher::shared().addKeyListener(keys_, this);
    points = draws_.points();
    spinsLeft = draws_.spins();

    sprite("award/zhuanpan01.webp", this, {400, 240});
    const struct {
        const char* picture;
        Vec2 at;
        float secondsPerTurn;
    } rings[] = {{"award/aword_z02.png", {235, 227}, 10},
                 {"award/aword_z03.png", {234, 225}, -5},
                 {"award/aword_z04.png", {235, 224}, 7}};
    for (const auto& r : rings) {
        Ptr<Sprite> ring = sprite(r.picture, this, r.at);
        // The sign of secondsPerTurn stands for the direction only: -5 becomes a turn of -360
        // degrees in 5 seconds, because a duration cannot be negative.
        const float sign = r.secondsPerTurn < 0 ? -1.0f : 1.0f;
        ring->perform(actions::forever(actions::spin(std::fabs(r.secondsPerTurn), 360 * sign)));
    }
    // At z 997 the mask lies above the wheel, the menu and the spin button but below the prize
    // buttons at 998, which must stay within reach while it is up.
    Ptr<ui::Button> mask = button("awardMask", "BTN.png", this, {400, 240}, 997);
    mask->setVisible(false);
    touchMask = mask;

    buildWheel();
    buildPrizeDisplays();
    buildMeter();
    addBTN("newBtnBg2.png", {667, 39}, "newBtnName7.png");

    Ptr<InfoLayer> box = InfoLayer::create();
    addChild(box, InfoLayer::kZOrder);
    info = box;
    // This call and the next write to nodes made by buildWheel() and addBTN(), so they have to
    // follow both.
    setLQJL();
    showSpins();
    startUpdates();
}

void AwardScene::buildWheel() {
    Ptr<ui::Button> ten = button("tenBtn", "award/aword_z06.png", this, {232, 218}, 2);
    sprite("award/aword_z07.png", ten.get(), {56, 53.5f});
    tenBtn = ten;

    Ptr<ui::Menu> menu = ui::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 100);
    Ptr<ui::MenuItem> item = ui::MenuItem::create("award/lingjiang.png", "award/lingjiang.png",
                                                  [this](ui::MenuItem*) { menuCallback(); });
    item->setName("gun8Item");
    item->setPosition(586, 173);
    menu->addChild(item);
    Ptr<Sprite> badge = sprite("tanhao.png", item.get(), centreOf(*item) + Vec2(-63, 9), 99999);
    Global::instance()->runRotationAction(badge, 0.2f, 0.5f, 15);
    gun8Item = item;

    // Picture 1 at the top, the rest clockwise.
    for (int n = 1; n <= PrizeTable::kSectors; ++n) {
        // Picture 1 gets -90 degrees and lands at (232, 319), picture 3 gets 0 degrees and lands
        // at (332, 219). The sine is subtracted because y grows upwards, and that is what makes
        // the order clockwise.
        const double a = ((n - 1) * 45.0 - 90.0) * std::numbers::pi / 180.0;
        sprite(fmt("award/aword_%d.png", n), this,
               {static_cast<float>(232 + 100 * std::cos(a)), static_cast<float>(219 - 100 * std::sin(a))}, 1);
    }
    Ptr<Sprite> p = pictures::sprite("award/aword_zhuan.png");
    p->setName("pointer");
    // The pivot lies on the lower edge, so the pointer turns about its foot at the hub and not
    // about its middle.
    p->setPivot({0.52f, 0});
    p->setPosition(234, 223);
    addChild(p, 1);
    pointer = p;
    Ptr<Sprite> flash = sprite("award/aword_guang.png", this, {236, 218}, 3);
    flash->setOpacity(0);
    glow = flash;

    Ptr<ui::Button> back = button("backBtn", "gun/UI_gun_21.png", this, {54, 451});
    back->setScale(0.8f);
    backBtn = back;
    // Both buttons share one handler, which tells them apart by comparing the sender with the
    // stored buttons.
    for (ui::Button* b : {ten.get(), back.get()})
        b->setTouchHandler([this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
}

void AwardScene::buildPrizeDisplays() {
    // Prize buttons start hidden and disabled. The reveal shows them first and enables them in a
    // later step, so a prize cannot be dismissed while its flash is still running.
    auto wire = [this](ui::Button* b) {
        b->setTouchHandler([this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
        b->setEnabled(false);
        b->setVisible(false);
    };
    Ptr<ui::Button> claim = button("claimBtn", "award/lingqu01.png", this, {400, 240}, 998);
    wire(claim.get());
    Ptr<Sprite> icon = Sprite::create();
    icon->setPosition(centreOf(*claim));
    claim->addChild(icon);
    claimIcon = icon;
    claimBtn = claim;
    for (int i = 0; i < PrizeDraw::kTen; ++i) {
        Ptr<ui::Button> slot = button(fmt("slotBtn%d", i), "award/lingqu01.png", this, slotPlace(i), 998);
        wire(slot.get());
        Ptr<Sprite> slotPicture = Sprite::create();
        slotPicture->setPosition(centreOf(*slot));
        slot->addChild(slotPicture);
        slotIcon[i] = slotPicture;
        slotBtn[i] = slot;
        // Lies above its slot button (1000 against 998), so that at full opacity it covers the
        // moment when the button and its picture appear.
        Ptr<Sprite> f = sprite("award/lingqu02.png", this, slotPlace(i), 1000);
        f->setOpacity(0);
        slotFlash[i] = f;
    }
    Ptr<Sprite> hint = sprite("award/aword_ui_0.png", this, {400, 156}, 9999);
    hint->setVisible(false);
    claimHint = hint;
    Ptr<Sprite> centre = sprite("award/lingqu02.png", this, {400, 240}, 999);
    centre->setOpacity(0);
    centerFlash = centre;
}

void AwardScene::buildMeter() {
    Ptr<ui::DigitLabel> spins = ui::DigitLabel::create("999", "gun/num1.png", 23, 26, '0');
    spins->setScale(0.7f);
    spins->setPivot({0, 0.5f});
    spins->setPosition(419, 90);
    addChild(spins);
    spinAtlas = spins;

    Ptr<Sprite> frame = sprite("award/shaluzhi01.png", this, {581, 209});
    // Kept as a member because showMeter() works out the bar's end from it on every refresh; it
    // must be set before the call at the end of this method.
    pointsSize_ = frame->size();
    Ptr<ui::ProgressBar> bar = ui::ProgressBar::create("award/shaluzhi02.png");
    bar->setPosition(pointsSize_.width / 2, pointsSize_.height / 2);
    bar->setDirection(ui::BarDirection::FromLeft);
    frame->addChild(bar);
    pointsBar = bar;
    pointsTip = sprite("award/shaluzhi03.png", frame.get(), {0, pointsSize_.height / 2}, 19);
    if (Ptr<ParticleSystem> spark = ParticleSystem::create("award/shaluzhi.plist")) {
        frame->addChild(spark, 20);
        pointsSpark = spark;
    }
    Ptr<ui::DigitLabel> num = ui::DigitLabel::create("999", "gun/num1.png", 23, 26, '0');
    num->setScale(0.7f);
    num->setPosition(pointsSize_.width / 2 + 124, pointsSize_.height / 2);
    frame->addChild(num, 21);
    pointsAtlas = num;
    showMeter();
}

void AwardScene::addBTN(const std::string& picture, Vec2 at, const std::string& label) {
    Ptr<ui::Button> b = button("spinBtn", picture, this, at, 5);
    b->setTouchHandler([this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
    spinLabel = sprite(label, b.get(), {126, 39}, 2);
    Ptr<Sprite> copy = sprite(label, b.get(), {126, 39}, 3);
    // The same opacity to which the loop below returns the copy after each flash; its zero-second
    // steps reset scale and opacity for the next round.
    copy->setOpacity(110);
    spinLabelCopy = copy;
    // The button swells, its label's copy flashes outwards, and it settles again.
    b->perform(actions::forever(actions::series(
        {actions::zoom(0.05f, 1.1f), actions::wait(0.1f),
         actions::onNode(copy.get(), actions::series({actions::together({actions::zoom(0.15f, 1.3f),
                                                                         actions::fade(0.15f, 0)}),
                                                      actions::zoom(0, 1.0f), actions::fade(0, 110)})),
         actions::zoom(0.05f, 1.0f), actions::wait(0.3f)})));
    Ptr<Sprite> iconA = sprite("select/carGrowupUI_7.png", b.get(), {26, 39}, 2);
    Ptr<Sprite> iconB = sprite("select/carGrowupUI_8.png", b.get(), {41, 39}, 2);
    // One icon starts hidden and both toggle every 0.15 seconds, so they take turns and one of
    // them is showing at any time.
    iconB->setVisible(false);
    iconA->perform(actions::forever(actions::series({actions::wait(0.15f), actions::toggle()})));
    iconB->perform(actions::forever(actions::series({actions::wait(0.15f), actions::toggle()})));
    Ptr<Sprite> badge = sprite("tanhao.png", b.get(), centreOf(*b) + Vec2(-113, 31), 99999);
    Global::instance()->runRotationAction(badge, 0.2f, 0.5f, 15);
    spinTanhao = badge;
    spinBtn = b;
}

void AwardScene::showSpins() {
    // Read again from draws_, which owns the count; the member only mirrors it for display.
    spinsLeft = draws_.spins();
    if (auto* a = spinAtlas.get()) a->setString(std::to_string(spinsLeft));
    const char* label = spinsLeft < 1 ? "newBtnName6.png" : "newBtnName7.png";
    pictures::show(spinLabel.get(), label);
    pictures::show(spinLabelCopy.get(), label);
    if (auto* t = spinTanhao.get()) t->setVisible(spinsLeft != 0);
}

void AwardScene::showMeter() {
    points = draws_.points();
    // Only the bar is capped, not the number: 130 points fill the bar completely and still read
    // 130.
    const float shown = static_cast<float>(std::min(points, 100));
    if (auto* bar = pointsBar.get()) bar->setPercent(shown);
    // The tip and the spark follow the filled end: on a frame 300 wide, 40 points put them at x =
    // 120.
    const Vec2 end{pointsSize_.width * shown / 100, pointsSize_.height / 2};
    if (auto* tip = pointsTip.get()) tip->setPosition(end);
    if (auto* spark = pointsSpark.get()) spark->setPosition(end);
    if (auto* a = pointsAtlas.get()) a->setString(std::to_string(points));
}

void AwardScene::setLQJL() {
    // Asks draws_ afresh, so chouJiang() can call this after a draw that may have changed the
    // offer.
    if (auto* item = gun8Item.get()) item->setVisible(draws_.gunOffered());
}

void AwardScene::setTimeScale(bool spinning) {
    Stage& stage = Stage::shared();
    if (spinning) {
        // Saved only if nothing is saved yet. Otherwise a second call with true would store the
        // spin's own scale as the one to return to.
        if (!scaleBefore_) scaleBefore_ = stage.getTimeScale();
        stage.setTimeScale(kSpinTimeScale);
    } else if (scaleBefore_) {
        stage.setTimeScale(*scaleBefore_);
        // Emptying the saved value makes further calls with false do nothing, which matters
        // because stopPointer(), leave() and onExit() may all make one for the same spin.
        scaleBefore_.reset();
    }
}

// Starts a draw and returns whether it did. Requests are refused while the screen is leaving or an
// earlier draw is still being revealed.
bool AwardScene::chouJiang(bool ten) {
    if (leaving_ || state_ == State::Spinning || state_ == State::Revealing) return false;
    // Checked before the display is closed, so that a press without enough spins leaves the
    // current prize on show.
    if (draws_.spins() < (ten ? PrizeDraw::kTen : 1)) return false;
    // Has to come before the mask and the back lock are set below, because closing a display lifts
    // both of them.
    closeDisplay();
    if (ten) {
        const auto won = draws_.drawTen();
        if (!won) return false;
        slotPrize = *won;
    } else {
        const auto won = draws_.drawOne();
        if (!won) return false;
        prize = *won;
    }
    if (auto* m = touchMask.get()) m->setVisible(true);
    backAllowed = false;
    // The draw has already changed the stored values, so meter, gun offer and spin count are
    // refreshed before the animation begins, not after it.
    showMeter();
    setLQJL();
    showSpins();
    if (ten)
        setTGuang();
    else
        startSingle(prize);
    return true;
}

void AwardScene::startSingle(int won) {
    state_ = State::Spinning;
    setTimeScale(true);
    Sprite* p = pointer.get();
    // Brings the angle into 0 to 359, also from a negative one: -90 becomes 270, and 450 becomes
    // 90. Divided by 45 below, these give starting sectors 6 and 2.
    const int turned = p ? ((static_cast<int>(p->getRotation()) % 360) + 360) % 360 : 0;
    if (p) p->setRotation(static_cast<float>(turned));
    wheel_.start(turned / 45, won);
}

void AwardScene::update(float dt) {
    Layer::update(dt);
    if (state_ != State::Spinning) return;
    // The step is applied before the running test, so if the wheel stops in this same call its
    // last 45 degrees still show.
    if (wheel_.updateRotation())
        if (Sprite* p = pointer.get()) p->setRotation(p->getRotation() + 45);
    if (!wheel_.isRunning()) stopPointer();
}

void AwardScene::stopPointer() {
    // The mask stays up and the back key stays locked from here until closeDisplay(), so the
    // player has to dismiss the prize first. A draw of ten lifts both by itself.
    state_ = State::Showing;
    Audio::shared().playSound("sound1/sound/getAward.ogg");
    // Restored before the actions below start, so that the reveal runs at the normal pace.
    setTimeScale(false);
    Sprite* flash = glow.get();
    Sprite* centre = centerFlash.get();
    if (!flash || !centre) return;
    // The previous draw left the glow enlarged and faded out, so opacity and scale are both reset
    // before it grows again.
    flash->setOpacity(255);
    flash->setScale(0);
    flash->perform(actions::together({actions::zoom(0.5f, 2), actions::vanish(0.5f)}));
    // The flash begins after 0.5 seconds and is opaque at 1.0, when the prize appears behind it.
    // At 1.5 it has faded, and only then does the button accept a touch and the hint start to
    // blink.
    centre->perform(actions::series({actions::wait(0.5f), actions::appear(0.5f), actions::call([this] {
                                         if (ui::Button* b = claimBtn.get()) b->setVisible(true);
                                         pictures::show(claimIcon.get(), PrizeTable::picture(prize));
                                     }),
                                     actions::vanish(0.5f), actions::call([this] {
                                         if (ui::Button* b = claimBtn.get()) b->setEnabled(true);
                                         if (Sprite* hint = claimHint.get()) {
                                             // closeDisplay() may have halted the last blink at
                                             // any opacity, so the new one starts from zero.
                                             hint->setOpacity(0);
                                             hint->setVisible(true);
                                             hint->perform(actions::forever(actions::series(
                                                 {actions::appear(0.5f), actions::vanish(0.5f)})));
                                         }
                                     })}));
}

// Reveals ten prizes at once, without a spin and without touching the time scale. The slot flashes
// start at 0.5 seconds, buttons and pictures appear under them at 1.0, and at 1.5 the slots accept
// touches. Until that last step state_ stays Revealing, so chouJiang() refuses another draw.
void AwardScene::setTGuang() {
    state_ = State::Revealing;
    Sprite* flash = glow.get();
    if (flash) {
        flash->setOpacity(255);
        flash->setScale(0);
        flash->perform(actions::together({actions::zoom(0.5f, 2), actions::vanish(0.5f)}));
    }
    perform(actions::series({actions::wait(0.5f), actions::call([this] {
                                 for (auto& f : slotFlash)
                                     if (Sprite* s = f.get()) s->perform(actions::appear(0.5f));
                             }),
                             actions::wait(0.5f), actions::call([this] {
                                 for (int i = 0; i < PrizeDraw::kTen; ++i) {
                                     if (ui::Button* b = slotBtn[i].get()) b->setVisible(true);
                                     pictures::show(slotIcon[i].get(), PrizeTable::picture(slotPrize[i]));
                                     if (Sprite* s = slotFlash[i].get()) s->perform(actions::vanish(0.5f));
                                 }
                             }),
                             actions::wait(0.5f), actions::call([this] {
                                 for (auto& slot : slotBtn)
                                     if (ui::Button* b = slot.get()) b->setEnabled(true);
                                 // With the mask gone a new draw can be started while the ten
                                 // prizes are still showing; chouJiang() then closes them first.
                                 if (ui::Button* m = touchMask.get()) m->setVisible(false);
                                 backAllowed = true;
                                 state_ = State::ShowingTen;
                             })}));
}

void AwardScene::closeDisplay() {
    // Does nothing unless a display is open, so chouJiang() can call it without a check of its
    // own.
    if (state_ != State::Showing && state_ != State::ShowingTen) return;
    // Read before state_ is overwritten, since the rest of the method depends on which display was
    // open.
    const bool single = state_ == State::Showing;
    state_ = State::Idle;
    if (single) {
        if (ui::Button* b = claimBtn.get()) {
            b->setEnabled(false);
            b->setVisible(false);
        }
    } else {
        // All ten slots close together, whichever of them was touched.
        for (auto& slot : slotBtn)
            if (ui::Button* b = slot.get()) {
                b->setEnabled(false);
                b->setVisible(false);
            }
    }
    if (ui::Button* m = touchMask.get()) m->setVisible(false);
    if (Sprite* hint = claimHint.get()) {
        // The blink repeats endlessly, so it has to be halted and not merely hidden.
        hint->haltActions();
        hint->setVisible(false);
    }
    backAllowed = true;
}

void AwardScene::buttonCallback(ui::Widget* sender, ui::TouchEvent event) {
    if (!sender) return;
    // The sound belongs to the press and the action to the release, so the spin button sounds even
    // when chouJiang() then refuses for lack of spins.
    if (event == ui::TouchEvent::Began) {
        const char* sound = sender == backBtn.get()   ? "sound1/sound/menuBack.ogg"
                            : sender == spinBtn.get() ? "sound1/sound/go.ogg"
                                                      : "sound1/sound/menu.ogg";
        Audio::shared().playSound(sound);
        return;
    }
    if (event != ui::TouchEvent::Ended || leaving_) return;
    if (sender == backBtn.get()) {
        leave();
    } else if (sender == spinBtn.get()) {
        chouJiang(false);
    } else if (sender == tenBtn.get()) {
        chouJiang(true);
    } else if (sender == claimBtn.get() ||
               std::any_of(slotBtn.begin(), slotBtn.end(),
                           [sender](const auto& s) { return s.get() == sender; })) {
        // The prizes were written when drawn: this only closes the display.
        if (state_ != State::Showing && state_ != State::ShowingTen) return;
        closeDisplay();
        if (InfoLayer* box = info.get()) box->setMyVisible(kPrizeReceived);
    }
}

void AwardScene::menuCallback() {
    Audio::shared().playSound("sound1/sound/menu.ogg");
    // A refused claim changes nothing on screen: the item stays and no dialog opens.
    if (!draws_.claimGun()) return;
    if (auto* item = gun8Item.get()) item->setVisible(false);
    if (Sprite* hint = claimHint.get()) hint->haltActions();
    if (InfoLayer* box = info.get()) box->setMyVisible(kPrizeReceived);
}

ScreenId AwardScene::returnScreen() {
    // The arsenal needs both the request and an existing screen; otherwise the level selection is
    // used.
    if (Global::instance()->awardReturnTo == kReturnToArsenal && screens::exists(ScreenId::Arsenal))
        return ScreenId::Arsenal;
    return ScreenId::LevelSelect;
}

void AwardScene::leave() {
    if (leaving_) return;
    setTimeScale(false);
    // Takes the result of the change, so if go() returns false the screen keeps working and a
    // later press can try again.
    leaving_ = screens::go(returnScreen());
}

void AwardScene::onExit() {
    // However the screen goes (its back button, a host's command), the actions run at their own pace again.
    setTimeScale(false);
    Layer::onExit();
}
