/*
 * Opens an SDL window with its renderer and turns SDL events into touch, background, back-key and
 * quit callbacks. pollEvents() drains the queue into handleEvent(), which offers each event to
 * onEvent before acting on it. Positions pass through toDesign(), which relies on the client size
 * last stored by remember(), so that size must follow each resize. The left mouse button is touch
 * 0, while fingers get numbers from kFirstFingerTouch upwards.
 */
#include "kestrel_sdl/window.h"

#include "kestrel_sdl/view_fit.h"

#include "kestrel/log.h"
#include "kestrel/stage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace kestrel_sdl {

// Owns the SDL objects and the input state. open() fills it step by step, so the destructor has to
// cope with a partly built one.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::uint32_t id = 0;
    bool software = false, vsync = false;
    bool pressed = false, background = false, quit = false;
    int lastX = 0, lastY = 0;
    float width = 0, height = 0; // client area, as the last resize told
    bool keepAspect = false;
    // Fingers down, by slot: slot i is the game's touch kFirstFingerTouch + i.
    std::vector<SDL_FingerID> fingers;
    // The three finger vectors always have the same length. A slot marked false is free, and the
    // id left in it means nothing.
    std::vector<bool> fingerDown;
    std::vector<kestrel::Vec2> fingerAt;

    // Tears down in reverse order of creation. The last call balances the SDL_InitSubSystem in
    // open(), which has succeeded whenever an Impl exists.
    ~Impl() {
        renderer.reset(); // its textures belong to sdl
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

bool softwareFromEnvironment() {
    const char* v = std::getenv("KESTREL_SOFTWARE_RENDER");
    return v && std::strcmp(v, "1") == 0;
}

void updateStageWindowSize(int w, int h) {
    if (w > 0 && h > 0) kestrel::Stage::shared().setWindowSize({float(w), float(h)});
}

// Ignores empty sizes, so the last usable size stays in force for mapping touches.
void remember(Window::Impl& m, int w, int h) {
    if (w <= 0 || h <= 0) return;
    m.width = float(w);
    m.height = float(h);
    updateStageWindowSize(w, h);
}

} // namespace

// Returns null on failure. Once impl exists, an early return lets its destructor undo whatever was
// already created.
std::unique_ptr<Window> Window::open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        kestrel::log::warn("sdl", "no display: %s", SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) {
        kestrel::log::warn("sdl", "cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    impl->id = SDL_GetWindowID(impl->window);
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    impl->software = options.software || softwareFromEnvironment();
    if (!impl->software) {
        // Drawing in 2D tests no depth. Without depth and stencil buffers Mesa's software rasteriser
        // also drops what an opaque quad hides in the tiles it covers whole.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | vsync);
        // Puts the GL defaults back before the second attempt, which would otherwise ask for the
        // same zero-sized buffers again.
        SDL_GL_ResetAttributes();
        if (!impl->sdl) // a driver that insists on a depth buffer
            impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!impl->sdl) {
            kestrel::log::warn("sdl", "no accelerated renderer (%s); drawing in software", SDL_GetError());
            impl->software = true;
        }
    }
    // Reached by request, by environment variable or after both accelerated attempts failed, so
    // isSoftware() tells what is really in use.
    if (impl->software) {
        // Only for this window: a later window may still want an accelerated renderer.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE | vsync);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        if (!impl->sdl) {
            kestrel::log::warn("sdl", "cannot create a renderer: %s", SDL_GetError());
            return nullptr;
        }
    }
    // The vsync flag is only a request; hasVsync() reports what the renderer says it got.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl->sdl, &info) == 0)
        impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Fingers come as fingers, not also as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The real size can differ from the requested one, as in full screen. It is stored now so
    // touches map correctly before any resize event arrives.
    int w = 0, h = 0;
    SDL_GetWindowSize(impl->window, &w, &h);
    remember(*impl, w, h);
    impl->renderer = std::make_unique<SdlRenderer>(impl->sdl, kestrel::Stage::shared().designSize());
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
Window::~Window() = default;

// Drains the whole queue even after a quit event, then returns false from that call onwards.
bool Window::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handleEvent(e);
    return !impl_->quit;
}

// Keeps the raw window position so that setBackground() can cancel the drag where it last was.
void Window::emitTouch(TouchPhase phase, int x, int y) {
    impl_->lastX = x;
    impl_->lastY = y;
    if (onTouch) onTouch(phase, 0, toDesign({float(x), float(y)}));
}

kestrel::Vec2 Window::toDesign(kestrel::Vec2 px) const {
    const ViewFit fit{
        {impl_->width, impl_->height}, kestrel::Stage::shared().designSize(), impl_->keepAspect};
    return fit.toDesign(px);
}

// Both sides must change together, or touches would no longer match the picture as drawn.
void Window::setKeepAspect(bool on) {
    impl_->keepAspect = on;
    impl_->renderer->setKeepAspect(on);
}

bool Window::keepsAspect() const { return impl_->keepAspect; }

bool Window::setIcon(const std::string& file) {
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        kestrel::log::warnOnce("sdl", "no window icon: " + file);
        return false;
    }
    // SDL makes its own copy of the icon, so the surface can be freed straight away.
    SDL_SetWindowIcon(impl_->window, icon);
    SDL_FreeSurface(icon);
    return true;
}

// Tracks each finger by slot, so the game sees a stable touch number from down to up. Events
// naming another window are dropped; a window id of 0 is accepted.
void Window::handleFinger(const SDL_Event& e) {
    Impl& m = *impl_;
    const SDL_TouchFingerEvent& f = e.tfinger;
    if (f.windowID != 0 && f.windowID != m.id) return;
    std::size_t slot = 0;
    // The down flag is part of the match because a released slot still holds its old finger id,
    // which SDL may use again.
    while (slot < m.fingers.size() && !(m.fingerDown[slot] && m.fingers[slot] == f.fingerId))
        ++slot;
    const bool known = slot < m.fingers.size();
    // SDL gives finger positions as fractions of the window: 0.5 across a 1280-pixel width is
    // pixel 640.
    const kestrel::Vec2 at = toDesign({f.x * m.width, f.y * m.height});
    if (e.type == SDL_FINGERDOWN) {
        if (known) return; // a second down for the same finger: keep the first
        // Takes the lowest free slot. With fingers in slots 0 and 1, lifting the first lets the
        // next finger reuse 0, so the vectors grow only to the largest number held at once.
        slot = 0;
        while (slot < m.fingers.size() && m.fingerDown[slot])
            ++slot;
        if (slot == m.fingers.size()) {
            m.fingers.push_back(0);
            m.fingerDown.push_back(false);
            m.fingerAt.emplace_back();
        }
        m.fingers[slot] = f.fingerId;
        m.fingerDown[slot] = true;
        m.fingerAt[slot] = at;
        if (onTouch) onTouch(TouchPhase::Began, kFirstFingerTouch + int(slot), at);
        return;
    }
    // Drops a move or lift for a finger that is not held, for example one that setBackground()
    // already cancelled.
    if (!known) return;
    m.fingerAt[slot] = at;
    if (e.type == SDL_FINGERMOTION) {
        if (onTouch) onTouch(TouchPhase::Moved, kFirstFingerTouch + int(slot), at);
    } else {
        m.fingerDown[slot] = false;
        if (onTouch) onTouch(TouchPhase::Ended, kFirstFingerTouch + int(slot), at);
    }
}

// Cancels all held touches before onBackground runs, so the game gets no background notice with a
// touch still open. Repeated calls do nothing: minimising may also bring a focus loss, yet the
// callback fires once.
void Window::setBackground(bool on) {
    Impl& m = *impl_;
    if (m.background == on) return;
    // A drag does not survive leaving the window; its button-up may never come.
    if (on && m.pressed) {
        // Cleared before the callback; a button-up that does arrive later is then ignored by
        // handleEvent().
        m.pressed = false;
        emitTouch(TouchPhase::Cancelled, m.lastX, m.lastY);
    }
    // The test of `on` sits in the loop condition, so coming back to the foreground cancels
    // nothing.
    for (std::size_t i = 0; on && i < m.fingers.size(); ++i) {
        if (!m.fingerDown[i]) continue;
        m.fingerDown[i] = false;
        if (onTouch) onTouch(TouchPhase::Cancelled, kFirstFingerTouch + int(i), m.fingerAt[i]);
    }
    m.background = on;
    if (on && onBackground) onBackground();
    if (!on && onForeground) onForeground();
}

// When onEvent returns true the event is consumed entirely, so a swallowed resize or quit does not
// update the window's state either.
void Window::handleEvent(const SDL_Event& e) {
    Impl& m = *impl_;
    if (onEvent && onEvent(e)) return;
    switch (e.type) {
    case SDL_QUIT:
        // Closing the last window makes SDL send a close event and then SDL_QUIT; the flag keeps
        // onQuit to a single call.
        if (!m.quit && onQuit) onQuit();
        m.quit = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        setBackground(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setBackground(false);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.windowID != m.id) break;
        switch (e.window.event) {
        // Sent for size changes by the user and by the program alike, unlike
        // SDL_WINDOWEVENT_RESIZED.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            remember(m, e.window.data1, e.window.data2);
            break;
        // Not shown/hidden: X11 sends a hide and a show while the window first appears.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            setBackground(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            setBackground(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            if (!m.quit && onQuit) onQuit();
            m.quit = true;
            break;
        default:
            break;
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(e);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A mouse event synthesised from a touch would repeat what handleFinger() already reports.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.windowID != m.id || e.button.button != SDL_BUTTON_LEFT || m.pressed) break;
        m.pressed = true;
        emitTouch(TouchPhase::Began, e.button.x, e.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Moves count only during a press, so hovering produces no touches.
        if (e.motion.windowID != m.id || !m.pressed) break;
        emitTouch(TouchPhase::Moved, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.windowID != m.id || e.button.button != SDL_BUTTON_LEFT || !m.pressed) break;
        m.pressed = false;
        emitTouch(TouchPhase::Ended, e.button.x, e.button.y);
        break;
    case SDL_KEYDOWN:
        // Without this, holding F11 would keep flipping full screen.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            if (onBackKey) onBackKey();
        } else if (e.key.keysym.sym == SDLK_F11) {
            toggleFullscreen();
        }
        break;
    default:
        break;
    }
}

void Window::present() { SDL_RenderPresent(impl_->sdl); }

void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        kestrel::log::warnOnce("sdl", std::string("cannot change full screen: ") + SDL_GetError());
        return;
    }
    // The resize event follows later; touches in between already map onto the new size.
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    remember(*impl_, w, h);
}

void Window::toggleFullscreen() { setFullscreen(!isFullscreen()); }

bool Window::isFullscreen() const {
    // Matches both kinds of full screen, though setFullscreen() uses only the desktop kind.
    return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool Window::quitRequested() const { return impl_->quit; }
bool Window::inBackground() const { return impl_->background; }
bool Window::isSoftware() const { return impl_->software; }
bool Window::hasVsync() const { return impl_->vsync; }

// Asks SDL for the current size, whereas toDesign() uses the remembered one.
kestrel::Size Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {float(w), float(h)};
}

std::uint32_t Window::id() const { return impl_->id; }
SdlRenderer& Window::renderer() { return *impl_->renderer; }
SDL_Window* Window::sdlWindow() const { return impl_->window; }

} // namespace kestrel_sdl
