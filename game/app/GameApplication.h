#pragma once
// GameApplication: what the host starts. Launches the game (sounds, first-run progress, the root
// scene and its first screen) and reacts to the application going to the background and back.
#include "kestrel/node.h"
#include "kestrel/stage.h"

#include <functional>

// The root scene: created once at launch, every screen is a layer added to it.
extern kestrel::Scene* myScene;

class GameApplication : public kestrel::Application {
public:
    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static void initSound();
    static void initData();

    // The first screen put into the root scene at launch. Replaceable so that a host or a test can
    // start elsewhere; by default it is the start-up loading screen's destination.
    using FirstScreen = std::function<void(kestrel::Scene* root)>;
    static void setFirstScreen(FirstScreen f);
    static void openFirstScreen(kestrel::Scene* root);

    // Opens the pause dialog over the live battle; installed by the battle's pause dialog.
    using PauseOpener = std::function<void()>;
    static void setPauseOpener(PauseOpener f);
    // Opens the pause dialog through the installed opener; false when none is installed.
    static bool openPauseDialog();
};
