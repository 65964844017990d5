#include "DesktopBridge.h"

#include "app/HostBridge.h"
#include "kestrel/log.h"
#include "kestrel/stage.h"

#include <string>

namespace hostkit {

void installDesktopBridge() {
    HostBridge::setSender([](const std::string& method) {
        kestrel::log::debug("HostBridge", "notice %s", method.c_str());
        // On the phone the host ends the application; here the program's loop stops with the stage.
        if (method == "QuitGame") kestrel::Stage::shared().end();
    });
}

} // namespace hostkit
