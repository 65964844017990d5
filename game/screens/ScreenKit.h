#pragma once
// What the menu screens share: asking the flow for the next screen, and the message a button shows
// while the screen it leads to is not in the game yet.
#include "screens/ScreenId.h"

class InfoLayer;

namespace screens {

// True when the flow has a maker for the screen.
bool exists(ScreenId id);
// Asks the flow for the screen at this frame's end; false without a flow or without the screen.
bool go(ScreenId id, ScreenArgs args = {});
// go, or when the screen does not exist yet, the info dialog's notice that it is coming.
bool goOrSayLater(ScreenId id, InfoLayer* info);

} // namespace screens
