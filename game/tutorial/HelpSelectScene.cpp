/*
 * Puts a guide over the level select while a first-run step is pending. The overlays are built
 * hidden when the scene is created; on entry the controls are locked, and after a short delay the
 * pending step's overlay is shown and its one button unlocked. The step is read from Global's
 * flags and the save, on entry and again after the delay, so a step finished in between ends with
 * the controls unlocked.
 */
#include "tutorial/HelpSelectScene.h"

#include "app/Global.h"
#include "app/SaveKeys.h"
#include "kestrel/settings.h"
#include "tutorial/Spotlight.h"

using namespace kestrel;

namespace {
spotlight::Layout layoutOf(HelpSelectScene::Guide g) {
    using S = spotlight::Layout;
    const char* name = HelpSelectScene::guideName(g);
    switch (g) {
    case HelpSelectScene::guideStage1:
        return S{
            name, {556, 300, 124, 130}, {"help/help_24.png", {497, 340}}, {"help/help_18.png", {72.5f, 20}}};
    case HelpSelectScene::guideArsenal:
        return S{name, {540, 0, 260, 80}, {"help/help_23.png", {601, 102}}, {"help/help_8.png", {72.5f, 40}}};
    case HelpSelectScene::guideStage2:
        return S{
            name, {558, 198, 117, 112}, {"help/help_23.png", {543, 331}}, {"help/help_18.png", {72.5f, 40}}};
    default:
        return S{name, {}, {}, {}};
    }
}
} // namespace

// Indexed by Guide, so the order must follow the enum; kGuideCount gives an empty string.
const char* HelpSelectScene::guideName(Guide g) {
    static const char* const names[kGuideCount] = {"guideStage1", "guideArsenal", "guideStage2"};
    return g >= 0 && g < kGuideCount ? names[g] : "";
}

HelpSelectScene::Guide HelpSelectScene::pendingGuide() {
    const Global* g = Global::instance();
    if (g->guiding2) return guideArsenal;
    if (g->guiding1) return guideStage1;
    if (Settings::shared().getBool(save::kIsGuiding3)) return guideStage2;
    return kGuideCount;
}

Ptr<HelpSelectScene> HelpSelectScene::create() {
    Ptr<HelpSelectScene> s(new HelpSelectScene());
    s->build();
    s->addGuides();
    return s;
}

void HelpSelectScene::addGuides() {
    for (int i = 0; i < kGuideCount; ++i) {
        Ptr<Node> overlay = spotlight::build(layoutOf(static_cast<Guide>(i)));
        addChild(overlay, kGuideZ);
        guides[i] = overlay;
    }
}

void HelpSelectScene::onEntered() {
    SelectScene::onEntered();
    // Nothing to guide: the ordinary level select, every control live.
    if (!anyPending()) return;
    // The lock covers the delay, so these controls cannot be pressed before the overlay appears.
    lockAll(true);
    addTimerOnce([this](float) { showPending(); }, kGuideDelay, "guidePending");
}

void HelpSelectScene::lockAll(bool locked) {
    setAllBTNEnable(!locked);
    // The prize-wheel shortcut (chapter 4's page) is not among the level select's own locks.
    if (ui::Button* b = awardShortcut.get()) b->setTouchEnabled(!locked);
}

void HelpSelectScene::showPending() {
    const Guide g = pendingGuide();
    if (g == kGuideCount) {
        // The step was done elsewhere in the meantime: nothing is left to guide.
        lockAll(false);
        return;
    }
    if (Node* n = guides[g].get()) n->setVisible(true);
    // passBtn counts from 0, so stage 1 is entry 0 and stage 2 is entry 1. The other controls stay
    // as lockAll left them.
    ui::Button* lit = g == guideArsenal ? gunSceneBtn.get() : passBtn[g == guideStage1 ? 0 : 1].get();
    if (lit) lit->setTouchEnabled(true);
}

HelpSelectScene::Guide HelpSelectScene::shownGuide() const {
    for (int i = 0; i < kGuideCount; ++i)
        if (const Node* n = guides[i].get(); n && n->isVisible()) return static_cast<Guide>(i);
    return kGuideCount;
}
