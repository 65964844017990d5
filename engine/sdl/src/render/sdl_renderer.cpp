/*
 * Turns quads and texts, given in design units with y upwards, into output pixels with y downwards
 * and draws them through SDL. A frame runs from beginFrame, which measures and clears the output,
 * to endFrame, which draws what is still queued and closes the counts. Quads gather in one batch;
 * drawing past it, or changing clips or pictures, flushes it first so that the painting order
 * holds. On SDL's software renderer a textured quad may be tried as a rectangle copy and then by
 * the rasteriser, and joins the batch when both decline.
 */
#include "kestrel_sdl/sdl_renderer.h"
#include "kestrel_sdl/view_fit.h"

#include "kestrel/files.h"
#include "kestrel/log.h"
#include "render/blend_choice.h"
#include "render/geometry_batch.h"
#include "render/picture_store.h"
#include "render/quad_art.h"
#include "render/software_copy.h"
#include "render/software_raster.h"
#include "render/system_font.h"
#include "render/text_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace kestrel_sdl {

using kestrel::Color4;
using kestrel::DrawQuad;
using kestrel::DrawText;
using kestrel::Rect;
using kestrel::Size;
using kestrel::Vec2;

namespace {

// A label starting with this has the rest of it drawn as digits when the picture is missing:
// "digits:42" shows 42.
constexpr const char* kDigitsPrefix = "digits:";

SDL_Color toSdl(Color4 c) { return {c.r, c.g, c.b, c.a}; }

// Tint multiplied into a colour, as SDL's vertex colours do with texels.
SDL_Color tinted(Color4 base, Color4 tint) {
    // Adding 127 rounds to nearest, and 255 leaves a channel unchanged: (200 * 255 + 127) / 255 =
    // 200.
    auto mul = [](int a, int b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
    return {mul(base.r, tint.r), mul(base.g, tint.g), mul(base.b, tint.b), mul(base.a, tint.a)};
}

bool finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Scales d to length 1. Edges of a thousandth of a pixel or less have no usable direction and
// would divide by almost nothing, so they give the fallback.
SDL_FPoint unit(SDL_FPoint d, SDL_FPoint fallback) {
    float len = std::hypot(d.x, d.y);
    return len > 1e-3f ? SDL_FPoint{d.x / len, d.y / len} : fallback;
}

bool isFontFile(const std::string& name) {
    auto ext = std::filesystem::path(name).extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

// "enemies/soldier_run.png" -> "soldier_run": enough to recognise the picture on a small box.
std::string shortName(const std::string& name) {
    std::string s = std::filesystem::path(name).stem().string();
    return s.empty() ? name : s;
}

} // namespace

// State shared by the renderer's methods. Clips are in pixels of the drawn area, and each one is
// already cut to those below it, so the last alone decides what shows.
struct SdlRenderer::Impl {
    Impl(SDL_Renderer* r, Size d) : renderer(r), design(d), batch(r), pictures(r), texts(r), raster(r) {
        batch.setPages(&pictures.pages());
        // KESTREL_SOFTWARE_COPY=0 draws upright pictures as geometry too (to compare the two).
        const char* copy = std::getenv("KESTREL_SOFTWARE_COPY");
        SDL_RendererInfo info;
        const bool softwareRenderer =
            SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // Turning the copy off turns the rasteriser off too, since rasterOn needs software.
        software = softwareRenderer && !(copy && std::strcmp(copy, "0") == 0);
        rasterOn = software && SoftwareRaster::wanted();
        // KESTREL_OPAQUE=0 blends every quad, to compare. SDL's software renderer fills its own way.
        const char* opaque = std::getenv("KESTREL_OPAQUE");
        writeOpaque = !softwareRenderer && !(opaque && std::strcmp(opaque, "0") == 0);
        measure();
    }

    SDL_Renderer* renderer;
    Size design;
    Color4 clear{0, 0, 0, 255};
    bool labels = true;
    GeometryBatch batch;
    PictureStore pictures;
    TextCache texts;
    bool fontLooked = false;
    std::string fontRequest, font;
    std::vector<SDL_Rect> clips;
    bool clipEmpty = false;
    int outW = 0, outH = 0;
    float sx = 1, sy = 1;
    bool keepAspect = false;
    bool software = false; // SDL's software renderer: upright pictures are copied as rectangles
    SoftwareRaster raster;
    bool rasterOn = false;    // and turned ones filled by our own rasteriser
    bool writeOpaque = false; // large opaque quads are written without blending (blend_choice.h)
    SDL_Rect viewport{0, 0, 0, 0};
    FrameStats current, last;
    int loadsAtBegin = 0;

    // outW and outH are the drawn area's: the whole output, or the bordered viewport inside it.
    void measure() {
        // An unknown output size counts as empty rather than keeping an old one.
        if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) outW = outH = 0;
        const ViewFit fit{{float(outW), float(outH)}, design, keepAspect};
        const kestrel::Rect vp = fit.viewport();
        viewport = {int(vp.origin.x), int(vp.origin.y), int(vp.size.width), int(vp.size.height)};
        outW = viewport.w;
        outH = viewport.h;
        // A design side of zero would divide by zero, so its scale becomes 1.
        sx = design.width > 0 ? outW / design.width : 1;
        sy = design.height > 0 ? outH / design.height : 1;
        constexpr float kMargin = 64;
        // The guard reaches 64 pixels past the drawn area on each side: 800 x 600 gives -64, -64,
        // 928, 728.
        batch.setGuard({-kMargin, -kMargin, outW + 2 * kMargin, outH + 2 * kMargin});
    }

    // Flips y as well as scaling: with a design height of 600 and sy = 2, y = 100 lands on row
    // (600 - 100) * 2 = 1000.
    SDL_FPoint toPixel(Vec2 p) const { return {p.x * sx, (design.height - p.y) * sy}; }

    // False when the quad cannot touch the visible (and clipped) part of the output.
    bool onScreen(const SDL_FPoint p[4]) const {
        // Tests only the box around the corners, so a turned quad near a screen corner may pass
        // without showing; one that does show is not dropped.
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
            y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
        }
        SDL_Rect area = clips.empty() ? SDL_Rect{0, 0, outW, outH} : clips.back();
        return x1 >= area.x && x0 <= area.x + area.w && y1 >= area.y && y0 <= area.y + area.h;
    }

    void applyClip() {
        // An empty clip is not handed to SDL. Its clipping is switched off instead, and drawQuad
        // and drawText return early on clipEmpty.
        clipEmpty = !clips.empty() && (clips.back().w <= 0 || clips.back().h <= 0);
        if (clips.empty() || clipEmpty)
            SDL_RenderSetClipRect(renderer, nullptr);
        else
            SDL_RenderSetClipRect(renderer, &clips.back());
    }

    const std::string& defaultFont() {
        // The search runs once and a failure is remembered too; setDefaultFont clears the flag to
        // make it run again.
        if (!fontLooked) {
            fontLooked = true;
            font = fontRequest.empty() ? findSystemFont() : fontRequest;
            if (font.empty()) kestrel::log::warnOnce("sdl", "no font found: texts are not drawn");
        }
        return font;
    }

    std::string fontFor(const std::string& requested) {
        // A name without a font file's extension goes to the default font silently; only a font
        // file that cannot be resolved is warned about.
        if (!requested.empty() && isFontFile(requested)) {
            std::string path = kestrel::files::resolve(requested);
            if (!path.empty()) return path;
            kestrel::log::warnOnce("sdl", "missing font, using the default: " + requested);
        }
        return defaultFont();
    }

    // A text texture centred on c, its rows along u and its columns down v (unit vectors, pixels).
    void drawTextQuad(const TextCache::Text& t, SDL_FPoint c, SDL_FPoint u, SDL_FPoint v, float hw, float hh,
                      SDL_Color colour) {
        SDL_FPoint tl{c.x - u.x * hw - v.x * hh, c.y - u.y * hw - v.y * hh};
        // Upright text on whole pixels stays sharp under linear filtering.
        float dx = 0, dy = 0;
        // Exact comparison works here: unit divides a level or plumb edge by its own length, which
        // gives exactly 1 and 0. The whole quad is shifted, not resized: a left edge at 10.25
        // moves by -0.25.
        if (u.x == 1 && u.y == 0 && v.x == 0 && v.y == 1)
            dx = std::round(tl.x) - tl.x, dy = std::round(tl.y) - tl.y;
        auto corner = [&](float su, float sv) {
            return SDL_FPoint{c.x + dx + u.x * hw * su + v.x * hh * sv,
                              c.y + dy + u.y * hw * su + v.y * hh * sv};
        };
        // Bottom-left, bottom-right, top-right, top-left, the order used for quads throughout. v
        // points down the screen, so sv = 1 is the bottom row, matching texture v = 1.
        const SDL_FPoint p[4] = {corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1)};
        static const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        batch.addQuad(t.texture, p, colour, uv);
    }

    void drawPlaceholder(const DrawQuad& q, const SDL_FPoint p[4]) {
        const std::string& name = q.label.empty() ? q.texture : q.label;
        // The fill depends on the name, then takes the quad's tint and alpha, so a faded quad
        // keeps a faded placeholder.
        SDL_Color fill = tinted(placeholderColor(name), q.color);
        drawPlaceholderBox(batch, p, fill);
        ++current.placeholders;
        if (labels) drawLabel(shortName(name), p, fill);
    }

    void drawLabel(const std::string& name, const SDL_FPoint p[4], SDL_Color fill) {
        // The bottom edge gives the reading direction and the left edge, from top to bottom, the
        // direction of the rows; their lengths are the box's size even when it is turned.
        SDL_FPoint across{p[1].x - p[0].x, p[1].y - p[0].y}, down{p[0].x - p[3].x, p[0].y - p[3].y};
        float w = std::hypot(across.x, across.y), h = std::hypot(down.x, down.y);
        if (w < 24 || h < 14) return;
        const std::string& path = defaultFont();
        if (path.empty()) return;
        // 28% of the height within 9 to 14 pixels: a box 40 high gets 11, one 20 high gets 9.
        int px = int(std::clamp(h * 0.28f, 9.0f, 14.0f));
        TextCache::Text t = texts.get(path, px, name);
        if (!t.texture) return;
        // Long names shrink to leave 2 pixels free at each end: a text 100 wide in a box 84 wide
        // is scaled by 0.8. Below half size it would be unreadable and is left out.
        float scale = std::min(1.0f, (w - 4) / float(t.width));
        if (scale < 0.5f) return;
        // Names stay readable on mirrored and upside-down boxes.
        SDL_FPoint u = unit(across, {1, 0}), v = unit(down, {0, 1});
        // Each axis is flipped on its own, which undoes mirroring as well as turning. For a box on
        // its side the second test settles the tie, so u points down and v left, and the text
        // still reads unmirrored.
        if (u.x < 0 || (u.x == 0 && u.y < 0)) u = {-u.x, -u.y};
        if (v.y < 0 || (v.y == 0 && v.x > 0)) v = {-v.x, -v.y};
        SDL_FPoint c{(p[0].x + p[1].x + p[2].x + p[3].x) / 4, (p[0].y + p[1].y + p[2].y + p[3].y) / 4};
        // Weighted brightness times 1000, since the weights add up to 1000. A grey of 200 gives
        // 200000, above 150000, so its ink is black.
        bool light = fill.r * 299 + fill.g * 587 + fill.b * 114 > 150 * 1000;
        SDL_Color ink = light ? SDL_Color{0, 0, 0, fill.a} : SDL_Color{255, 255, 255, fill.a};
        drawTextQuad(t, c, u, v, t.width * scale / 2, t.height * scale / 2, ink);
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* r, Size design) : impl_(std::make_unique<Impl>(r, design)) {}

// Defined here because destroying impl_ needs the complete Impl.
SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::setDesignSize(Size design) {
    impl_->design = design;
    // The scale follows at once, but SDL's own viewport is set only in beginFrame.
    impl_->measure();
}

Size SdlRenderer::designSize() const { return impl_->design; }

void SdlRenderer::setKeepAspect(bool on) {
    impl_->keepAspect = on;
    impl_->measure();
}

bool SdlRenderer::keepsAspect() const { return impl_->keepAspect; }
void SdlRenderer::setClearColor(Color4 c) { impl_->clear = c; }
void SdlRenderer::setPlaceholderLabels(bool on) { impl_->labels = on; }

void SdlRenderer::setDefaultFont(const std::string& path) {
    impl_->fontRequest = path;
    // Drops the remembered answer; the next text or label that needs the default font looks again.
    // An empty path asks for a system font.
    impl_->fontLooked = false;
}

std::string SdlRenderer::defaultFontPath() const { return impl_->defaultFont(); }
const FrameStats& SdlRenderer::lastFrameStats() const { return impl_->last; }
int SdlRenderer::pictureLoads() const { return impl_->pictures.loads(); }
long long SdlRenderer::pictureBytes() const { return impl_->pictures.bytes(); }

void SdlRenderer::preparePicture(const std::string& texture) { preparePictures({texture}); }

void SdlRenderer::preparePictures(const std::vector<std::string>& textures) {
    impl_->batch.flush(); // a batch may be open on a page
    impl_->pictures.prepare(textures);
}
bool SdlRenderer::isMissing(const std::string& texture) const { return impl_->pictures.isMissing(texture); }
SDL_Renderer* SdlRenderer::sdlRenderer() const { return impl_->renderer; }

void SdlRenderer::clearCaches() {
    // Queued quads still refer to textures in these caches, so they are drawn before the caches
    // are emptied.
    impl_->batch.flush();
    impl_->pictures.clear();
    impl_->texts.clear();
}

void SdlRenderer::beginFrame() {
    Impl& m = *impl_;
    // Measured every frame, so a resized window is picked up here.
    m.measure();
    m.clips.clear();
    // Undoes the viewport a kept aspect left from the frame before.
    SDL_RenderSetViewport(m.renderer, nullptr);
    m.applyClip();
    // The clear reaches the whole output, so the borders of a kept aspect are the clear colour.
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    if (m.keepAspect) {
        SDL_RenderSetViewport(m.renderer, &m.viewport);
        SDL_SetRenderDrawColor(m.renderer, m.clear.r, m.clear.g, m.clear.b, m.clear.a);
        // SDL_RenderClear ignores the viewport, so the drawn area is filled as a rectangle
        // instead. The borders keep the black of the clear above.
        SDL_RenderFillRect(m.renderer, nullptr);
    } else {
        SDL_SetRenderDrawColor(m.renderer, m.clear.r, m.clear.g, m.clear.b, m.clear.a);
        SDL_RenderClear(m.renderer);
    }
    // Untextured geometry blends with the draw blend mode.
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    m.current = {};
    // loads() is a running total; endFrame subtracts this to get the frame's own share.
    m.loadsAtBegin = m.pictures.loads();
    m.batch.resetCalls();
}

void SdlRenderer::drawQuad(const DrawQuad& q) {
    Impl& m = *impl_;
    if (m.clipEmpty || q.color.a == 0) return;
    for (const Vec2& c : q.corners)
        if (!finite(c)) return;
    const SDL_FPoint p[4] = {m.toPixel(q.corners[0]), m.toPixel(q.corners[1]), m.toPixel(q.corners[2]),
                             m.toPixel(q.corners[3])};
    if (!m.onScreen(p)) return;
    ++m.current.quads;
    // Placeholders and digits standing in for a missing picture take its blending too.
    const SDL_BlendMode blended = q.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (q.texture.empty()) {
        m.batch.setBlendMode(blended);
        m.batch.addQuad(nullptr, p, toSdl(q.color), nullptr);
        return;
    }
    const PictureStore::Picture& pic = m.pictures.get(q.texture);
    m.batch.setBlendMode(m.writeOpaque ? quadBlendMode(q.additive, pic.opaque, q.color.a, p) : blended);
    if (!pic.texture) {
        if (q.label.rfind(kDigitsPrefix, 0) == 0) {
            drawBitmapDigits(m.batch, p,
                             std::string_view(q.label).substr(std::char_traits<char>::length(kDigitsPrefix)),
                             toSdl(q.color));
            ++m.current.placeholders;
        } else {
            m.drawPlaceholder(q, p);
        }
        return;
    }
    Rect s = q.source;
    // An empty source means the whole picture. The negated test also catches sizes that are not
    // numbers.
    if (!(s.size.width > 0 && s.size.height > 0)) s = Rect(0, 0, float(pic.width), float(pic.height));
    const float tw = float(pic.textureWidth), th = float(pic.textureHeight);
    // The picture may sit inside a larger texture, so its offset is added before dividing: a
    // picture at x = 128, 64 wide, in a texture 512 wide spans u 0.25 to 0.375.
    const float u0 = (pic.x + s.minX()) / tw, u1 = (pic.x + s.maxX()) / tw;
    const float v0 = (pic.y + s.minY()) / th, v1 = (pic.y + s.maxY()) / th;
    // Source rows run downwards. A rotated frame was packed turned a quarter clockwise, so the
    // picture's top-left corner sits at the packed rectangle's top-right.
    const SDL_FPoint upright[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    const SDL_FPoint turned[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    if (m.software && !q.sourceRotated) {
        // The copy goes to SDL at once, so queued quads must go first or they would cover it.
        m.batch.flush(); // what came before stays below
        const SDL_FRect src{pic.x + s.minX(), pic.y + s.minY(), s.size.width, s.size.height};
        if (copyUpright(m.renderer, pic.texture, p, src, toSdl(q.color),
                        q.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, m.outW, m.outH))
            return;
    }
    if (m.rasterOn) {
        // Flushed here as well because a rotated frame skips the copy above and its flush.
        m.batch.flush();
        const float x0 = pic.x + s.minX(), x1 = pic.x + s.maxX(), y0 = pic.y + s.minY(),
                    y1 = pic.y + s.maxY();
        // The same corner orders as upright and turned, but in texels rather than fractions of the
        // texture.
        const SDL_FPoint uprightTexels[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        const SDL_FPoint turnedTexels[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        // Widened to whole texels so that partly covered ones stay readable: 10.25 to 20.5 becomes
        // x = 10, width 21 - 10 = 11.
        const SDL_Rect source{int(std::floor(x0)), int(std::floor(y0)),
                              int(std::ceil(x1)) - int(std::floor(x0)),
                              int(std::ceil(y1)) - int(std::floor(y0))};
        if (m.raster.drawQuad(pic.texture, p, q.sourceRotated ? turnedTexels : uprightTexels, source,
                              toSdl(q.color), q.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND))
            return;
    }
    m.batch.addQuad(pic.texture, p, toSdl(q.color), q.sourceRotated ? turned : upright);
}

// Centres the text on the box's corners and turns it with the box, but takes its size from the
// rendered texture, so it is not stretched to fill the box.
void SdlRenderer::drawText(const DrawText& t) {
    Impl& m = *impl_;
    if (m.clipEmpty || t.text.empty() || !(t.fontSize > 0) || t.color.a == 0) return;
    for (const Vec2& c : t.corners)
        if (!finite(c)) return;
    const std::string path = m.fontFor(t.font);
    if (path.empty()) return;
    // Rendered at output size, so a font size of 20 with sy = 1.5 asks for 30 pixels.
    int px = static_cast<int>(std::lround(std::clamp(t.fontSize * m.sy, 1.0f, 256.0f)));
    TextCache::Text tex = m.texts.get(path, px, t.text);
    if (!tex.texture) return;
    m.batch.setBlendMode(SDL_BLENDMODE_BLEND);
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = m.toPixel(t.corners[i]);
    SDL_FPoint c{(p[0].x + p[1].x + p[2].x + p[3].x) / 4, (p[0].y + p[1].y + p[2].y + p[3].y) / 4};
    SDL_FPoint u = unit({p[1].x - p[0].x, p[1].y - p[0].y}, {1, 0});
    // A box without height takes its rows' direction from u turned a quarter: (1, 0) gives (0, 1),
    // down the screen.
    SDL_FPoint v = unit({p[0].x - p[3].x, p[0].y - p[3].y}, {-u.y, u.x});
    // The texture was sized by sy alone; sx / sy restores the horizontal scale. With sx = 2 and sy
    // = 1 a texture 100 wide is drawn 200 wide.
    float hw = tex.width * (m.sx / m.sy) / 2, hh = tex.height / 2.0f;
    m.drawTextQuad(tex, c, u, v, hw, hh, toSdl(t.color));
    ++m.current.texts;
}

void SdlRenderer::pushClip(const Rect& r) {
    Impl& m = *impl_;
    // Quads already queued belong to the old clip.
    m.batch.flush();
    // Far beyond the output is as good as the edge; a clip that is not a number shows nothing.
    auto px = [](float v) { return std::isfinite(v) ? int(std::lround(std::clamp(v, -1e6f, 1e6f))) : 0; };
    // Edges are rounded, not sizes, so clips sharing an edge meet without a gap or overlap.
    int x0 = px(r.minX() * m.sx), x1 = px(r.maxX() * m.sx);
    // The flip makes maxY the top: with a design height of 600 and sy = 2, y 100 to 200 becomes
    // rows 800 to 1000.
    int y0 = px((m.design.height - r.maxY()) * m.sy), y1 = px((m.design.height - r.minY()) * m.sy);
    SDL_Rect want{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_Rect outer = m.clips.empty() ? SDL_Rect{0, 0, m.outW, m.outH} : m.clips.back();
    SDL_Rect inside{0, 0, 0, 0};
    // Without overlap an empty clip is still pushed, so the matching popClip removes the right
    // one.
    if (!SDL_IntersectRect(&want, &outer, &inside)) inside = {0, 0, 0, 0};
    m.clips.push_back(inside);
    m.applyClip();
}

void SdlRenderer::popClip() {
    Impl& m = *impl_;
    if (m.clips.empty()) {
        kestrel::log::warnOnce("sdl", "popClip without a pushClip");
        return;
    }
    m.batch.flush();
    m.clips.pop_back();
    m.applyClip();
}

void SdlRenderer::endFrame() {
    Impl& m = *impl_;
    // Comes first: the last draw calls must be counted, and queued text drawn before the text
    // cache ends its frame.
    m.batch.flush();
    if (!m.clips.empty()) kestrel::log::warnOnce("sdl", "frame ended with clips still pushed");
    m.clips.clear();
    m.applyClip();
    m.current.batches = m.batch.calls();
    m.current.loads = m.pictures.loads() - m.loadsAtBegin;
    m.last = m.current;
    m.texts.endFrame();
}

} // namespace kestrel_sdl
