/*
 * Turns key, mouse and controller events into touches and back-key calls through the functions in
 * ControlOutputs. handle() acts on keys, buttons and triggers at once, but only stores stick tilt,
 * which frame() turns into movement. Touches that stay down are remembered by flags, so
 * releaseAll() can lift them. The Stage's design size must be set before a Controls is made, since
 * the aim starts at its middle.
 */
#include "Controls.h"

#include "kestrel/log.h"
#include "kestrel/stage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace desktop {

namespace {

// Readings inside this count as centred, so a stick resting slightly off zero keeps no aiming
// finger down.
constexpr int kStickDeadZone = 8000;
// Hysteresis, so a trigger resting near the threshold does not chatter.
constexpr int kTriggerPress = 16000, kTriggerRelease = 8000;

// Past the dead zone the value is not rescaled, so the smallest tilt is 8000 / 32767, about 0.24.
// The clamp matters at the negative end, where -32768 would come out just below -1.
float axis(int v) {
    if (std::abs(v) < kStickDeadZone) return 0;
    return std::clamp(v / 32767.0f, -1.0f, 1.0f);
}

} // namespace

Controls::Controls(KeyMap keys, ControlOutputs out) : keys_(keys), out_(std::move(out)) {
    const kestrel::Size d = kestrel::Stage::shared().designSize();
    aimX_ = d.width / 2;
    aimY_ = d.height / 2;
}

Controls::~Controls() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    if (controllersOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Controls::openControllers() {
    // A second call must not start the subsystem again, as the destructor quits it just once.
    if (controllersOpen_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        kestrel::log::warn("controls", "no game controllers: %s", SDL_GetError());
        return false;
    }
    controllersOpen_ = true;
    return true;
}

// Each source has its own bit in h.sources, and a touch goes out only when the set turns from
// empty to non-empty or back. With Space and then a trigger held, the bits go 1, 5; letting go of
// Space leaves 4 and the finger stays; releasing the trigger gives 0 and sends the up.
void Controls::press(Hold& h, Source s, bool on) {
    const unsigned before = h.sources;
    h.sources = on ? (h.sources | s) : (h.sources & ~unsigned(s));
    if (!before && h.sources) {
        // The button is where the HUD shows it now; off a battle there is none to hold.
        if (out_.locate && out_.locate(h.node, h.x, h.y)) {
            h.down = true;
            if (out_.touch) out_.touch("down", h.id, h.x, h.y);
        }
    } else if (before && !h.sources && h.down) {
        // The up uses the place stored at the down, even if the button has moved since. Without
        // h.down, a press that found no button would end in a lone up.
        h.down = false;
        if (out_.touch) out_.touch("up", h.id, h.x, h.y);
    }
}

void Controls::tap(const char* node) {
    float x = 0, y = 0;
    if (!out_.locate || !out_.locate(node, x, y) || !out_.touch) return;
    out_.touch("down", kTapTouch, x, y);
    out_.touch("up", kTapTouch, x, y);
}

void Controls::act(Action a, bool down, Source s) {
    switch (a) {
    case Action::Fire:
        press(fire_, s, down);
        return;
    case Action::Bomb:
        press(bomb_, s, down);
        return;
    default:
        break;
    }
    // Fire and bomb above need both edges; the actions below happen on the press alone, so the
    // release must stop here.
    if (!down) return;
    switch (a) {
    case Action::Health:
        tap("bloodBtn");
        break;
    case Action::Reload:
        tap("reloadBtn");
        break;
    case Action::NextGun:
        tap("gunButton");
        break;
    case Action::Pause:
        tap("pauseButton");
        break;
    case Action::Back:
        if (out_.back) out_.back();
        break;
    case Action::Fullscreen:
        if (out_.fullscreen) out_.fullscreen();
        break;
    case Action::Aspect:
        if (out_.aspect) out_.aspect();
        break;
    default:
        break;
    }
}

void Controls::padButton(int button, bool down) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        act(Action::Bomb, down, Pad);
        break;
    case SDL_CONTROLLER_BUTTON_X:
        act(Action::Reload, down, Pad);
        break;
    case SDL_CONTROLLER_BUTTON_Y:
        act(Action::Health, down, Pad);
        break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        act(Action::NextGun, down, Pad);
        break;
    case SDL_CONTROLLER_BUTTON_START:
        act(Action::Pause, down, Pad);
        break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
        act(Action::Back, down, Pad);
        break;
    default:
        break;
    }
}

bool Controls::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is claimed but ignored, or holding a key would toggle full screen or tap a
        // button over and over.
        if (e.key.repeat) return true;
        const Action a = keys_.actionFor(e.key.keysym.sym);
        if (a != Action::Count) act(a, e.type == SDL_KEYDOWN, Key);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events; those and the other mouse buttons are left to
        // the window.
        if (e.button.button != SDL_BUTTON_RIGHT || e.button.which == SDL_TOUCH_MOUSEID) return false;
        press(fire_, Mouse, e.type == SDL_MOUSEBUTTONDOWN);
        return true;
    case SDL_WINDOWEVENT:
        // A key or button let go in another window never comes back as released here.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            releaseAll();
        return false;
    case SDL_CONTROLLERDEVICEADDED: {
        if (!controllersOpen_) return true;
        // Here the event's which is a device index, while the removal event carries an instance
        // id, so the map is keyed by the id read from the opened pad.
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) {
            kestrel::log::warn("controls", "cannot open game controller %d: %s", e.cdevice.which,
                               SDL_GetError());
            return true;
        }
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads_.count(id)) {
            SDL_GameControllerClose(pad); // already open: the add came twice
        } else {
            pads_[id] = pad;
            kestrel::log::write(kestrel::log::Level::Info, "controls",
                                std::string("game controller: ") +
                                    (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
        }
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = pads_.find(e.cdevice.which);
        if (it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            // A Hold records Pad as one source, not which pad it was, so losing one lets go of
            // everything.
            releaseAll();
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_RIGHTX:
            stickX_ = axis(e.caxis.value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
        case SDL_CONTROLLER_AXIS_RIGHTY:
            stickY_ = axis(e.caxis.value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            if (!triggerHeld_ && e.caxis.value >= kTriggerPress) {
                triggerHeld_ = true;
                press(fire_, Pad, true);
            } else if (triggerHeld_ && e.caxis.value <= kTriggerRelease) {
                triggerHeld_ = false;
                press(fire_, Pad, false);
            }
            break;
        default:
            break;
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        padButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    default:
        return false;
    }
}

void Controls::frame() {
    const bool tilted = stickX_ != 0 || stickY_ != 0;
    if (!tilted) {
        if (aiming_) {
            aiming_ = false;
            if (out_.touch) out_.touch("up", kStickTouch, aimX_, aimY_);
        }
        return;
    }
    const kestrel::Size d = kestrel::Stage::shared().designSize();
    if (!aiming_) {
        aiming_ = true;
        // The finger lands where the last drag ended, then moves within the same frame.
        if (out_.touch) out_.touch("down", kStickTouch, aimX_, aimY_);
    }
    const float step = kStickSpeed * kestrel::Stage::kFrameSeconds;
    // The stick's y points down, design points up.
    aimX_ = std::clamp(aimX_ + stickX_ * step, 0.0f, d.width);
    aimY_ = std::clamp(aimY_ - stickY_ * step, 0.0f, d.height);
    if (out_.touch) out_.touch("move", kStickTouch, aimX_, aimY_);
}

// Withdraws every source a button can have; bomb_ has no mouse source. press() sends nothing for a
// button that is not held, so calling this at rest has no effect. The zeroed stick values stay
// zero until another axis event arrives.
void Controls::releaseAll() {
    press(fire_, Key, false);
    press(fire_, Mouse, false);
    press(fire_, Pad, false);
    press(bomb_, Key, false);
    press(bomb_, Pad, false);
    triggerHeld_ = false;
    stickX_ = stickY_ = 0;
    if (aiming_) {
        aiming_ = false;
        if (out_.touch) out_.touch("up", kStickTouch, aimX_, aimY_);
    }
}

} // namespace desktop
