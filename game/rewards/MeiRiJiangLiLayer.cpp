/*
 * Shows the daily-reward dialog, pays the day and closes again. Building it reads the run from the
 * save, ticks the collected days, lights the next one and leaves only the get button in view.
 * Taking the reward pays and records the day, then swaps the get button for the back button, which
 * starts the closing animation.
 */
#include "rewards/MeiRiJiangLiLayer.h"

#include "app/Format.h"
#include "app/SaveKeys.h"
#include "dialogs/DialogKit.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "kestrel/clock.h"
#include "kestrel/settings.h"
#include "rewards/DailyCalendar.h"
#include "rewards/PerDayCheck.h"

using namespace kestrel;

MeiRiJiangLiLayer::MeiRiJiangLiLayer() { dialog::addBackdrop(*this, 100); }

Ptr<MeiRiJiangLiLayer> MeiRiJiangLiLayer::create() {
    Ptr<MeiRiJiangLiLayer> d(new MeiRiJiangLiLayer());
    d->build();
    return d;
}

void MeiRiJiangLiLayer::build() {
    // Stays hidden until closing starts, when the back button's branch makes it visible.
    Ptr<ui::Button> mask = ui::Button::create("BTN.png");
    mask->setName("mrjlMask");
    mask->setPosition(400, 240);
    mask->setScale(10);
    mask->setVisible(false);
    addChild(mask, 99999);
    touchMask = mask;

    panel = dialog::loadLayout(*this, kLayout);
    // The panel takes every touch, so nothing under the dialog hears one.
    if (ui::Widget* p = panel.get()) p->setTouchEnabled(true);
    getBtn = dialog::find<ui::Button>(*this, "Button_get");
    backBtn = dialog::find<ui::Button>(*this, "Button_back");
    for (ui::Button* b : {getBtn.get(), backBtn.get()})
        dialog::wire(b, [this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
    if (ui::Button* b = backBtn.get()) b->setVisible(false);

    Settings& st = Settings::shared();
    run = DailyCalendar::runToOffer(st);
    // A completed week or a damaged count is written back as 0, so the save agrees with the panels
    // shown.
    if (run != st.getInt(save::kContinue)) st.setInt(save::kContinue, run);
    // With a run of 3, days 1 to 3 are ticked and panel 4 gets its lit picture. The run is at most
    // 6 here, so run + 1 stays within the seven days.
    for (int d = 1; d <= run; ++d)
        tick(d);
    if (ui::Image* today = dayPanel(run + 1)) today->setPicture(fmt("newMrjl/mrtl_2%d.png", run + 1));

    dialog::popIn(*this);
    Audio::shared().playSound("sound1/sound/libao.ogg");
}

ui::Image* MeiRiJiangLiLayer::dayPanel(int day) const {
    return dialog::find<ui::Image>(*this, fmt("perDay_%d", day));
}

void MeiRiJiangLiLayer::tick(int day) {
    if (ui::Image* p = dayPanel(day))
        if (ui::Widget* t = p->findWidget("isGeted")) t->setVisible(true);
}

void MeiRiJiangLiLayer::getAword(int day) { DailyCalendar::grant(Settings::shared(), day); }

void MeiRiJiangLiLayer::buttonCallback(ui::Widget* sender, ui::TouchEvent event) {
    if (event == ui::TouchEvent::Began) {
        Audio::shared().playSound("sound1/sound/libaoMenu.ogg");
        return;
    }
    if (event != ui::TouchEvent::Ended || !sender) return;
    if (sender == getBtn.get()) {
        // Stops a second payment on the same day. It can also reset the saved run to 0, which is
        // why the run is read again only after it.
        if (isGetedPerDayMF()) return;
        Settings& st = Settings::shared();
        // A run the check has just ended starts again; one left at seven does too.
        run = DailyCalendar::runToOffer(st);
        tick(run + 1);
        if (ui::Image* p = dayPanel(run + 1)) p->setPicture(fmt("newMrjl/mrtl_1%d.png", run + 1));
        // The field run still holds the count before this day: at 3, day 4 is paid and 4 is saved.
        getAword(run + 1);
        st.setInt(save::kContinue, run + 1);
        const CalendarDate today = Clock::today();
        DailyCalendar::store(st, today);
        DailyCalendar::rememberPaid(st, today);
        if (ui::Button* b = getBtn.get()) b->setVisible(false);
        if (ui::Button* b = backBtn.get()) b->setVisible(true);
    } else if (sender == backBtn.get() && !closing_) {
        // Set before the animation starts, so another tap on the back button cannot start a second
        // one.
        closing_ = true;
        if (ui::Button* m = touchMask.get()) m->setVisible(true);
        Audio::shared().playSound("sound1/sound/libaoClose.ogg");
        // Detaching comes last in the series, so the dialog stays in the scene until the pop-out
        // has finished.
        perform(actions::series({dialog::popOut(), actions::detach()}));
    }
}
