/*
 * Carries traffic both ways between game and host. Notices go out through one process-wide sender
 * guarded by a mutex, while the host's sound and quit calls are posted to the main thread before
 * they touch the settings store or the stage.
 */
#include "app/HostBridge.h"

#include "app/SaveKeys.h"
#include "kestrel/log.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"

#include <mutex>

namespace {
std::mutex& senderMutex() {
    static std::mutex m;
    return m;
}
HostBridge::Sender& sender() {
    static HostBridge::Sender s;
    return s;
}
} // namespace

void HostBridge::setSender(Sender s) {
    std::lock_guard g(senderMutex());
    sender() = std::move(s);
}

void HostBridge::send(const std::string& method) {
    // The sender is copied under the lock and called after its release, so a sender that itself
    // calls send() or setSender() cannot deadlock on the non-recursive mutex.
    Sender s;
    {
        std::lock_guard g(senderMutex());
        s = sender();
    }
    if (s)
        s(method);
    else
        kestrel::log::debug("HostBridge", "notice %s (no host)", method.c_str());
}

void HostBridge::soundOn() {
    kestrel::Stage::shared().postToMainThread(
        [] { kestrel::Settings::shared().setBool(save::kSound, true); });
}

void HostBridge::soundOff() {
    kestrel::Stage::shared().postToMainThread(
        [] { kestrel::Settings::shared().setBool(save::kSound, false); });
}

void HostBridge::quitGame() {
    kestrel::Stage::shared().postToMainThread([] { kestrel::Stage::shared().end(); });
}

void HostBridge::exitApp() {}
