#pragma once
// MeiRiJiangLiLayer: the daily-reward dialog over the title screen. Seven day panels, the days of the
// current run ticked and today's lit; taking the reward grants the day and advances the run, and only
// then can the dialog close. It swallows every touch while it is up.
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/ui_widgets.h"

class MeiRiJiangLiLayer : public kestrel::Layer {
public:
    static constexpr const char* kLayout = "ui/VDRX_UI_mrjl/VDRX_UI_mrjl.ExportJson";
    static constexpr int kZOrder = 99999;

    static kestrel::Ptr<MeiRiJiangLiLayer> create();
    std::string className() const override { return "MeiRiJiangLiLayer"; }

    void buttonCallback(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);
    // One row of the reward table.
    void getAword(int day);
    bool isClosing() const { return closing_; }

    kestrel::Weak<kestrel::ui::Widget> panel;
    kestrel::Weak<kestrel::ui::Button> getBtn, backBtn, touchMask;
    int run = 0;

private:
    MeiRiJiangLiLayer();
    void build();
    kestrel::ui::Image* dayPanel(int day) const;
    void tick(int day);
    bool closing_ = false;
};
