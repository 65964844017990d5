#pragma once
// The screens of the game's flow and what a request for one carries. Each screen is one layer (the
// battle two: the battle scene and its HUD) on the root scene; the flow replaces one with the next.
#include <cstddef>

enum class ScreenId {
    Loading,     // the curtain: sprite sheets at start-up, animation files before a battle
    Title,       // FirstScene
    Start,       // StartScene, the story before the very first stage
    LevelSelect, // SelectScene (its tutorial variant while pending)
    Arsenal,     // GunScene (its tutorial variant while pending)
    PrizeWheel,  // AwardScene
    Battle,      // MainScene of the saved stage (the tutorial battle while pending)
};
inline constexpr std::size_t kScreenCount = 7;

// The loading screen's modes.
inline constexpr int kLoadingStartUp = 1;
inline constexpr int kLoadingBattle = 2;

struct ScreenArgs {
    int mode = 0; // the loading screen's mode; the other screens read what they need from the save
};

// "loading", "title", ...: for log lines.
const char* screenName(ScreenId id);
