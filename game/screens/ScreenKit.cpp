#include "screens/ScreenKit.h"

#include "app/GameApplication.h"
#include "dialogs/InfoLayer.h"
#include "screens/ScreenFlow.h"

namespace screens {

bool exists(ScreenId id) {
    ScreenFlow* flow = GameApplication::screenFlow();
    return flow && flow->factory().find(id);
}

bool go(ScreenId id, ScreenArgs args) {
    if (!exists(id)) return false;
    GameApplication::screenFlow()->request(id, args);
    return true;
}

bool goOrSayLater(ScreenId id, InfoLayer* info) {
    if (go(id)) return true;
    if (info) info->setMyVisible(InfoLayer::kComingLater);
    return false;
}

} // namespace screens
