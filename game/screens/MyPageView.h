#pragma once
// MyPageView: the level select's chapter pages, endless both ways: pages 0 and 5 are copies of
// chapters 4 and 1, and settling on one of them moves every page so the real chapter is current.
#include "kestrel/ref.h"
#include "kestrel/ui_scroll.h"

class MyPageView : public kestrel::ui::PageView {
public:
    static constexpr float kWidth = 472;
    static constexpr float kHeight = 338;
    static kestrel::Ptr<MyPageView> create();
    std::string className() const override { return "MyPageView"; }
    // The wrapping step: page 0 becomes page 4, page 5 becomes page 1.
    void setP();

private:
    MyPageView();
};
