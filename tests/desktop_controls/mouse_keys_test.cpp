// The mouse aims with its left button, Space or the right button holds the fire button as a second
// finger, and the other keys tap the HUD's buttons or go back, from the defaults or the player's map.
#include "controls_fixture.h"

using controlstest::ControlsTest;
using Strings = std::vector<std::string>;

TEST_F(ControlsTest, MouseAimsWhileSpaceHoldsFire) {
    mouseButton(SDL_BUTTON_LEFT, true, 200, 240);
    key(SDLK_SPACE, true);
    mouseMove(260, 200);
    key(SDLK_SPACE, false);
    // The release comes at a place no move reported, and carries its own position: window y 100
    // becomes 480 - 100 = 380.
    mouseButton(SDL_BUTTON_LEFT, false, 300, 100);
    // y flips: window pixels run down, design points up.
    EXPECT_EQ(take(),
              (Strings{"down 0 200 240", "down 5 720 60", "move 0 260 280", "up 5 720 60", "up 0 300 380"}));
}

TEST_F(ControlsTest, RightButtonAndSpaceShareOneFireFinger) {
    // The click at (10, 10) does not show in the touch, which lands on the fire button's centre.
    // The first hold puts the finger down and the last release lifts it.
    mouseButton(SDL_BUTTON_RIGHT, true, 10, 10);
    key(SDLK_SPACE, true);
    mouseButton(SDL_BUTTON_RIGHT, false, 10, 10);
    EXPECT_EQ(take(), (Strings{"down 5 720 60"})) << "the finger stays while either still holds it";
    key(SDLK_SPACE, false);
    EXPECT_EQ(take(), (Strings{"up 5 720 60"}));
}

TEST_F(ControlsTest, HeldKeysRepeatNothing) {
    key(SDLK_SPACE, true);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window->id();
    // A nonzero repeat marks the key events that SDL sends while a key stays down. Space checks a
    // held control; H checks a tapped one, which would otherwise tap again with each repeat.
    e.key.repeat = 1;
    e.key.keysym.sym = SDLK_SPACE;
    push(e);
    e.key.keysym.sym = SDLK_h;
    push(e);
    EXPECT_EQ(take(), (Strings{"down 5 720 60"}));
}

// Press and release are listed apart to tell the two kinds of control from each other: a hold ends
// on release, while a tap has its down and up on the press and nothing after.
struct KeyCase {
    SDL_Keycode key;
    Strings onPress, onRelease;
};

class DefaultKeys : public ControlsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DefaultKeys, PressTheirControl) {
    key(GetParam().key, true);
    EXPECT_EQ(take(), GetParam().onPress);
    key(GetParam().key, false);
    EXPECT_EQ(take(), GetParam().onRelease);
}

// Q is bound to nothing by default, so both of its lists are empty.
INSTANTIATE_TEST_SUITE_P(Keys, DefaultKeys,
                         ::testing::Values(KeyCase{SDLK_SPACE, {"down 5 720 60"}, {"up 5 720 60"}},
                                           // The bomb is held like fire: the HUD throws on its own release.
                                           KeyCase{SDLK_b, {"down 6 760 311"}, {"up 6 760 311"}},
                                           KeyCase{SDLK_h, {"down 8 652 341", "up 8 652 341"}, {}},
                                           KeyCase{SDLK_r, {"down 8 623 445", "up 8 623 445"}, {}},
                                           KeyCase{SDLK_g, {"down 8 665 38", "up 8 665 38"}, {}},
                                           KeyCase{SDLK_p, {"down 8 779 16", "up 8 779 16"}, {}},
                                           KeyCase{SDLK_ESCAPE, {"back"}, {}},
                                           KeyCase{SDLK_F11, {"fullscreen"}, {}},
                                           KeyCase{SDLK_F10, {"aspect"}, {}}, KeyCase{SDLK_q, {}, {}}));

TEST_F(ControlsTest, ButtonsNotShownAreNotPressed) {
    hidden["fireBtn"] = true;
    hidden["bloodBtn"] = true;
    // With no place found for the button, the press starts no touch, and so the release of Space
    // has none to end.
    key(SDLK_SPACE, true);
    key(SDLK_h, true);
    key(SDLK_SPACE, false);
    EXPECT_EQ(take(), Strings{}) << "off a battle there is no fire button to hold";
}

TEST_F(ControlsTest, ThePlayersMapReplacesTheDefaults) {
    desktop::KeyMap keys;
    // An empty result means that both lines were accepted; a rejected line would leave its default
    // key in use and confuse the checks below.
    ASSERT_EQ(keys.parse("fire = Left Ctrl\nback = Backspace\n"), Strings{});
    makeControls(keys);
    key(SDLK_SPACE, true);
    key(SDLK_ESCAPE, true);
    EXPECT_EQ(take(), Strings{}) << "the old keys are free";
    key(SDLK_LCTRL, true);
    key(SDLK_BACKSPACE, true);
    EXPECT_EQ(take(), (Strings{"down 5 720 60", "back"}));
}

TEST_F(ControlsTest, LosingFocusLetsGoOfEveryHeldButton) {
    mouseButton(SDL_BUTTON_LEFT, true, 100, 100);
    key(SDLK_SPACE, true);
    key(SDLK_b, true);
    // Throws away the three presses, so the next list holds only what the loss of focus causes.
    take();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->id();
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    // Held buttons are lifted at their own centres, fire before bomb. The aiming touch is
    // cancelled instead of lifted, at its last place: y is 480 - 100 = 380.
    EXPECT_EQ(take(), (Strings{"up 5 720 60", "up 6 760 311", "cancel 0 100 380"}));
    key(SDLK_SPACE, false);
    EXPECT_EQ(take(), Strings{}) << "the late release finds nothing held";
}
