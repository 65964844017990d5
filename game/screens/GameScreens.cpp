#include "screens/GameScreens.h"

#include "battle/BattleEntry.h"
#include "screens/ScreenFactory.h"

void addGameScreens(ScreenFactory& factory) { factory.add(ScreenId::Battle, battleScreen()); }
