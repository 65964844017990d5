// The guided battle's set-up: the consumables it needs, its overlays, the taps through the first three
// and the locked keys while a step is under way.
#include "tutorial/HelpMainScene.h"

#include "app/Global.h"
#include "app/Pictures.h"
#include "app/SaveKeys.h"
#include "enemies/Enemy_HumanArmature.h"
#include "kestrel/actions.h"
#include "kestrel/settings.h"
#include "player/vehicle/MainCar.h"
#include "tutorial/Spotlight.h"

using namespace kestrel;

namespace {
// The finish overlay gets a higher order than the other dimmed ones in the same HUD layer; the
// aiming hint's order counts among the battle's own children instead.
constexpr int kOverlayZ = 10003;
constexpr int kFinishZ = 10102;
constexpr int kAimHintZ = 1000;

// The dimmed overlays, by Guide (guideAim is the undimmed hint, built apart).
spotlight::Layout layoutOf(HelpMainScene::Guide g) {
    using S = spotlight::Layout;
    const char* name = HelpMainScene::guideName(g);
    switch (g) {
    case HelpMainScene::guideHealthBar:
        return S{
            name, {0, 426, 390, 54}, {"help/help_21.png", {224, 398}}, {"help/help_1.png", {156, 41}}, true};
    case HelpMainScene::guideAmmo:
        return S{name,
                 {477, 400, 323, 80},
                 {"help/help_35.png", {549, 383}},
                 {"help/help_36.png", {161.5f, 21.5f}}};
    // An empty caption picture makes spotlight::build hang only the pointer here.
    case HelpMainScene::guideVehicle:
        return S{name, {485, 157, 315, 118}, {"help/help_44.png", {641, 139}}, {}};
    case HelpMainScene::guideFire:
        return S{
            name, {650, 0, 150, 139}, {"help/help_23.png", {607, 135}}, {"help/help_5.png", {72.5f, 41}}};
    case HelpMainScene::guideReload:
        return S{name, {590, 0, 64, 66}, {"help/help_23.png", {543, 89}}, {"help/help_17.png", {72.5f, 41}}};
    case HelpMainScene::guideBomb:
        return S{
            name, {728, 137, 72, 67}, {"help/help_20.png", {603, 214}}, {"help/help_7.png", {164.5f, 41}}};
    case HelpMainScene::guideHealthPack:
        return S{
            name, {620, 105, 68, 69}, {"help/help_33.png", {561, 185}}, {"help/help_34.png", {95.5f, 41.5f}}};
    case HelpMainScene::guideFinish:
        return S{
            name, {340, 64, 154, 58}, {"help/help_23.png", {285, 140}}, {"help/help_45.png", {72.5f, 41}}};
    // Left for guideAim and kGuideCount: the empty window would darken the whole screen.
    // addGuideNode skips guideAim, so it does not ask for this one.
    default:
        return S{name, {}, {}, {}};
    }
}

Ptr<Sprite> addPicture(Node* parent, const std::string& name, Vec2 at, int z = 0) {
    Ptr<Sprite> s = pictures::sprite(name);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}
} // namespace

// The names are indexed by Guide, so their order must follow the enum. kGuideCount or a value out
// of range gives an empty string, not null.
const char* HelpMainScene::guideName(Guide g) {
    static const char* const names[kGuideCount] = {"guideHealthBar", "guideAmmo",       "guideVehicle",
                                                   "guideAim",       "guideFire",       "guideReload",
                                                   "guideBomb",      "guideHealthPack", "guideFinish"};
    return g >= 0 && g < kGuideCount ? names[g] : "";
}

Ptr<HelpMainScene> HelpMainScene::create() {
    Ptr<HelpMainScene> scene(new HelpMainScene());
    return scene->init() ? scene : nullptr;
}

HelpMainScene::HelpMainScene() {
    // The bomb and health-pack steps need one of each.
    Settings& st = Settings::shared();
    for (const char* key : {save::kBoomNum, save::kBloodNum})
        if (st.getInt(key) <= 0) st.setInt(key, 1);
    // Read after the top-up, so both are at least 1. update7 and update9 wait for the saved count
    // to fall below these: with no bombs saved, 1 is stored and the bomb step ends at 0.
    bombsAtStart = st.getInt(save::kBoomNum);
    packsAtStart = st.getInt(save::kBloodNum);
    st.setInt(save::kNowBlood, kTutorialHealth);
}

// initUILayer must have run first: without a HUD the dimmed overlays are skipped, their slots stay
// empty and show() does nothing for them. The aiming hint is still added.
void HelpMainScene::addGuideNode() {
    Node* hud = uiLayer.get();
    for (int i = 0; i < kGuideCount; ++i) {
        const Guide g = static_cast<Guide>(i);
        if (g == guideAim) continue;
        if (!hud) break;
        Ptr<Node> overlay = spotlight::build(layoutOf(g));
        hud->addChild(overlay, g == guideFinish ? kFinishZ : kOverlayZ);
        // The slot is a weak reference; the HUD layer holds the overlay as its child.
        guides[g] = overlay;
    }

    // Aiming is shown, not dimmed: a bubble and a hand that drags to the left.
    Ptr<Node> aim = Node::create();
    aim->setName(guideName(guideAim));
    aim->setVisible(false);
    Ptr<Sprite> bubble = addPicture(aim.get(), "help/help_21.png", {150, 300});
    addPicture(bubble.get(), "help/help_4.png", {156, 41});
    Ptr<Sprite> track = addPicture(aim.get(), "help/help_37.png", {330, 240});
    Ptr<Sprite> hand = addPicture(track.get(), "help/help_38.png", {125, -33});
    hand->setScale(0.8f, 0.6f);
    // One pass glides from x 125 to -10 in 1 s, rests 0.3 s and jumps back to the start, so each
    // pass begins from the same place.
    hand->perform(actions::forever(actions::series(
        {actions::glide(1.0f, {-10, -33}), actions::wait(0.3f), actions::place({125, -33})})));
    addChild(aim, kAimHintZ);
    guides[guideAim] = aim;
}

// guideStep stays -1 until the timer fires, so during the wait taps do nothing and guiding() is
// false.
void HelpMainScene::onEntered() {
    MainScene::onEntered();
    setAllBTNEnable(false);
    enemiesLeft = kTutorialEnemies;
    if (auto* l = battleHud.enemiesLeftAtlas.get()) l->setString(std::to_string(enemiesLeft));
    addTimerOnce(
        [this](float) {
            guideStep = 0;
            show(guideHealthBar, true);
        },
        kGuideDelay, "guideStart");
}

void HelpMainScene::show(Guide g, bool on) {
    if (Node* n = guides[g].get()) n->setVisible(on);
}

HelpMainScene::Guide HelpMainScene::shownGuide() const {
    for (int i = 0; i < kGuideCount; ++i)
        if (const Node* n = guides[i].get(); n && n->isVisible()) return static_cast<Guide>(i);
    return kGuideCount;
}

// The steps set watcher_ to the next number before a delay begins, so the pause counts as guiding
// too. After the last step it is 11, which does not.
bool HelpMainScene::guiding() const { return guideStep >= 0 || (watcher_ >= 1 && watcher_ <= kLastWatcher); }

// Each tap closes one overlay and opens the next. The third sets guideStep back to -1, so later
// taps change nothing here, and sends in the first enemy, which starts watcher 1. MainScene's own
// handler is not called.
bool HelpMainScene::onTouchBegan(Touch*) {
    switch (guideStep) {
    case 0:
        guideStep = 1;
        show(guideHealthBar, false);
        show(guideAmmo, true);
        break;
    case 1:
        guideStep = 2;
        show(guideAmmo, false);
        show(guideVehicle, true);
        if (MainCar* car = mainCar.get()) car->setSay();
        break;
    case 2:
        guideStep = -1;
        show(guideVehicle, false);
        if (MainCar* car = mainCar.get()) {
            if (Sprite* bubble = car->sayBubble.get()) bubble->removeFromParent();
            car->sayBubble.reset();
        }
        addMyEnemy(1);
        break;
    default:
        break;
    }
    return true;
}

// aimEnabled is false until the first enemy has entered, and again during the bomb step; drags
// made then are dropped.
void HelpMainScene::onTouchMoved(Touch* touch) {
    if (aimEnabled) MainScene::onTouchMoved(touch);
}

void HelpMainScene::onKeyReleased(Key key) {
    if (guiding()) return;
    MainScene::onKeyReleased(key);
}
