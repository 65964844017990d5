#pragma once
// Shared textures that small pictures are packed into side by side, so that quads of different
// pictures go to the GPU in one batch. Pictures are packed a set at a time (tallest first, in rows),
// each page made just tall enough for its rows. Each picture gets a one-pixel border copied from its
// own edge (smooth filtering at its edge reads what it would read alone); each page keeps a white
// block that solid quads can take, so they too stay in the batch.
#include <SDL.h>

#include <vector>

namespace kestrel_sdl {

class AtlasPages {
public:
    // A battle's pictures fit one page this wide (fewer where the renderer takes less). Narrower and
    // taller than square: Mesa's software rasteriser samples it about 5 % faster than 4096 x 4096.
    static constexpr int kPageWidth = 2048;
    static constexpr int kMaxPageHeight = 8192;
    // Pictures larger than this on a side get textures of their own.
    static constexpr int kMaxSide = 1024;

    struct Place {
        SDL_Texture* texture = nullptr; // null when the picture does not go into a page
        int x = 0, y = 0;               // the picture's top-left pixel in the page
        int pageWidth = 0, pageHeight = 0;
        bool opaque = false; // no translucent pixel in the picture
    };

    explicit AtlasPages(SDL_Renderer* r) : renderer_(r) {}
    ~AtlasPages();
    AtlasPages(const AtlasPages&) = delete;
    AtlasPages& operator=(const AtlasPages&) = delete;

    // Copies the pictures (any pixel format; null ones are skipped) into new pages; a picture too
    // large, or one no page could be made for, gets no texture in its place.
    std::vector<Place> pack(const std::vector<SDL_Surface*>& pictures);
    // Texture coordinates of the middle of a page's white block; false for a texture that is no page.
    bool whiteOf(SDL_Texture* texture, SDL_FPoint& uv) const;
    void clear();
    // Pixel bytes of all pages.
    long long bytes() const;

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    bool fits(const SDL_Surface* s) const;
    Uint32 format();
    SDL_Renderer* renderer_;
    Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;
    int access_ = SDL_TEXTUREACCESS_STATIC;
    int pageWidth_ = kPageWidth, maxPageHeight_ = kMaxPageHeight;
    std::vector<Page> pages_;
};

} // namespace kestrel_sdl
