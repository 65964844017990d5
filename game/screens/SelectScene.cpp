/*
 * Builds the stage map over a snapshot of the saved progress and keeps one set of six stage
 * buttons in step with the chapter page on show. Turning a page runs pageViewEvent, which flips
 * the buttons and refills their locks and stars partway through the flip, so the same buttons
 * serve each chapter. The chosen chapter and stage reach the next screen through Settings rather
 * than as arguments. Once a change of screen has been accepted, leaving_ makes the touch and key
 * handlers ignore further exits.
 */
#include "screens/SelectScene.h"
#include "app/Pictures.h"

#include "app/Format.h"
#include "app/Global.h"
#include "app/SaveKeys.h"
#include "dialogs/DialogKit.h"
#include "dialogs/InfoLayer.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "kestrel/particles.h"
#include "kestrel/settings.h"
#include "screens/MyPageView.h"
#include "screens/ScreenKit.h"

using namespace kestrel;

namespace {
constexpr Vec2 kInButton{54.5f, 52.5f};
// Offsets from kInButton, left to right: the first star lands at (54.5 - 27, 52.5 - 41) = (27.5,
// 11.5).
constexpr Vec2 kStarOffsets[3] = {{-27, -41}, {0, -42}, {27, -41}};

struct StagePictures {
    const char* button;
    const char* halo;
    const char* lock;
};
// Stages 3 and 6 have picture sets of their own; 1, 2, 4 and 5 share the last one.
StagePictures picturesOf(int stage) {
    if (stage == 3) return {"select/selectUI_4.png", "select/selectUI_5.png", "select/selectUI_6.png"};
    if (stage == 6) return {"select/selectUI_7.png", "select/selectUI_8.png", "select/selectUI_9.png"};
    return {"select/selectUI_10.png", "select/selectUI_11.png", "select/selectUI_14.png"};
}
// The dots are 50 points apart, so chapter 3 gives x = 75 + 50 x 2 = 175. Pass a wrapped chapter:
// raw page 0 or 5 would fall outside the row, at 25 or 275.
Vec2 dotPlace(int chapter) { return {75.0f + 50.0f * static_cast<float>(chapter - 1), 19}; }
Ptr<Sprite> sprite(const std::string& picture, Node* parent, Vec2 at, int z = 0) {
    auto s = pictures::sprite(picture);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}
} // namespace

// The frontier is read once, here, and nothing in the scene reloads it; progress saved later shows
// only in a newly made scene. Star counts are read from Settings at each refill.
SelectScene::SelectScene() : map_(StageMap::fromSave()) {}

Ptr<SelectScene> SelectScene::create() {
    Ptr<SelectScene> s(new SelectScene());
    s->build();
    return s;
}

void SelectScene::build() {
    Global* g = Global::instance();
    g->selectScene = this;
    g->inBattle = false;
    screens::startMenuMusicIfPending();
    keys_ = KeyListener::create();
    keys_->onKeyReleased = [this](Key k) {
        if (k == Key::Back) leaveFor(ScreenId::Title);
    };
    InputDispatcher::shared().addKeyListener(keys_, this);
    // Must be settled before wireLayout, which adds the badges only when none of the three guiding
    // flags is set.
    badgesOn = !g->guiding1 && !g->guiding2 && !g->guiding3;

    // The order matters: buildPages hangs the page view under layoutRoot_, wireLayout looks its
    // controls up in the loaded layout, and setText needs both the page view, for the chapter, and
    // the finished buttons.
    layoutRoot_ = dialog::loadLayout(*this, kLayout);
    buildPages();
    buildStageButtons();
    wireLayout();
    setText();

    Ptr<InfoLayer> box = InfoLayer::create();
    addChild(box, InfoLayer::kZOrder);
    info = box;
}

void SelectScene::buildPages() {
    Ptr<MyPageView> view = MyPageView::create();
    view->setPosition(50, 96);
    view->setEventHandler([this](ui::PageView*, ui::PageViewEvent e) {
        if (e == ui::PageViewEvent::PageTurned) pageViewEvent();
    });
    // Six pages show four chapters: wrapChapter gives 4, 1, 2, 3, 4, 1 for pages 0 to 5, so each
    // end repeats the chapter that comes next in that direction. Pages 1 to 4 equal their chapter
    // numbers, which is why lastPass can serve as a page index.
    for (int page = 0; page < 6; ++page) {
        Ptr<ui::Widget> p = ui::Widget::create();
        p->setSize({MyPageView::kWidth - 1, MyPageView::kHeight});
        const int chapter = StageMap::wrapChapter(page);
        sprite(fmt("select/selectUI_map%d.png", chapter), p.get(), {235.5f, 169});
        view->insertPage(p, page);
    }
    // Inside the layout, under its arrows and page dots.
    if (ui::Widget* root = layoutRoot_.get())
        root->addChild(view, 1);
    else
        addChild(view, 1);
    pageView = view;
    // Shown at once on the saved chapter; entering scrolls to it so the page turn lays it out.
    view->jumpToPage(map_.lastPass());
}

void SelectScene::buildStageButtons() {
    for (int i = 0; i < 6; ++i) {
        const int stage = i + 1;
        const StagePictures pics = picturesOf(stage);
        Ptr<ui::Button> b = ui::Button::create(pics.button);
        b->setSize({109, 105});
        // passButtonCallback reads the stage back from this tag, so it has to stay 1..6.
        b->setTag(stage);
        b->setName(fmt("stage%d", stage));
        // Two columns of three, filled column by column: stage 5 has i = 4, so column 1 and row 1
        // put it at (731, 258).
        b->setPosition(618.0f + 113.0f * static_cast<float>(i / 3),
                       365.0f - 107.0f * static_cast<float>(i % 3));
        passHalo[i] = sprite(pics.halo, b.get(), kInButton, 1);
        passLock[i] = sprite(pics.lock, b.get(), kInButton, 3);
        passNum[i] = sprite(fmt("select/selectUI_PassNum%d.png", stage), b.get(), kInButton, 3);
        for (int k = 0; k < 3; ++k) {
            Vec2 at{kInButton.x + kStarOffsets[k].x, kInButton.y + kStarOffsets[k].y};
            // Each full star lies one level above its empty one. Both start hidden, and
            // onPageViewScorl finds them again by tag.
            auto empty = sprite("select/level0_17.png", b.get(), at, 10);
            empty->setTag(k + 1);
            empty->setVisible(false);
            auto full = sprite("select/level0_16.png", b.get(), at, 11);
            full->setTag(kFullStarTag + k);
            full->setVisible(false);
        }
        b->setTouchHandler([this](ui::Widget* s, ui::TouchEvent e) { passButtonCallback(s, e); });
        addChild(b, 2);
        passBtn[i] = b;
    }
    // nextLittle is clamped to 1..6, so the index is in range. The effect and the marker are
    // attached to this one button for good; setText hides them while another chapter is showing.
    ui::Button* frontier = passBtn[map_.nextLittle() - 1].get();
    const int next = map_.nextLittle();
    const char* effect = next == 3   ? "select/startBtnTX2_1.png"
                         : next == 6 ? "select/startBtnTX1_1.png"
                                     : "select/startBtnTX3_1.png";
    frontierEffect = sprite(effect, frontier, kInButton, 2);
    sprite("select/startBtnTX.png", frontierEffect.get(),
           {frontierEffect->size().width / 2, frontierEffect->size().height / 2});
    frontierMarker = sprite("select/selectUI_gun1.png", frontier, {57.5f, 10.5f}, 4);
}

void SelectScene::wireLayout() {
    leftBtn = dialog::find<ui::Button>(*this, "leftBtn");
    rightBtn = dialog::find<ui::Button>(*this, "rightBtn");
    backBtn = dialog::find<ui::Button>(*this, "backBtn");
    gunSceneBtn = dialog::find<ui::Button>(*this, "gunSceneBtn");
    awardItem = dialog::find<ui::Button>(*this, "awardItem");
    awardShortcut = dialog::find<ui::Button>(*this, "awardShortcut");
    // The prize gun on the shortcut fires from its muzzle, at the picture's left end.
    if (ui::Button* shortcut = awardShortcut.get())
        if (Ptr<ParticleSystem> fire = ParticleSystem::create("gunFire.plist")) {
            fire->setName("awardShortcutFire");
            fire->setPosition({25, 48});
            shortcut->addChild(fire, 3);
        }
    for (ui::Button* b :
         {leftBtn.get(), rightBtn.get(), backBtn.get(), gunSceneBtn.get(), awardShortcut.get()})
        dialog::wire(b, [this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
    dialog::wire(awardItem.get(), [this](ui::Widget*, ui::TouchEvent e) {
        if (e == ui::TouchEvent::Ended) menuCallback();
    });
    // The arrows sway outwards.
    for (auto [b, d] : {std::pair{leftBtn.get(), -3.0f}, std::pair{rightBtn.get(), 3.0f}}) {
        if (!b) continue;
        // The targets are absolute and worked out once from the layout position, so the endless
        // loop cannot drift. With p.x = 100 the right arrow glides to 103, is put back at 100,
        // glides to 97 and starts over from there.
        const Vec2 p = b->getPosition();
        b->perform(actions::forever(actions::series({actions::glide(0.5f, {p.x + d, p.y}), actions::place(p),
                                                     actions::glide(0.5f, {p.x - d, p.y})})));
    }
    if (auto* money = dialog::find<ui::DigitLabel>(*this, "money"))
        money->setString(std::to_string(Settings::shared().getInt(save::kMoney)));
    if (auto* t = dialog::find<ui::Image>(*this, "chapterTitle"))
        t->setPicture(fmt("select/selectUI_zhang%d.png", map_.lastPass()));
    Global* g = Global::instance();
    if (badgesOn) {
        if (ui::Button* gun = gunSceneBtn.get()) {
            auto badge =
                sprite("tanhao.png", gun, {gun->size().width / 2 - 113, gun->size().height / 2 + 31}, 99999);
            g->runRotationAction(badge, 0.2f, 0.5f, 15);
        }
        if (ui::Button* award = awardItem.get()) {
            auto badge = sprite("tanhao.png", award,
                                {award->size().width / 2 - 36, award->size().height / 2 + 26}, 99999);
            g->runRotationAction(badge, 0.2f, 0.5f, 15);
            Settings& st = Settings::shared();
            badge->setVisible(st.getInt(save::kAwardNum) != 0 ||
                              (st.getInt(save::kShaluzhi) >= 100 && !st.getBool(fmt(save::kGunCanUse, 8))));
            awardTanhao = badge;
            // Covers an award that arrives while the scene is up. The timer only ever turns the
            // badge on, so one shown for the kShaluzhi condition above is not hidden when
            // kAwardNum is 0.
            addTimer(
                [this](float) {
                    if (Sprite* t = awardTanhao.get(); t && Settings::shared().getInt(save::kAwardNum) >= 1)
                        t->setVisible(true);
                },
                "awardBadge");
        }
    }
}

void SelectScene::onEntered() {
    Layer::onEntered();
    if (MyPageView* view = pageView.get()) view->scrollToPage(map_.lastPass());
}

// The page on show decides, and the saved chapter stands in only when there is no page view.
// Wrapping makes the end pages read as real chapters, so page 5 is chapter 1.
int SelectScene::chapter() const {
    const MyPageView* view = pageView.get();
    return StageMap::wrapChapter(view ? view->currentPage() : map_.lastPass());
}

void SelectScene::pageViewEvent() { setTextVisible(); }

// The title, the page dot and the shortcut change at once, while locks and stars wait for the
// setText call inside the flip.
void SelectScene::setTextVisible() {
    if (MyPageView* view = pageView.get()) view->setP();
    for (int i = 0; i < 6; ++i) {
        ui::Button* b = passBtn[i].get();
        if (!b) continue;
        // A page turned during a flip would find the button partway round, so it is stopped and
        // reset first. This also drops the old flip's waiting setText; the new flip brings its
        // own, which reads the chapter at the time it runs.
        b->haltActions();
        b->setScaleX(1);
        // steps holds bare pointers, so the Ptr locals below must stay in scope until series has
        // taken them.
        std::vector<Action*> steps;
        Ptr<Action> first = actions::orbitTurn(0.5f, 0, 105, 1);
        Ptr<Action> lay = actions::call([this] { setText(); });
        Ptr<Action> second = actions::orbitTurn(0.35f, 105, 75, -1);
        steps.push_back(first.get());
        // One setText call refills all six buttons, so only the first carries it, between the two
        // halves of its flip.
        if (i == 0) steps.push_back(lay.get());
        steps.push_back(second.get());
        b->perform(actions::series(steps));
    }
    const int c = chapter();
    if (ui::Button* s = awardShortcut.get()) s->setVisible(c == 4);
    if (auto* t = dialog::find<ui::Image>(*this, "chapterTitle"))
        t->setPicture(fmt("select/selectUI_zhang%d.png", c));
    if (auto* dot = dialog::find<ui::Image>(*this, "pageDot")) {
        dot->setPosition(dotPlace(c));
        dot->setPicture(fmt("select/select_passNum2_%d.png", c));
    }
}

void SelectScene::setText() {
    const int c = chapter();
    const bool frontierHere = c == map_.nextPass();
    if (Sprite* m = frontierMarker.get()) m->setVisible(frontierHere);
    if (Sprite* e = frontierEffect.get()) e->setVisible(frontierHere);
    // Only the frontier stage's halo ever spins. Halting it first keeps repeated calls from piling
    // up spins, and the reset leaves it upright in the other chapters.
    if (Sprite* halo = passHalo[map_.nextLittle() - 1].get()) {
        halo->haltActions();
        halo->setRotation(0);
        if (frontierHere) halo->perform(actions::forever(actions::spin(3.0f, 360)));
    }
    for (int i = 0; i < 6; ++i) {
        const bool open = map_.canPlay(c, i + 1);
        if (Sprite* n = passNum[i].get()) n->setVisible(open);
        if (Sprite* l = passLock[i].get()) l->setVisible(!open);
    }
    onPageViewScorl();
}

void SelectScene::onPageViewScorl() {
    const int c = chapter();
    for (int i = 0; i < 6; ++i) {
        ui::Button* b = passBtn[i].get();
        if (!b) continue;
        // With 2 stars on a won stage all three empty stars show and the full ones for k = 0 and 1
        // cover the first two. A stage not yet won shows neither kind.
        const bool won = map_.state(c, i + 1) == StageMap::State::Won;
        const int n = won ? StageMap::stars(c, i + 1) : 0;
        for (int k = 0; k < 3; ++k) {
            if (Node* empty = b->childTagged(k + 1)) empty->setVisible(won);
            if (Node* full = b->childTagged(kFullStarTag + k)) full->setVisible(won && k < n);
        }
    }
}

void SelectScene::passButtonCallback(ui::Widget* sender, ui::TouchEvent event) {
    if (event == ui::TouchEvent::Began) Audio::shared().playSound("sound1/sound/menu.ogg");
    if (event != ui::TouchEvent::Ended || leaving_ || !sender) return;
    const int stage = sender->getTag();
    const int c = chapter();
    // Asks the map about the current page instead of trusting the lock picture, which is refilled
    // only partway through a flip.
    if (stage < 1 || stage > 6 || !map_.canPlay(c, stage)) return;
    Settings& st = Settings::shared();
    // Written before startGame, which reads the stage and chapter back from here. kLastPassIndex
    // is also the chapter the map opens on when it is next built.
    st.setInt(save::kLittlePassIndex, stage);
    st.setInt(save::kPassIndex, c);
    st.setInt(save::kLastPassIndex, c);
    startGame();
}

void SelectScene::startGame() {
    Settings& st = Settings::shared();
    const int stage = st.getInt(save::kLittlePassIndex);
    const int c = st.getInt(save::kLastPassIndex);
    st.setBool(save::kIsGuiding3, false);
    Global::instance()->guiding3 = false;
    // The first stage of all goes by way of the story screen, which asks for the battle itself
    // when it ends. leaving_ takes go's answer, so a refused request leaves the map usable.
    if (c == 1 && stage == 1)
        leaving_ = screens::go(ScreenId::Start);
    else
        leaving_ = screens::go(ScreenId::Loading, ScreenArgs{kLoadingBattle});
}

// If the screen is not there yet, the info dialog says so and leaving_ stays false, letting the
// player choose something else.
void SelectScene::leaveFor(ScreenId screen) {
    if (leaving_) return;
    leaving_ = screens::goOrSayLater(screen, info.get());
}

void SelectScene::buttonCallback(ui::Widget* sender, ui::TouchEvent event) {
    ui::Button* shortcut = awardShortcut.get();
    if (event == ui::TouchEvent::Began) {
        if (sender == shortcut) shortcut->setScale(0.8f);
        Audio::shared().playSound(sender == backBtn.get() ? "sound1/sound/menuBack.ogg"
                                                          : "sound1/sound/menu.ogg");
        return;
    }
    // The shortcut rests at 0.7, not 1, and grows to 0.8 while pressed. A cancelled touch restores
    // it here, a finished one below.
    if (event == ui::TouchEvent::Cancelled && sender == shortcut) shortcut->setScale(0.7f);
    if (event != ui::TouchEvent::Ended || leaving_) return;
    MyPageView* view = pageView.get();
    if (sender == shortcut) {
        shortcut->setScale(0.7f);
        menuCallback();
    } else if (sender == leftBtn.get()) {
        // Taps during a scroll are dropped, so each accepted tap moves one page from a settled
        // one. Going left from page 1 asks for page 0, the copy of chapter 4.
        if (view && !view->isScrolling()) view->scrollToPage(view->currentPage() - 1);
    } else if (sender == rightBtn.get()) {
        if (view && !view->isScrolling()) view->scrollToPage(view->currentPage() + 1);
    } else if (sender == backBtn.get()) {
        leaveFor(ScreenId::Title);
    } else if (sender == gunSceneBtn.get()) {
        // A battle started from the arsenal is the frontier stage; the chapter keys go together.
        Settings& st = Settings::shared();
        // These replace the saved chapter whatever page is showing, so a map built from them opens
        // on the frontier chapter.
        st.setInt(save::kLastPassIndex, map_.nextPass());
        st.setInt(save::kPassIndex, map_.nextPass());
        st.setInt(save::kLittlePassIndex, map_.nextLittle());
        leaveFor(ScreenId::Arsenal);
    }
}

// Reached from both awardItem and the shortcut. It tests leaving_ itself because awardItem's
// handler does not, and so no sound plays once the scene is on its way out.
void SelectScene::menuCallback() {
    if (leaving_) return;
    Audio::shared().playSound("sound1/sound/menu.ogg");
    Global::instance()->awardReturnTo = 1;
    leaveFor(ScreenId::PrizeWheel);
}

void SelectScene::setAllBTNEnable(bool on) {
    for (ui::Button* b : {leftBtn.get(), rightBtn.get(), gunSceneBtn.get(), backBtn.get(), awardItem.get()})
        if (b) b->setTouchEnabled(on);
    if (MyPageView* view = pageView.get()) view->setTouchEnabled(on);
    for (auto& b : passBtn)
        if (b) b->setTouchEnabled(on);
}

// Turns on the stage buttons alone: after setAllBTNEnable(false) the arrows, the pages and the
// other controls stay off. Locked stages are enabled too, since passButtonCallback is what turns
// them away.
void SelectScene::setButtonEnableTrue() {
    for (auto& b : passBtn)
        if (b) b->setTouchEnabled(true);
}
