/*
 * Decides whether a quad may overwrite what lies below it instead of blending. fullyOpaque scans a
 * picture's pixels, and its answer is later handed to quadBlendMode, which weighs it with opacity
 * and size. Doubtful cases fall back to blending, which costs time but still draws correctly.
 */
#include "render/blend_choice.h"

#include <cmath>
#include <cstring>

namespace kestrel_sdl {

namespace {

// Needs a locked surface of four-byte pixels and a non-zero mask; with a mask of 0 any pixel would
// pass.
bool opaqueRows(const SDL_Surface* s, Uint32 alphaMask) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint32 px;
            std::memcpy(&px, row + static_cast<std::size_t>(x) * 4, 4);
            if ((px & alphaMask) != alphaMask) return false;
        }
    }
    return true;
}

} // namespace

bool fullyOpaque(SDL_Surface* picture) {
    if (!picture || picture->w <= 0 || picture->h <= 0 || !picture->format) return false;
    const SDL_PixelFormat* f = picture->format;
    const bool keyed = SDL_HasColorKey(picture) == SDL_TRUE;
    // Indexed formats have no alpha mask either, yet their palette entries can carry alpha, so
    // they must not take this shortcut.
    if (!keyed && !SDL_ISPIXELFORMAT_INDEXED(f->format) && !SDL_ISPIXELFORMAT_FOURCC(f->format) &&
        f->Amask == 0)
        return true; // no alpha to be had
    if (!keyed && f->BytesPerPixel == 4 && f->Amask != 0) {
        if (SDL_LockSurface(picture) != 0) return false;
        const bool opaque = opaqueRows(picture, f->Amask);
        SDL_UnlockSurface(picture);
        return opaque;
    }
    // Palettes, colour keys and narrow formats: read through a converted copy.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = false;
    if (SDL_LockSurface(argb) == 0) {
        opaque = opaqueRows(argb, argb->format->Amask);
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
    return opaque;
}

SDL_BlendMode quadBlendMode(bool additive, bool opaquePicture, std::uint8_t opacity, const SDL_FPoint p[4]) {
    if (additive) return SDL_BLENDMODE_ADD;
    if (!opaquePicture || opacity != 255) return SDL_BLENDMODE_BLEND;
    // Twice the area of the quad (shoelace), whatever its turn; NaN never passes.
    float twice = 0;
    // A 128 x 128 square sums to 32768, just enough for no blending; 100 x 100 gives 20000 and is
    // blended. The sign depends on the winding, hence the fabs.
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint& a = p[i];
        const SDL_FPoint& b = p[(i + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) >= 2 * kOpaqueQuadArea ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

} // namespace kestrel_sdl
