#pragma once
// GameApplication: what the host starts. Launches the game (sounds, first-run progress, the root
// scene and its first screen) and reacts to the application going to the background and back. It owns
// the screen flow, which replaces the running screen at the end of a frame.
#include "kestrel/node.h"
#include "kestrel/stage.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenId.h"

// The root scene: created once at launch, every screen is a layer added to it.
extern kestrel::Scene* myScene;

class GameApplication : public kestrel::Application {
public:
    GameApplication();
    ~GameApplication() override;

    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;

    static void initSound();
    static void initData();

    // The first screen the flow shows at launch: by default the start-up loading screen. A host or a
    // test may start elsewhere; calling it without arguments restores the default.
    static void setFirstScreen(ScreenId id = ScreenId::Loading, ScreenArgs args = {kLoadingStartUp});

    // The flow of the live application; null when there is none. Screens ask it for the next screen.
    static ScreenFlow* screenFlow();
    ScreenFlow& flow() { return flow_; }

private:
    ScreenFlow flow_;
};
