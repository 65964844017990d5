#pragma once
// Shared by the SDL back end tests: an X display (our own Xvfb when DISPLAY is unset), a software
// drawn window of a chosen size, and pixel checks in design points.
#include "kestrel/files.h"
#include "kestrel/geometry.h"
#include "kestrel/stage.h"
#include "kestrel_sdl/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

namespace kestrel {
inline void PrintTo(const Color4& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
} // namespace kestrel

namespace sdltest {

// True when an X server can be reached, starting a private Xvfb if needed; else why not.
bool ensureDisplay(std::string& why);

// Colours compared on red, green and blue (read-back alpha is always opaque).
inline bool nearWithin(kestrel::Color4 a, kestrel::Color4 b, int tolerance) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}
inline bool near(kestrel::Color4 a, kestrel::Color4 b) { return nearWithin(a, b, 8); }

inline constexpr kestrel::Color4 kBlack{0, 0, 0, 255};

class SdlTest : public ::testing::Test {
protected:
    // Window size in pixels; the design stays 800 x 480 and is stretched over it.
    virtual kestrel::Size windowSize() const { return {800, 480}; }
    // SDL's software renderer by default: the same pixels everywhere. The accelerated one falls back
    // to software where there is none.
    virtual bool software() const { return true; }

    void SetUp() override {
        savedRoots = kestrel::files::searchRoots();
        kestrel::files::setSearchRoots({std::string(TRAVUN_FIXTURES_DIR)});
        std::string why;
        if (!ensureDisplay(why)) GTEST_SKIP() << "no X display: " << why;
        kestrel::Stage::shared().setDesignSize({800, 480});
        kestrel_sdl::WindowOptions o;
        o.title = "kestrel sdl test";
        o.width = int(windowSize().width);
        o.height = int(windowSize().height);
        o.software = software();
        o.vsync = false;
        window = kestrel_sdl::Window::open(o);
        ASSERT_TRUE(window) << "a display was there but no window opened";
        renderer().setPlaceholderLabels(false);
    }

    void TearDown() override {
        window.reset();
        kestrel::files::setSearchRoots(savedRoots);
        kestrel::Stage::shared().reset();
        kestrel::Stage::shared().setRenderer(nullptr);
        kestrel::Stage::shared().setWindowSize({800, 480});
    }

    kestrel_sdl::SdlRenderer& renderer() { return window->renderer(); }

    // Draws one frame of quads and reads it back.
    kestrel_sdl::Pixels frame(const std::vector<kestrel::DrawQuad>& quads) {
        renderer().beginFrame();
        for (const kestrel::DrawQuad& q : quads)
            renderer().drawQuad(q);
        renderer().endFrame();
        return renderer().readPixels();
    }

    // The read-back pixel under a design point.
    kestrel::Color4 at(const kestrel_sdl::Pixels& px, float x, float y) const {
        return px.at(int(x * px.width / 800.0f), int((480 - y) * px.height / 480.0f));
    }

    std::unique_ptr<kestrel_sdl::Window> window;
    std::vector<std::string> savedRoots;
};

// A quad over a design rectangle, corners counter-clockwise from the bottom-left.
inline kestrel::DrawQuad quadAt(float x, float y, float w, float h,
                                kestrel::Color4 c = {255, 255, 255, 255}) {
    kestrel::DrawQuad q;
    q.corners[0] = {x, y};
    q.corners[1] = {x + w, y};
    q.corners[2] = {x + w, y + h};
    q.corners[3] = {x, y + h};
    q.color = c;
    q.declaredSize = {w, h};
    return q;
}

// The same quad showing a picture file.
inline kestrel::DrawQuad pictureAt(const std::string& name, float x, float y, float w, float h,
                                   kestrel::Color4 c = {255, 255, 255, 255}) {
    kestrel::DrawQuad q = quadAt(x, y, w, h, c);
    q.texture = name;
    q.label = name;
    return q;
}

} // namespace sdltest
