#pragma once
// What the menu screens share: asking the flow for the next screen, the message a button shows while
// the screen it leads to is not in the game yet, and the menu music after a battle.
#include "screens/ScreenId.h"

class InfoLayer;

namespace screens {

// True when the flow has a maker for the screen.
bool exists(ScreenId id);
// Asks the flow for the screen at this frame's end; false without a flow or without the screen.
bool go(ScreenId id, ScreenArgs args = {});
// go, or when the screen does not exist yet, the info dialog's notice that it is coming.
bool goOrSayLater(ScreenId id, InfoLayer* info);
// The first menu screen after start-up or a battle starts the menu music (looping) once.
void startMenuMusicIfPending();

} // namespace screens
