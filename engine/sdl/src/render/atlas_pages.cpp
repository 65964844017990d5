/*
 * Packs sets of surfaces into shared textures and tells the caller where each one landed. A pack
 * call first settles pixel format, access and size limits with the renderer, then plans a slot for
 * each picture that fits, then creates pages of the planned heights and last copies the pixels.
 * Pages gather in pages_ over successive calls and live until clear or the destructor, so the
 * texture pointers handed out hold only that long.
 */
#include "render/atlas_pages.h"

#include "kestrel/log.h"
#include "render/blend_choice.h"
#include "render/software_raster.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>

namespace kestrel_sdl {

namespace {
constexpr int kWhite = 4; // side of the white block at a page's top-left corner
// Taken on each side: a 30 x 20 picture fills 32 x 22 in the page.
constexpr int kBorder = 1;

// Where a picture goes before its page exists.
struct Slot {
    std::size_t picture;
    // page counts from the first page of the current pack call, not from the start of pages_.
    int page, x, y; // x, y: the bordered rectangle's top-left
};
} // namespace

AtlasPages::~AtlasPages() { clear(); }

// Destroying an SDL renderer frees its textures too, so this has to run while the renderer still
// exists.
void AtlasPages::clear() {
    for (Page& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pages_.clear();
}

long long AtlasPages::bytes() const {
    long long n = 0;
    for (const Page& p : pages_)
        n += 4LL * p.width * p.height;
    return n;
}

// The block's width is taken off because a picture may open a page right beside it, where pack
// does not test the width again. With a renderer limit of 1024 the side is 1024 - 4 - 2 = 1018.
// The limits are known only once format() has run.
bool AtlasPages::fits(const SDL_Surface* s) const {
    const int side =
        std::min({kMaxSide, pageWidth_ - kWhite - 2 * kBorder, maxPageHeight_ - kWhite - 2 * kBorder});
    return s && s->w > 0 && s->h > 0 && s->w <= side && s->h <= side;
}

Uint32 AtlasPages::format() {
    if (format_ == SDL_PIXELFORMAT_UNKNOWN) {
        // The renderer's own first format, as a picture uploaded alone gets, so that drawing
        // converts no pixels; four bytes with alpha, else the usual one.
        format_ = SDL_PIXELFORMAT_ARGB8888;
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) {
            if (info.num_texture_formats > 0) {
                const Uint32 f = info.texture_formats[0];
                if (!SDL_ISPIXELFORMAT_FOURCC(f) && SDL_BYTESPERPIXEL(f) == 4 && SDL_ISPIXELFORMAT_ALPHA(f))
                    format_ = f;
            }
            // Our own fill of turned pictures reads the pages' texels, which only streaming textures show.
            if ((info.flags & SDL_RENDERER_SOFTWARE) && SoftwareRaster::wanted())
                access_ = SDL_TEXTUREACCESS_STREAMING;
            // 0 means no limit.
            if (info.max_texture_width > 0) pageWidth_ = std::min(pageWidth_, info.max_texture_width);
            if (info.max_texture_height > 0)
                maxPageHeight_ = std::min(maxPageHeight_, info.max_texture_height);
        }
    }
    return format_;
}

std::vector<AtlasPages::Place> AtlasPages::pack(const std::vector<SDL_Surface*>& pictures) {
    std::vector<Place> out(pictures.size());
    format(); // also reads the renderer's largest texture
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (fits(pictures[i])) order.push_back(i);
    // Without this the starting entry in heights would make a page holding nothing but its white
    // block.
    if (order.empty()) return out;
    // Tallest first, so that each row's pictures are of much the same height.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return pictures[a]->h != pictures[b]->h ? pictures[a]->h > pictures[b]->h
                                                : pictures[a]->w > pictures[b]->w;
    });
    std::vector<Slot> slots;
    std::vector<int> heights{kWhite}; // used height of each new page
    int x = kWhite, rowY = 0, rowHeight = kWhite;
    for (std::size_t i : order) {
        const int w = pictures[i]->w + 2 * kBorder, h = pictures[i]->h + 2 * kBorder;
        // Two 1024 x 1024 pictures: the first takes x from 4 to 1030, the second would end at 2056
        // > 2048 and so opens a row at y = 1026, x = 0. Only a page's first row has to step round
        // the block.
        if (x + w > pageWidth_) {
            rowY += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        // Heights never grow in the sorted order, so a page can run out only where a row starts.
        if (rowY + h > maxPageHeight_) {
            heights.push_back(kWhite);
            x = kWhite, rowY = 0, rowHeight = kWhite;
        }
        slots.push_back({i, static_cast<int>(heights.size()) - 1, x, rowY});
        x += w;
        rowHeight = std::max(rowHeight, h);
        heights.back() = std::max(heights.back(), rowY + h);
    }
    const std::size_t first = pages_.size();
    for (int h : heights) {
        Page p;
        p.width = pageWidth_;
        p.height = (h + 3) / 4 * 4;
        p.texture = SDL_CreateTexture(renderer_, format(), access_, p.width, p.height);
        if (!p.texture) {
            kestrel::log::warnOnce("sdl",
                                   std::string("no atlas page, pictures stay apart: ") + SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
            std::vector<std::uint32_t> white(kWhite * kWhite, 0xffffffffu);
            const SDL_Rect block{0, 0, kWhite, kWhite};
            SDL_UpdateTexture(p.texture, &block, white.data(), kWhite * 4);
        }
        // Kept even without a texture, so that the slots' page numbers still match.
        pages_.push_back(p);
    }
    std::vector<std::uint32_t> px;
    for (const Slot& s : slots) {
        const Page& page = pages_[first + static_cast<std::size_t>(s.page)];
        SDL_Surface* picture = pictures[s.picture];
        if (!page.texture) continue;
        // The upload below takes raw texels in the page's own format.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(picture, format(), 0);
        if (!converted) continue;
        // The picture with its border, each border pixel a copy of the nearest edge pixel.
        const int w = picture->w + 2 * kBorder, h = picture->h + 2 * kBorder;
        px.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        SDL_LockSurface(converted);
        for (int y = 0; y < h; ++y) {
            // For a picture 10 high, y runs 0 to 11 and sy goes 0, 0, 1 ... 8, 9, 9.
            const int sy = std::clamp(y - kBorder, 0, picture->h - 1);
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(converted->pixels) +
                                                       static_cast<std::size_t>(sy) * converted->pitch);
            std::uint32_t* dst = px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            dst[0] = row[0];
            std::memcpy(dst + kBorder, row, static_cast<std::size_t>(picture->w) * 4);
            dst[w - 1] = row[picture->w - 1];
        }
        SDL_UnlockSurface(converted);
        // After the unlock, since fullyOpaque takes its own lock, and before the copy is freed.
        const bool opaque = fullyOpaque(converted);
        SDL_FreeSurface(converted);
        const SDL_Rect at{s.x, s.y, w, h};
        if (SDL_UpdateTexture(page.texture, &at, px.data(), w * 4) != 0) continue;
        // Steps past the border: a slot at (4, 0) puts the picture at (5, 1).
        out[s.picture] = {page.texture, s.x + kBorder, s.y + kBorder, page.width, page.height, opaque};
    }
    return out;
}

bool AtlasPages::whiteOf(SDL_Texture* texture, SDL_FPoint& uv) const {
    // A page whose texture could not be made holds null as well and would match here.
    if (!texture) return false;
    for (const Page& p : pages_)
        if (p.texture == texture) {
            uv = {kWhite / 2.0f / static_cast<float>(p.width), kWhite / 2.0f / static_cast<float>(p.height)};
            return true;
        }
    return false;
}

} // namespace kestrel_sdl
