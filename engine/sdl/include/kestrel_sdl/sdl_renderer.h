#pragma once
// SdlRenderer: draws the tree's quads and texts with an SDL_Renderer, stretching the design size over
// the whole output. Quads are batched per texture into SDL_RenderGeometry calls; a batch ends when the
// texture, the blend mode or the clip changes and at the end of the frame. Quads marked additive are
// added onto the output (SDL_BLENDMODE_ADD); all others are alpha blended, except that the
// accelerated renderer writes large quads of fully opaque pictures as they are, which looks the same
// and costs less (render/blend_choice.h; KESTREL_OPAQUE=0 blends them too).
// With SDL's software renderer, upright pictures are copied as whole-pixel rectangles instead (see
// software_copy.h); KESTREL_SOFTWARE_COPY=0 keeps them in the geometry batches.
//
// Pictures are loaded by name (kestrel::files::resolve, then SDL2_image: PNG, WebP) when prepared, else
// on first use, and kept until the renderer goes. Prepared pictures up to 1024 pixels a side share
// atlas pages, so that quads of different pictures (and solid quads among them) stay in one batch; the
// rest have textures of their own. KESTREL_ATLAS=0 in the environment keeps every picture apart.
// A quad whose picture cannot be loaded is still drawn, so a screen is readable without art:
//   - as a placeholder: its corners filled with placeholderColor(label, else texture name), times
//     the quad's tint and opacity, with a darker outline and, when there is room and a font, the
//     name written small in the middle;
//   - except when its label starts with "digits:" (for instance "digits:120"): then the characters
//     after the prefix are drawn in a built-in bitmap font, stretched to fill the quad, in the quad's
//     colour. The font has 0-9 and : / x + - % . and space; other characters are left blank. A digit
//     atlas widget whose picture is missing emits one such quad for its whole string.
// Texts (kestrel::DrawText) are drawn with SDL2_ttf at their font size (points of the design, scaled
// with the output; a node's own scale is not read from the corners, so callers fold it into
// fontSize), centred on their corners' box and turned with its bottom edge. The font is the
// DrawText's font when it names a font file, else a CJK-capable system font; with no font at all,
// texts are not drawn.
#include "kestrel/geometry.h"
#include "kestrel/renderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace kestrel_sdl {

// The stable colour a missing picture of this name is drawn in (opaque, never very dark).
kestrel::Color4 placeholderColor(const std::string& name);

// A frame read back from the output: RGBA, rows from the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Black and transparent outside the picture.
    kestrel::Color4 at(int x, int y) const;
};

// What the last finished frame cost.
struct FrameStats {
    int quads = 0;        // drawQuad calls that drew something
    int batches = 0;      // SDL_RenderGeometry calls
    int placeholders = 0; // quads drawn as placeholders or bitmap digits
    int texts = 0;        // drawText calls that drew something
    int loads = 0;        // pictures read from their files while the frame was drawn (none once prepared)
};

class SdlRenderer : public kestrel::Renderer {
public:
    // Draws on r (not owned; it must outlive this renderer), mapping design points onto its output.
    explicit SdlRenderer(SDL_Renderer* r, kestrel::Size design = {800, 480});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setDesignSize(kestrel::Size design);
    // Keeps the design's aspect inside the output with black borders, instead of stretching it.
    void setKeepAspect(bool on);
    bool keepsAspect() const;
    kestrel::Size designSize() const;
    void setClearColor(kestrel::Color4 c);
    // Writes the names of missing pictures on their placeholders (on by default).
    void setPlaceholderLabels(bool on);
    // Font file used when a DrawText names none; "" looks for a system font (the default). A file
    // that cannot be opened means no text.
    void setDefaultFont(const std::string& path);
    // The font file texts fall back to, "" when none was found.
    std::string defaultFontPath() const;

    // Clears the output and resets the clip stack.
    void beginFrame() override;
    void drawQuad(const kestrel::DrawQuad& q) override;
    void drawText(const kestrel::DrawText& t) override;
    void pushClip(const kestrel::Rect& designRect) override;
    void popClip() override;
    // Draws what is still batched; the frame is then ready to read back or present.
    void endFrame() override;
    // Reads the picture now (at most once), so that drawing it later costs no file read.
    void preparePicture(const std::string& texture) override;
    // Reads them all now; the small ones share atlas pages, so that they draw in common batches.
    void preparePictures(const std::vector<std::string>& textures) override;

    const FrameStats& lastFrameStats() const;
    // Pictures read from their files since the renderer was made, in frames or prepared.
    int pictureLoads() const;
    // Bytes of pixels the renderer holds for pictures (atlas pages counted whole; texts apart).
    long long pictureBytes() const;
    // True once the picture has been looked at and could not be loaded.
    bool isMissing(const std::string& texture) const;
    // Forgets loaded pictures and rendered texts (they load again when next drawn).
    void clearCaches();

    // The output as it stands (call after endFrame, before presenting).
    Pixels readPixels() const;
    // Saves the output as a PNG file; false (logged) when it cannot be read or written.
    bool saveScreenshot(const std::string& path) const;

    SDL_Renderer* sdlRenderer() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace kestrel_sdl
