#pragma once
// SelectScene: the stage map. Endless pages of the four chapters with six stage buttons beside them
// (won with their stars, the next to win, locked); from here a battle starts, and the arsenal, the
// prize wheel and the title screen are reached.
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_scroll.h"
#include "kestrel/ui_widgets.h"
#include "screens/ScreenId.h"
#include "screens/StageMap.h"

#include <array>

class InfoLayer;
class MyPageView;

class SelectScene : public kestrel::Layer {
public:
    static constexpr const char* kLayout = "ui/SelectScene.ExportJson";
    static constexpr int kFullStarTag = 10; // full stars 10..12, empty ones 1..3

    static kestrel::Ptr<SelectScene> create();
    std::string className() const override { return "SelectScene"; }
    void onEntered() override;

    void passButtonCallback(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);
    void buttonCallback(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);
    void menuCallback();
    void pageViewEvent();
    void setTextVisible();
    void setText();
    void onPageViewScorl();
    void startGame();
    void setAllBTNEnable(bool on);
    void setButtonEnableTrue();

    // The chapter on screen, 1..4.
    int chapter() const;
    const StageMap& map() const { return map_; }
    bool isLeaving() const { return leaving_; }

    kestrel::Weak<MyPageView> pageView;
    std::array<kestrel::Weak<kestrel::ui::Button>, 6> passBtn;
    std::array<kestrel::Weak<kestrel::Sprite>, 6> passHalo, passLock, passNum;
    kestrel::Weak<kestrel::Sprite> frontierMarker, frontierEffect, pageDot, chapterTitle, awardTanhao;
    kestrel::Weak<kestrel::ui::Button> leftBtn, rightBtn, backBtn, gunSceneBtn, awardItem, awardShortcut;
    kestrel::Weak<InfoLayer> info;
    bool badgesOn = false;

protected:
    SelectScene();
    void build();

private:
    void buildPages();
    void buildStageButtons();
    void wireLayout();
    void leaveFor(ScreenId screen);

    StageMap map_;
    kestrel::Weak<kestrel::ui::Widget> layoutRoot_;
    bool leaving_ = false;
    kestrel::Ptr<kestrel::KeyListener> keys_;
};
