#pragma once
// AwardScene: the prize-wheel screen. Spins are spent one at a time (the pointer travels over the eight
// sectors and stops on the prize) or ten at a time (ten prizes at once); every spin feeds the points
// meter, whose gun can be claimed at 100. Prizes are written the moment they are drawn; the prize
// display only has to be closed.
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/particles.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_menu.h"
#include "kestrel/ui_widgets.h"
#include "rewards/PrizeDraw.h"
#include "rewards/WheelPointer.h"
#include "screens/ScreenId.h"

#include <array>
#include <optional>

class InfoLayer;

class AwardScene : public kestrel::Layer {
public:
    // Idle: a draw may start. Spinning: the pointer runs. Revealing: the ten prizes come in. Showing:
    // the single prize waits in the middle. ShowingTen: the ten prizes wait in their slots.
    enum class State { Idle, Spinning, Revealing, Showing, ShowingTen };
    static constexpr float kSpinTimeScale = 3;
    static constexpr int kReturnToArsenal = 2;

    static kestrel::Ptr<AwardScene> create();
    std::string className() const override { return "AwardScene"; }
    void update(float dt) override;
    void onExit() override;

    void buttonCallback(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);
    void menuCallback();
    // Starts a draw of one or ten spins; false (nothing changed) without the spins or while one runs.
    bool chouJiang(bool ten);
    void setLQJL();
    // The screen the back button leads to.
    static ScreenId returnScreen();

    State state() const { return state_; }
    const WheelPointer& wheel() const { return wheel_; }
    int prize = 1;
    std::array<int, PrizeDraw::kTen> slotPrize{};
    bool backAllowed = true;
    int spinsLeft = 0, points = 0;
    bool isLeaving() const { return leaving_; }

    kestrel::Weak<kestrel::Sprite> pointer, glow, spinLabel, spinLabelCopy, spinTanhao, claimIcon,
        centerFlash, claimHint, pointsTip;
    kestrel::Weak<kestrel::ui::Button> spinBtn, tenBtn, backBtn, touchMask, claimBtn;
    std::array<kestrel::Weak<kestrel::ui::Button>, PrizeDraw::kTen> slotBtn;
    std::array<kestrel::Weak<kestrel::Sprite>, PrizeDraw::kTen> slotIcon, slotFlash;
    kestrel::Weak<kestrel::ui::DigitLabel> spinAtlas, pointsAtlas;
    kestrel::Weak<kestrel::ui::ProgressBar> pointsBar;
    kestrel::Weak<kestrel::ParticleSystem> pointsSpark;
    kestrel::Weak<kestrel::ui::MenuItem> gun8Item;
    kestrel::Weak<InfoLayer> info;

private:
    AwardScene();
    void build();
    void buildWheel();
    void buildPrizeDisplays();
    void buildMeter();
    void addBTN(const std::string& picture, kestrel::Vec2 at, const std::string& label);
    void startSingle(int won);
    void setTGuang();
    void stopPointer();
    void showMeter();
    void showSpins();
    void closeDisplay();
    void setTimeScale(bool spinning);
    void leave();

    PrizeDraw draws_;
    WheelPointer wheel_;
    State state_ = State::Idle;
    std::optional<float> scaleBefore_; // the time scale a running draw replaced
    kestrel::Size pointsSize_;
    bool leaving_ = false;
    kestrel::Ptr<kestrel::KeyListener> keys_;
};
