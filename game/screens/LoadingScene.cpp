/*
 * Shows a closed curtain with a progress bar, loads one mode's material in small steps and then
 * opens on the next screen. Start-up mode has one texture load in flight at a time, and its
 * callback lets the timer start the next; battle mode takes one step per timer call. Both count
 * their progress through updateAsync and finish in changeScene, which starts the door animation
 * and asks the flow for the title or the battle. The flags started_ and leaving_ keep the work
 * from starting twice and the ending from running twice.
 */
#include "screens/LoadingScene.h"
#include "app/Pictures.h"

#include "app/GameApplication.h"
#include "battle/BattleEntry.h"
#include "kestrel/actions.h"
#include "kestrel/armature_library.h"
#include "kestrel/audio.h"
#include "kestrel/files.h"
#include "kestrel/log.h"
#include "kestrel/texture.h"
#include "kestrel/ui_layout.h"
#include "screens/ScreenFlow.h"

using namespace kestrel;

namespace {
constexpr const char* kShopLayout = "VDRX_UI_allImg/VDRX_UI_allImg.ExportJson";
// Shared by every LoadingScene, so it has to be set before the loading it should affect.
bool steadyLoading = false;

// Without a running flow the request is silently dropped.
void requestNext(ScreenId id) {
    if (ScreenFlow* flow = GameApplication::screenFlow()) flow->request(id);
}
} // namespace

const std::vector<std::string>& LoadingScene::startUpSheets() {
    // Base names: "<name>.png" is the texture, "<name>.plist" its sheet.
    static const std::vector<std::string> sheets = {"support/VDRX_support", "projectiles/VDRX_projectiles",
                                                    "effects/VDRX_effects"};
    return sheets;
}

void LoadingScene::setSteadyLoading(bool on) { steadyLoading = on; }

LoadingScene::LoadingScene(int mode) : mode_(mode) {}

Ptr<LoadingScene> LoadingScene::create(int mode) {
    Ptr<LoadingScene> l(new LoadingScene(mode));
    l->build();
    return l;
}

void LoadingScene::build() {
    setSize({800, 480});
    // ScreenFlow adds the layer without giving a z-order, so the layer sets its own to stay above
    // the screen that follows it.
    setZOrder(kZOrder);
    // Children of the layer, so that the flash's opacity leaves the doors drawn.
    auto black = ColorLayer::create(Color4{0, 0, 0, 255}, 800, 480);
    addChild(black, 0);
    fill = black;
    auto top = pictures::sprite("loading_yd/loading1.png");
    top->setPosition(400, 354);
    addChild(top, 10);
    topDoor = top;
    auto bottom = pictures::sprite("loading_yd/loading2.png");
    bottom->setPosition(400, 122);
    addChild(bottom, 10);
    bottomDoor = bottom;
    auto bar = pictures::sprite("loading_yd/loading3.png");
    // With the pivot on the left edge, the bar's x position is the place of that edge.
    bar->setPivot({0, 0.5f});
    bar->setPosition(kBarStart, 240);
    addChild(bar, 1);
    progressBar = bar;
    // Nothing underneath hears a touch while the curtain is up.
    swallow_ = TouchListener::create();
    swallow_->setSwallowTouches(true);
    swallow_->onTouchBegan = [](Touch*) { return true; };
    // Battle mode makes two steps more than it has files: with 5 files there are 7 steps, numbered
    // 0 to 6, where 0 to 4 load, 5 only moves the bar and 6 changes the screen.
    if (mode_ == kLoadingBattle)
        totalSteps_ = static_cast<int>(battleAnimationFiles().size()) + 2;
    else
        totalSteps_ = static_cast<int>(startUpSheets().size());
    barStep_ = totalSteps_ > 0 ? kBarTravel / static_cast<float>(totalSteps_) : 0;
}

void LoadingScene::onEnter() {
    Layer::onEnter();
    Audio::shared().stopMusic();
    InputDispatcher::shared().addTouchListener(swallow_, this);
}

void LoadingScene::onEntered() {
    Layer::onEntered();
    startWork();
}

// Integer division rounds down, so one step of three gives 33; with no steps at all the work
// counts as complete.
int LoadingScene::percent() const { return totalSteps_ > 0 ? barSteps_ * 100 / totalSteps_ : 100; }

void LoadingScene::startWork() {
    // loadAllNow sets started_ too, so a later onEntered adds no timers for work already done.
    if (started_) return;
    started_ = true;
    // The shop's layout and sheets are read once here so that their pictures are in before any menu
    // needs them; until the shop has them they are left out without a warning.
    if (files::exists(kShopLayout)) ui::LayoutReader::shared().load(kShopLayout);
    for (int i = 0; i < 2; ++i) {
        const std::string base = "VDRX_UI_buy/VDRX_UI" + std::to_string(i);
        if (files::exists(base + ".plist")) FrameSheets::shared().load(base + ".plist", base + ".png");
    }
    if (mode_ == kLoadingBattle) {
        loadBattleSheets();
        addTimer([this](float) { loadAnimation(); }, "updateAnimation");
    } else {
        // The list is worked from its end, index 2 down to 0, so the effects sheet loads first and
        // the support sheet last.
        sheetIndex_ = static_cast<int>(startUpSheets().size()) - 1;
        addTimer([this](float) { updateImage(); }, "updateImage");
    }
}

void LoadingScene::updateImage() {
    // All sheets are counted by now; the timer must go, or each further call would schedule
    // changeScene again.
    if (sheetIndex_ < 0) {
        removeTimer("updateImage");
        addTimerOnce([this](float) { changeScene(); }, 0.1f, "changeScene");
        return;
    }
    if (!readyForNext_) return;
    // Cleared before the load is started, because imageAsyncCallback ignores an answer that finds
    // it still set.
    readyForNext_ = false;
    const int index = sheetIndex_;
    // The load may finish after the curtain is gone; the weak reference then gives null and the
    // answer is dropped.
    Weak<LoadingScene> self(this);
    PictureCache::shared().loadAsync(startUpSheets()[index] + ".png", [self, index](Texture* t) {
        if (LoadingScene* s = self.get()) s->imageAsyncCallback(t, index);
    });
    if (steadyLoading) PictureCache::shared().waitUntilIdle();
}

void LoadingScene::imageAsyncCallback(Texture* texture, int index) {
    // One load is in flight at a time; a stray answer (for a sheet already counted) changes nothing.
    if (index != sheetIndex_ || readyForNext_) return;
    const std::string& base = startUpSheets()[index];
    if (texture)
        FrameSheets::shared().load(base + ".plist", texture);
    else {
        ++skipped_;
        log::warn("loading", "sheet %s skipped: its texture did not load", base.c_str());
    }
    // A failed sheet moves the index and the bar just like a loaded one, so a missing picture
    // cannot stall start-up.
    --sheetIndex_;
    updateAsync();
}

void LoadingScene::loadAnimation() {
    if (leaving_) return;
    updateAsync();
    const auto& files = battleAnimationFiles();
    // k is this call's step number; the step with k == n matches neither branch below and gives
    // the full list one more frame before the change.
    const int k = animIndex_++;
    const int n = static_cast<int>(files.size());
    if (k < n) {
        const std::string num = std::to_string(files[k].sheet);
        const std::string& base = files[k].base;
        ArmatureLibrary::shared().addEntry(base + num + ".png", base + num + ".plist", base + ".ExportJson");
    } else if (k == n + 1) {
        changeScene();
    }
}

void LoadingScene::loadAllNow() {
    if (mode_ != kLoadingBattle) return;
    started_ = true;
    loadBattleSheets();
    // loadAnimation returns at once while leaving_ is set, and animIndex_ would then never advance
    // and the loop never end.
    leaving_ = false;
    // Stops one short of the step that calls changeScene. Steps already made by the timer are not
    // repeated, since animIndex_ carries on from where it was.
    while (animIndex_ < totalSteps_ - 1)
        loadAnimation();
    // The last step would have opened the battle; the caller does that.
    updateAsync();
    animIndex_ = totalSteps_;
    // Turns any later timer call of loadAnimation, and changeScene itself, into a no-op.
    leaving_ = true;
}

void LoadingScene::updateAsync() {
    // Set ahead of the early return, so the next load is allowed even when the bar is already
    // full.
    readyForNext_ = true;
    if (barSteps_ >= totalSteps_) return;
    ++barSteps_;
    if (Sprite* bar = progressBar.get()) {
        // Placed from the step count, so the bar ends exactly at its mark.
        bar->setPositionX(kBarStart + barStep_ * static_cast<float>(barSteps_));
        // For three sheets barStep_ is 880 / 3, about 293.33, so the last step sets -900 + 880 =
        // -20 outright instead of relying on a rounded product.
        if (barSteps_ == totalSteps_) bar->setPositionX(kBarStart + kBarTravel);
    }
}

void LoadingScene::changeScene() {
    if (leaving_) return;
    leaving_ = true;
    removeTimer("updateAnimation");
    runMyAction();
    // The flow acts on this at the frame's end, when opening_ is already true; the loading
    // screen's leave function then keeps the curtain over the new screen instead of removing it.
    requestNext(mode_ == kLoadingBattle ? ScreenId::Battle : ScreenId::Title);
}

void LoadingScene::runMyAction() {
    opening_ = true;
    // The bar and the black fill go at once, since they would hide the new screen between the
    // opening doors.
    if (Sprite* bar = progressBar.get()) bar->removeFromParent();
    if (ColorLayer* black = fill.get()) black->removeFromParent();
    auto white = ColorLayer::create(Color4{255, 255, 255, 255}, 800, 480);
    white->setOpacity(0);
    addChild(white, 5);
    flash = white;
    // The doors open on the screen the flow adds under the curtain at this frame's end.
    white->perform(actions::series({actions::fade(0.15f, 100), actions::call([] {
                                        Audio::shared().playSound("sound1/sound/openDoor.ogg");
                                    }),
                                    actions::fade(0.15f, 0)}));
    Sprite* top = topDoor.get();
    Sprite* bottom = bottomDoor.get();
    if (top)
        top->perform(actions::series(
            {actions::shift(0.2f, {0, 80}), actions::wait(0.5f), actions::shift(0.3f, {0, 220})}));
    if (bottom)
        bottom->perform(actions::series(
            {actions::shift(0.2f, {0, -80}), actions::wait(0.5f), actions::shift(0.3f, {0, -220})}));
    // The doors need 0.2 + 0.5 + 0.3 = 1.0 seconds and the flash 0.3, so both have finished when
    // the layer detaches itself at 1.3.
    perform(actions::series({actions::wait(1.3f), actions::detach()}));
    // The curtain outlives the change of screen, and its listener would otherwise keep taking the
    // new screen's touches until it detaches.
    swallow_->setEnabled(false);
}
