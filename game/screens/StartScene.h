#pragma once
// StartScene: the story before the very first stage. Its text appears a character at a time, a
// picture fades in, and the first battle loads; the skip button loads it at once.
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/ui_widgets.h"

#include <string>

class StartScene : public kestrel::Layer {
public:
    static constexpr int kCharacters = 101;
    static constexpr const char* kTextFile = "VDRX_text.json";

    static kestrel::Ptr<StartScene> create();
    std::string className() const override { return "StartScene"; }

    // The text of character i as the file gives it: its "zi", or its "shu" number when "zi" is "null";
    // empty for a character the file does not have.
    static std::string characterText(int i);

    void updateText();
    void buttonCallback(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);
    int shownCount() const { return shownCount_; }
    bool isLeaving() const { return leaving_; }

    kestrel::Weak<kestrel::ui::Button> skipBtn;

private:
    StartScene() = default;
    void build();
    void leave();

    int shownCount_ = 0;
    bool leaving_ = false;
};
