// A game controller, plugged in while the game runs (SDL's virtual controller): its stick drags an
// aiming finger while its trigger holds fire, its buttons press the HUD's, and pulling it out lets go
// of everything it held.
#include "controls_fixture.h"

using controlstest::ControlsTest;
using Strings = std::vector<std::string>;

namespace {

class Gamepad : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        if (HasFatalFailure()) return;
        // The dummy driver's window never has the focus SDL otherwise wants before it reports input.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_TRUE(controls->openControllers()) << SDL_GetError();
        // Start-up may report controllers already there; none are in this test.
        window->pollEvents();
        take();
    }
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        ControlsTest::TearDown();
    }
    void plugIn() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        window->pollEvents(); // the controller's arrival, which the controls answer by opening it
        joystick = SDL_JoystickOpen(device);
        ASSERT_TRUE(joystick) << SDL_GetError();
        // A virtual trigger's axis runs over the full range; at rest it is at the bottom.
        axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
        take();
    }
    void pullOut() {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(device);
        device = -1;
        window->pollEvents();
    }
    void axis(SDL_GameControllerAxis a, Sint16 v) {
        SDL_JoystickSetVirtualAxis(joystick, a, v);
        SDL_JoystickUpdate();
        window->pollEvents();
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
        SDL_JoystickUpdate();
        window->pollEvents();
    }
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

} // namespace

TEST_F(Gamepad, StickAimsWhileTheTriggerFires) {
    plugIn();
    ASSERT_EQ(controls->controllerCount(), 1);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    for (int i = 0; i < 3; ++i)
        controls->frame();
    // A full tilt moves 480 points a second: 8 a frame, from the middle of the field.
    EXPECT_EQ(take(), (Strings{"down 5 720 60", "down 7 400 240", "move 7 408 240", "move 7 416 240",
                               "move 7 424 240"}));
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32767); // up, and the design's y grows upward
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    controls->frame();
    EXPECT_EQ(take(), (Strings{"move 7 424 248"}));
    axis(SDL_CONTROLLER_AXIS_LEFTY, 3000); // inside the dead zone: the stick is at rest
    controls->frame();
    controls->frame();
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768); // a virtual trigger's rest, the controller's 0
    EXPECT_EQ(take(), (Strings{"up 7 424 248", "up 5 720 60"}));
}

TEST_F(Gamepad, ButtonsPressTheHud) {
    plugIn();
    const struct {
        SDL_GameControllerButton button;
        Strings onPress, onRelease;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, {"down 6 760 311"}, {"up 6 760 311"}},
        {SDL_CONTROLLER_BUTTON_X, {"down 8 623 445", "up 8 623 445"}, {}},
        {SDL_CONTROLLER_BUTTON_Y, {"down 8 652 341", "up 8 652 341"}, {}},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {"down 8 665 38", "up 8 665 38"}, {}},
        {SDL_CONTROLLER_BUTTON_START, {"down 8 779 16", "up 8 779 16"}, {}},
        {SDL_CONTROLLER_BUTTON_B, {"back"}, {}},
        {SDL_CONTROLLER_BUTTON_BACK, {"back"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        button(c.button, true);
        EXPECT_EQ(take(), c.onPress);
        button(c.button, false);
        EXPECT_EQ(take(), c.onRelease);
    }
}

TEST_F(Gamepad, PullingItOutLetsGoAndPluggingAgainWorks) {
    plugIn();
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    button(SDL_CONTROLLER_BUTTON_A, true);
    axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
    controls->frame();
    take();
    pullOut();
    EXPECT_EQ(controls->controllerCount(), 0);
    EXPECT_EQ(take(), (Strings{"up 5 720 60", "up 6 760 311", "up 7 392 240"}));
    controls->frame();
    EXPECT_EQ(take(), Strings{}) << "a stick that is gone aims no more";
    plugIn();
    EXPECT_EQ(controls->controllerCount(), 1);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_EQ(take(), (Strings{"down 5 720 60"}));
}
