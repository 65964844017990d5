#pragma once
// The game's side of the host bridge: notices sent to the host ("YDEnter", "AppOnPause", ...) and
// the host's calls into the game (sound on/off, quit). A host installs the sender that reaches it;
// without one the notices are only logged.
#include <functional>
#include <string>

class HostBridge {
public:
    // Delivers a static no-argument call to the host's bridge class; unknown methods are skipped.
    using Sender = std::function<void(const std::string& method)>;

    static void setSender(Sender s);
    static void send(const std::string& method);

    // Calls from the host. They may arrive on any thread, so each is queued to run on the main thread
    // at the next tick, never racing the frame.
    static void soundOn();
    static void soundOff();
    static void quitGame();
    static void exitApp();
};
