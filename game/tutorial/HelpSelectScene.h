#pragma once
// HelpSelectScene: the level select with a guide on top, used while a first-run step is pending. It
// spotlights the one control the player is to press (the arsenal after the guided battle, stage 1 on
// the first run, stage 2 after the arsenal's guide) and locks the rest. With no step pending it is
// the ordinary level select.
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "screens/SelectScene.h"

#include <array>
#include <string>

class HelpSelectScene : public SelectScene {
public:
    enum Guide { guideStage1, guideArsenal, guideStage2, kGuideCount };
    static constexpr int kGuideZ = 99999;
    static constexpr float kGuideDelay = 1.0f;

    static kestrel::Ptr<HelpSelectScene> create();
    std::string className() const override { return "HelpSelectScene"; }
    static const char* guideName(Guide g);

    // The step to guide, in order of precedence: the arsenal (guiding2), stage 1 (guiding1), stage 2
    // (the saved "isGuiding3"); kGuideCount when none is pending.
    static Guide pendingGuide();
    static bool anyPending() { return pendingGuide() != kGuideCount; }

    // The level select's entry; then, while a step is pending, every control locked and 1 s later the
    // pending step's control lit and unlocked.
    void onEntered() override;

    // The overlay shown, kGuideCount when none.
    Guide shownGuide() const;
    kestrel::Node* guide(Guide g) const { return guides[g].get(); }

    std::array<kestrel::Weak<kestrel::Node>, kGuideCount> guides;

private:
    HelpSelectScene() = default;
    void addGuides();
    void lockAll(bool locked);
    void showPending();
};
