#pragma once
// Controls: the desktop's keys, right mouse button and game controllers turned into the touches and
// back key a touch screen would give the game, so recordings and replays see nothing new. A held
// control is a finger kept on its HUD button; a tapped one a finger put down and lifted; a stick
// drags an aiming finger across the field a little every frame.
#include "KeyMap.h"

#include <functional>
#include <map>
#include <string>

union SDL_Event;
struct _SDL_GameController;

namespace desktop {

struct ControlOutputs {
    // phase is "down", "move" or "up"; x, y in design points.
    std::function<void(const char* phase, int id, float x, float y)> touch;
    std::function<void()> back;
    std::function<void()> fullscreen;
    std::function<void()> aspect;
    // Centre of the visible node named name, in design points; false when none is shown.
    std::function<bool(const std::string& name, float& x, float& y)> locate;
};

class Controls {
public:
    // The touch ids each control uses, apart from the mouse (0), scripts (1, 2) and fingers (10 on).
    static constexpr int kFireTouch = 5, kBombTouch = 6, kStickTouch = 7, kTapTouch = 8;
    // Design points a fully tilted stick moves the aim in one second.
    static constexpr float kStickSpeed = 480;

    Controls(KeyMap keys, ControlOutputs out);
    ~Controls();
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    // Starts SDL's game controller support; controllers plugged in now or later are opened as their
    // events arrive.
    bool openControllers();
    // True when the event was one of the controls' (the window should not handle it too).
    bool handle(const SDL_Event& e);
    // Once per frame: the stick's aiming finger moves.
    void frame();
    // Lets go of everything held (the window lost focus, a controller went away).
    void releaseAll();
    int controllerCount() const { return static_cast<int>(pads_.size()); }
    const KeyMap& keys() const { return keys_; }

private:
    enum Source : unsigned { Key = 1, Mouse = 2, Pad = 4 };
    struct Hold {
        const char* node;
        int id;
        unsigned sources = 0;
        bool down = false;
        float x = 0, y = 0;
    };
    void press(Hold& h, Source s, bool on);
    void tap(const char* node);
    void act(Action a, bool down, Source s);
    void padButton(int button, bool down);

    KeyMap keys_;
    ControlOutputs out_;
    Hold fire_{"fireBtn", kFireTouch};
    Hold bomb_{"boomBtn", kBombTouch};
    std::map<int, _SDL_GameController*> pads_; // by joystick instance id
    bool controllersOpen_ = false;
    float stickX_ = 0, stickY_ = 0; // -1..1, y down
    bool triggerHeld_ = false;
    bool aiming_ = false;
    float aimX_ = 400, aimY_ = 240;
};

} // namespace desktop
