#pragma once
// GunScene: the arsenal, between the level select and a battle. The gun list, the shown gun's units
// with their upgrades, buying, equipping and ammunition; the vehicle panel with its parts and the
// repair; the way to the prize wheel. Every rule and price comes from the statistics (stats::); this
// screen only shows them and asks for them. The arsenal tutorial derives from it and drives the same
// controls, so they are all reachable here.
#include "arsenal/CarPanel.h"
#include "arsenal/GunList.h"
#include "arsenal/GunPanel.h"
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_widgets.h"
#include "screens/ScreenId.h"

#include <string>

class InfoLayer;

class GunScene : public kestrel::Layer {
public:
    static constexpr const char* kLayout = "ui/GunScene.ExportJson";
    // The prize wheel's way back to this screen.
    static constexpr int kAwardReturn = 2;
    static constexpr int kPrizeGunIndex = 8;

    static kestrel::Ptr<GunScene> create();
    std::string className() const override { return "GunScene"; }

    void buttonCallback(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);
    // A row tap: the gun of that index is shown.
    void touchGun(int gunIndex);
    // A unit picture: the maximum or order message, or the unit's preview opens or closes.
    void touchGunProp(int unit);
    // A unit's upgrade control: the preview opens, then the unit is bought when the money is there.
    void getGunProp(int unit);
    void touchCarProp(int part);
    void getCarProp(int part);
    // The buy-ammunition button.
    void getBulletNumCallback();
    void getBulletNumCallback1();
    void setRepairBtn();
    // The row's state button: equips an owned gun, or leads to the prize wheel for the prize gun.
    void zhuangbei1(int gunIndex);
    // true: the gun panel; false: the vehicle panel. The panel already shown stays as it is.
    void setGunGrowupVisble(bool gunPanel);
    void setUpgradeView(bool on);
    void buyGun();
    void repair();
    void openPrizeWheel();
    void goBack();
    void setAllBTNEnable(bool on);

    // The money label follows the save.
    void addMoney();
    int getZDL() const;

    int selectedGun = 1;
    int gunLevel = 0;
    bool gunPanelShown = true;
    // How many times a growth file was read into the shared document (one per panel switch).
    int growthLoads = 0;

    GunList list;
    GunPanel gunPanel;
    CarPanel carPanel;
    kestrel::Weak<kestrel::ui::Button> backBtn, gunTab, carTab, upgradeBtn, buyBtn, doneBtn, ammoBtn,
        repairBtn, awardBtn, listUpBtn, listDownBtn;
    kestrel::Weak<kestrel::ui::DigitLabel> moneyLabel, powerLabel, reserveLabel;
    kestrel::Weak<kestrel::Sprite> gunName, gunTag, repairBadge, carTabBadge, gunTabBadge, awardBadge;
    kestrel::Weak<kestrel::Node> ammoGroup;
    kestrel::Weak<InfoLayer> info;
    bool badgesOn = false;
    bool isLeaving() const { return leaving_; }

protected:
    GunScene();
    // The whole screen; a subclass may prepare the save first.
    virtual void build();
    // Refreshes everything of the shown gun: panel, power, buttons, name, tag.
    void showGun();
    void setBulletNum();
    void setAddBullet();
    void leaveFor(ScreenId screen);
    // The back key: the level select, the tutorial flags left as they are.
    virtual void onBackKey();

private:
    void enter();
    void wireLayout();
    void buildControls();
    void buildBadges();
    void loadGrowth(bool gunPanel);
    void setTabs();

    bool leaving_ = false;
    kestrel::Ptr<kestrel::KeyListener> keys_;
};
