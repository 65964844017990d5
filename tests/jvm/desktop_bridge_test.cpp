/*
 * Checks how the desktop side answers notices sent through HostBridge, by watching the log and the
 * state of the shared stage. Each case resets the stage and puts a collecting sink in place before
 * the bridge is installed, so anything logged by the installation would count as well.
 */
#include "DesktopBridge.h"
#include "app/HostBridge.h"
#include "kestrel/log.h"
#include "kestrel/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestrel::Stage;

// Every notice the game sends is logged; only "QuitGame" ends the frame loop, and at once.
TEST(DesktopBridge, LogsEachNoticeAndEndsTheGameOnlyOnQuit) {
    struct Case {
        const char* method;
        bool ends;
    };
    const Case cases[] = {{"YDEnter", false},   {"AppOnPause", false},   {"AppOnResume", false},
                          {"MoreGames", false}, {"NoSuchNotice", false}, {"QuitGame", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        Stage::shared().reset();
        std::vector<std::string> logged;
        auto old = kestrel::log::setSink([&](kestrel::log::Level, const std::string&,
                                             const std::string& text) { logged.push_back(text); });
        hostkit::installDesktopBridge();
        HostBridge::send(c.method);
        // The sink writes into a local vector, so it is taken out before the checks, where a
        // failed assertion returns early.
        kestrel::log::setSink(old);
        HostBridge::setSender(nullptr);

        EXPECT_EQ(Stage::shared().hasEnded(), c.ends);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(c.method), std::string::npos) << logged[0];
    }
    Stage::shared().reset();
}

} // namespace
