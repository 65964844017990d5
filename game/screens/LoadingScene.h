#pragma once
// LoadingScene: the curtain shown while the next screen's material loads. Start-up mode reads the
// game's sprite sheets one texture at a time and opens the title screen; battle mode hands one
// animation file a frame to the animation library and opens the battle. A bar crosses the screen as
// the work goes on; at the end two doors open over the new screen and the curtain removes itself.
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>
#include <vector>

class LoadingScene : public kestrel::Layer {
public:
    static constexpr int kZOrder = 99999;
    static constexpr float kBarStart = -900;
    static constexpr float kBarTravel = 880;

    static kestrel::Ptr<LoadingScene> create(int mode);
    std::string className() const override { return "LoadingScene"; }

    // The sprite sheets start-up loads, in the order they are loaded.
    static const std::vector<std::string>& startUpSheets();
    // Headless runs wait for each texture before the next frame, so a run always takes the same frames.
    static void setSteadyLoading(bool on);

    void onEnter() override;
    void onEntered() override;

    // Battle mode, between frames: every remaining step at once (the battle's sheets included), with no
    // curtain and no request for the next screen; the caller opens the battle.
    void loadAllNow();

    int mode() const { return mode_; }
    // Steps the bar has made, and how many it makes in all.
    int barSteps() const { return barSteps_; }
    int totalSteps() const { return totalSteps_; }
    // 0..100, reaching 100 with the last step.
    int percent() const;
    // True once the work is done and the doors are opening.
    bool isOpening() const { return opening_; }
    // Sheets whose texture failed to load, skipped.
    int skippedSheets() const { return skipped_; }

    kestrel::Weak<kestrel::Sprite> topDoor, bottomDoor, progressBar;
    // The black behind the doors while loading; the white flash while they open.
    kestrel::Weak<kestrel::ColorLayer> fill, flash;

private:
    explicit LoadingScene(int mode);
    void build();
    void startWork();
    void updateImage();
    void imageAsyncCallback(kestrel::Texture* texture, int index);
    void loadAnimation();
    void updateAsync();
    void changeScene();
    void runMyAction();

    int mode_;
    int sheetIndex_ = -1;
    bool readyForNext_ = true;
    float barStep_ = 0;
    int animIndex_ = 0;
    int barSteps_ = 0;
    int totalSteps_ = 0;
    int skipped_ = 0;
    bool started_ = false;
    bool leaving_ = false;
    bool opening_ = false;
    kestrel::Ptr<kestrel::TouchListener> swallow_;
};
