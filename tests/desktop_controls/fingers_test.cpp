// Fingers on a touch screen are touches of their own, so one aims while another holds fire; the
// mouse SDL makes up from a finger is not a second copy of it.
#include "controls_fixture.h"

using controlstest::ControlsTest;
using Strings = std::vector<std::string>;

TEST_F(ControlsTest, TwoFingersAimAndFireAtOnce) {
    finger(SDL_FINGERDOWN, 7001, 0.25f, 0.5f);  // on the field
    finger(SDL_FINGERDOWN, 9002, 0.9f, 0.875f); // on the fire button (720, 60)
    finger(SDL_FINGERMOTION, 7001, 0.5f, 0.25f);
    finger(SDL_FINGERUP, 9002, 0.9f, 0.875f);
    finger(SDL_FINGERUP, 7001, 0.5f, 0.25f);
    EXPECT_EQ(take(), (Strings{"down 10 200 240", "down 11 720 60", "move 10 400 360", "up 11 720 60",
                               "up 10 400 360"}));
}

TEST_F(ControlsTest, AFreedIdIsReusedAndUnknownFingersIgnored) {
    finger(SDL_FINGERDOWN, 1, 0, 0);
    finger(SDL_FINGERDOWN, 2, 0, 0);
    finger(SDL_FINGERUP, 1, 0, 0);
    finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f); // lifted already
    finger(SDL_FINGERUP, 77, 0.5f, 0.5f);    // never came down
    finger(SDL_FINGERDOWN, 3, 1, 1);
    EXPECT_EQ(take(), (Strings{"down 10 0 480", "down 11 0 480", "up 10 0 480", "down 10 800 0"}));
}

TEST_F(ControlsTest, MouseMadeFromAFingerIsNotATouch) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = window->id();
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    push(e);
    e.button.button = SDL_BUTTON_RIGHT;
    push(e);
    EXPECT_EQ(take(), Strings{});
}

TEST_F(ControlsTest, FingersAndMouseTogether) {
    mouseButton(SDL_BUTTON_LEFT, true, 400, 240);
    finger(SDL_FINGERDOWN, 5, 0.9f, 0.875f);
    mouseButton(SDL_BUTTON_LEFT, false, 400, 240);
    EXPECT_EQ(take(), (Strings{"down 0 400 240", "down 10 720 60", "up 0 400 240"}));
}
