/*
 * Helpers through which screens ask for one another, checking first that the flow has a maker for
 * the target.
 */
#include "screens/ScreenKit.h"

#include "app/GameApplication.h"
#include "app/Global.h"
#include "dialogs/InfoLayer.h"
#include "kestrel/audio.h"
#include "screens/ScreenFlow.h"

namespace screens {

bool exists(ScreenId id) {
    ScreenFlow* flow = GameApplication::screenFlow();
    return flow && flow->factory().find(id);
}

bool go(ScreenId id, ScreenArgs args) {
    if (!exists(id)) return false;
    // No null check is needed, since exists has just found the flow.
    GameApplication::screenFlow()->request(id, args);
    return true;
}

bool goOrSayLater(ScreenId id, InfoLayer* info) {
    if (go(id)) return true;
    if (info) info->setMyVisible(InfoLayer::kComingLater);
    return false;
}

void startMenuMusicIfPending() {
    Global* g = Global::instance();
    if (!g->menuMusicPending) return;
    // Cleared before playing, so the music starts once per time the flag is set and later calls do
    // not restart it.
    g->menuMusicPending = false;
    kestrel::Audio::shared().playMusic("sound1/bg/UIBg.ogg", true);
}

} // namespace screens
