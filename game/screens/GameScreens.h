#pragma once
// The game's table of screens: every screen that exists puts its maker into the flow's factory here.
class ScreenFactory;

void addGameScreens(ScreenFactory& factory);
