// The game's process-wide state put back as a fresh process has it.
#include "fresh_process.h"

#include "app/GameApplication.h"
#include "app/Global.h"
#include "app/HostBridge.h"
#include "app/MyData.h"
#include "battle/MainScene.h"

namespace fresh_process {

void resetGame() {
    GameApplication::setFirstScreen();
    HostBridge::setSender(nullptr);
    myScene = nullptr;
    Global::instance()->resetForTests();
    MyData::sharedMyData()->document().SetNull();
}

} // namespace fresh_process
