#pragma once
// What the tree asks of a drawing back end. The headless back end records the calls; the SDL
// desktop back end draws them.
#include "kestrel/geometry.h"

#include <string>
#include <vector>

namespace kestrel {

// One textured (or, with an empty texture name, plain) quad in design points.
// corners: bottom-left, bottom-right, top-right, top-left after the node's world transform.
struct DrawQuad {
    std::string texture; // picture file the pixels come from; "" for a solid colour
    Rect source;         // pixel rectangle within the picture (y down, as in the file)
    bool sourceRotated = false;
    Vec2 corners[4];
    Color4 color;          // tint and opacity
    Size declaredSize;     // size the picture claims, for placeholders when the file is absent
    std::string label;     // frame or node name, for placeholders and debugging
    bool additive = false; // added onto what is below (glows, fire) instead of blended over it
};

struct DrawText {
    std::string text;
    std::string font;
    float fontSize = 0;
    Vec2 corners[4];
    Color4 color;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void drawQuad(const DrawQuad& q) = 0;
    virtual void drawText(const DrawText&) {}
    // Clipping in design points (axis aligned); nested clips intersect.
    virtual void pushClip(const Rect&) {}
    virtual void popClip() {}
    virtual void endFrame() {}
    // Makes a picture ready before it is first drawn, so that no frame waits for it (a back end that
    // uploads pictures reads it now). Names as in DrawQuad::texture; unknown ones are remembered as missing.
    virtual void preparePicture(const std::string&) {}
    // Several at once; a back end may lay them out better knowing them all.
    virtual void preparePictures(const std::vector<std::string>& names) {
        for (const std::string& n : names)
            preparePicture(n);
    }
};

// Draws nothing; keeps the last frame's calls so tests can check what would be on screen.
class HeadlessRenderer : public Renderer {
public:
    void beginFrame() override {
        quads_.clear();
        texts_.clear();
    }
    void drawQuad(const DrawQuad& q) override {
        if (recording_) quads_.push_back(q);
    }
    void drawText(const DrawText& t) override {
        if (recording_) texts_.push_back(t);
    }
    void setRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }
    const std::vector<DrawQuad>& quads() const { return quads_; }
    const std::vector<DrawText>& texts() const { return texts_; }

private:
    bool recording_ = true;
    std::vector<DrawQuad> quads_;
    std::vector<DrawText> texts_;
};

} // namespace kestrel
