#pragma once
// WarnNode: the wave banner ("enemies approaching") that opens the first and the second half of every
// stage script. While it plays the wave timer stands still; when it has gone the timer runs again and
// the next wave comes.
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

class StripeBand;

class WarnNode : public kestrel::Node {
public:
    // Timeline after creation, in seconds: slide in, then the lamp blinks and the band runs; the
    // captions change over; the banner fades out, and some time after the fade began the waves go on.
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kCaptionDelay = 1.0f;
    static constexpr float kCaptionSeconds = 1.0f;
    static constexpr float kCaptionShift = -700;
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kEndAfterFadeStart = 3.0f;
    static constexpr float kBlinkSeconds = 0.3f;

    // value 1 restarts the wave timer at the end (the level script always asks for it). Null
    // without a battle.
    static kestrel::Ptr<WarnNode> create(int value);
    std::string className() const override { return "WarnNode"; }

    StripeBand* getBand() const { return band_; }
    kestrel::Sprite* getLamp() const { return lamp_; }

protected:
    explicit WarnNode(int value) : value_(value) {}

private:
    void build();
    void startBlinking();
    void stopBlinking();
    void finish();

    int value_;
    bool mirrored_ = false;
    // Children of this node.
    StripeBand* band_ = nullptr;
    kestrel::Sprite* lamp_ = nullptr;
    kestrel::Sprite* oldCaption_ = nullptr;
    kestrel::Sprite* newCaption_ = nullptr;
};
