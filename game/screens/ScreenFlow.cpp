/*
 * Holds at most one wanted screen and swaps it in when applyPending runs, from the stage's
 * frame-end call or straight from show. The old screen is taken down through its maker before the
 * new one is built, and current_ only watches the running layer without owning it.
 */
#include "screens/ScreenFlow.h"

#include "kestrel/log.h"
#include "kestrel/stage.h"

using namespace kestrel;

namespace {
constexpr const char* kTag = "screens";
} // namespace

ScreenFlow::~ScreenFlow() { detach(); }

void ScreenFlow::attach() {
    // A second attach must not register a second call, as only one handle is kept for detach.
    if (frameEndCall_) return;
    frameEndCall_ = Stage::shared().addFrameEndCall([this] { applyPending(); });
}

void ScreenFlow::detach() {
    if (frameEndCall_) Stage::shared().removeFrameEndCall(frameEndCall_);
    frameEndCall_ = 0;
}

void ScreenFlow::request(ScreenId id, ScreenArgs args) {
    if (pending_)
        log::warn(kTag, "screen %s dropped: %s was asked for after it", screenName(pending_->id),
                  screenName(id));
    pending_ = Request{id, args};
}

std::optional<ScreenId> ScreenFlow::currentId() const {
    if (!current_) return std::nullopt;
    return currentId_;
}

void ScreenFlow::leaveCurrent(Node& root) {
    // This strong reference keeps the layer alive until leave has finished with it.
    Ptr<Node> old(current_.get());
    current_ = nullptr;
    if (!old) return;
    const ScreenMaker* maker = factory_.find(currentId_);
    if (maker && maker->leave)
        maker->leave(root, *old);
    else
        old->removeFromParent();
}

void ScreenFlow::applyPending() {
    if (applying_ || !pending_) return;
    Request next = *pending_;
    // Emptied before anything runs, so a request made while screens leave or enter is kept for the
    // next frame, and one that fails here is not tried again.
    pending_.reset();
    const ScreenMaker* maker = factory_.find(next.id);
    if (!maker) {
        log::warn(kTag, "screen %s is not built yet; the running screen stays", screenName(next.id));
        // Both early returns come before leaveCurrent, so the running screen is untouched.
        return;
    }
    Ptr<Node> root(root_.get());
    if (!root) {
        log::warn(kTag, "no root scene for screen %s", screenName(next.id));
        return;
    }
    // Makes a nested show return from applyPending at once, leaving its request pending.
    applying_ = true;
    leaveCurrent(*root);
    Ptr<Node> screen = maker->build(*root, next.args);
    if (screen) {
        if (!screen->getParent()) root->addChild(screen);
        current_ = screen;
        currentId_ = next.id;
    } else {
        // The old screen is already gone here, so currentId stays empty.
        log::warn(kTag, "screen %s could not be built", screenName(next.id));
    }
    applying_ = false;
}

bool ScreenFlow::show(ScreenId id, ScreenArgs args) {
    request(id, args);
    applyPending();
    return currentId() == id;
}
