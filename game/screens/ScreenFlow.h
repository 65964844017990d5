#pragma once
// ScreenFlow: replaces the running screen. A replacement may be asked for at any time (a touch, a
// timer, an action's end, a screen's own set-up); it is carried out at the end of that frame, once
// everything the frame runs is done, so that no caller is ever inside the screen being taken down.
// Then the old screen leaves the root (its exit and clean-up; it is freed with the frame's releases)
// before the new one is built and enters; the new screen's timers and updates first run next frame.
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "screens/ScreenFactory.h"
#include "screens/ScreenId.h"

#include <optional>

class ScreenFlow {
public:
    ScreenFlow() = default;
    ~ScreenFlow();
    ScreenFlow(const ScreenFlow&) = delete;
    ScreenFlow& operator=(const ScreenFlow&) = delete;

    ScreenFactory& factory() { return factory_; }
    // The scene the screens are layers of (the game's myScene).
    void setRoot(kestrel::Node* root) { root_ = root; }
    // From now on requests are carried out at the end of every frame of the shared stage.
    void attach();
    void detach();

    // Keeps one request: a later one in the same frame replaces it (the dropped one is logged).
    void request(ScreenId id, ScreenArgs args = {});
    bool hasPending() const { return pending_.has_value(); }
    // Carries out the pending request, if any: the frame's end does this. A request made while this
    // runs (by a screen leaving or entering) waits for the next frame's end.
    void applyPending();
    // Request and carry out at once; for launch and the hosts' commands, which run between frames.
    // True when the screen was built and is the running one.
    bool show(ScreenId id, ScreenArgs args = {});

    // The running screen, empty when there is none or it has gone away by other means.
    std::optional<ScreenId> currentId() const;
    kestrel::Node* currentScreen() const { return current_.get(); }

private:
    struct Request {
        ScreenId id;
        ScreenArgs args;
    };
    void leaveCurrent(kestrel::Node& root);

    ScreenFactory factory_;
    kestrel::Weak<kestrel::Node> root_;
    std::optional<Request> pending_;
    ScreenId currentId_ = ScreenId::Loading;
    kestrel::Weak<kestrel::Node> current_;
    int frameEndCall_ = 0;
    bool applying_ = false;
};
