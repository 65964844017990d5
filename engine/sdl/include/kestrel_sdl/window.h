#pragma once
// Window: the desktop window with its SDL renderer, and the translation of SDL's events into the
// engine's terms. The left mouse button is touch 0 and each finger on a touch screen a touch of its own
// from kFirstFingerTouch on (in design points, through the window's fit of the design),
// Escape is the back key, losing focus or being minimised sends the application to the background
// and coming back brings it to the foreground (each change reported once), closing the window asks to
// quit. F11 switches between the window and full screen. The desktop program wires the callbacks to
// the engine's input and lifecycle.
#include "kestrel/geometry.h"
#include "kestrel_sdl/sdl_renderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace kestrel_sdl {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct WindowOptions {
    std::string title = "kestrel";
    int width = 800, height = 480; // window pixels at the start
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    // SDL's software renderer instead of an accelerated one. Also chosen when the environment has
    // KESTREL_SOFTWARE_RENDER=1, and used whenever the accelerated renderer cannot be created.
    bool software = false;
};

class Window {
public:
    // Null when there is no display or no renderer can be had (the reason is logged). Sets the
    // stage's window size; the renderer maps the stage's design size as it is now.
    static std::unique_ptr<Window> open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::function<void(TouchPhase phase, int id, kestrel::Vec2 design)> onTouch;
    std::function<void()> onBackKey;
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    std::function<void()> onQuit;
    // Sees every event first; true keeps it from the window's own handling (e.g. a host's key map).
    std::function<bool(const SDL_Event&)> onEvent;

    static constexpr int kFirstFingerTouch = 10;

    // Handles every queued event; false once quitting was asked for.
    bool pollEvents();
    // Handles one event (pollEvents feeds it; tests give it events of their own making).
    void handleEvent(const SDL_Event& e);
    // Shows the frame drawn since the last present.
    void present();

    void setFullscreen(bool on);
    void toggleFullscreen();
    bool isFullscreen() const;
    // Keeps the design's aspect with borders instead of stretching it over the window.
    void setKeepAspect(bool on);
    bool keepsAspect() const;
    // The picture file (PNG) the window manager shows for the window; false when it cannot be read.
    bool setIcon(const std::string& file);
    // Window pixels to design points through the current fit.
    kestrel::Vec2 toDesign(kestrel::Vec2 px) const;
    bool quitRequested() const;
    bool inBackground() const;
    bool isSoftware() const;
    bool hasVsync() const;
    // Client area in window pixels.
    kestrel::Size size() const;
    std::uint32_t id() const;

    SdlRenderer& renderer();
    SDL_Window* sdlWindow() const;

    struct Impl;

private:
    explicit Window(std::unique_ptr<Impl> impl);
    void setBackground(bool on);
    void emitTouch(TouchPhase phase, int x, int y);
    void handleFinger(const SDL_Event& e);
    std::unique_ptr<Impl> impl_;
};

} // namespace kestrel_sdl
