/*
 * Renders each distinct font, size and text once and hands out the cached texture after that.
 * get() stamps an entry with the current frame number, and endFrame() advances that number and
 * sweeps out entries whose stamp is too old. Opened fonts stay until the destructor.
 */
#include "render/text_cache.h"

#include "kestrel/log.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace kestrel_sdl {

TextCache::TextCache(SDL_Renderer* r) : renderer_(r) {
    ready_ = TTF_Init() == 0;
    if (!ready_) kestrel::log::warnOnce("sdl", std::string("no text: SDL_ttf failed: ") + TTF_GetError());
}

// Must run while the renderer still exists, since the textures belong to it. Fonts are closed
// before TTF_Quit, which is called only to match a successful TTF_Init.
TextCache::~TextCache() {
    clear();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (ready_) TTF_Quit();
}

TTF_Font* TextCache::font(const std::string& path, int pixelSize) {
    std::string key = path + '\n' + std::to_string(pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) kestrel::log::warnOnce("sdl", "font will not open: " + path + " (" + TTF_GetError() + ")");
    // A failed open is stored as null too, so the file is not tried again for each new text.
    fonts_.emplace(key, f);
    return f;
}

// The texture stays owned by the cache, so a caller should fetch it again each frame. A text that
// could not be rendered is cached with a null texture and ages like the others.
TextCache::Text TextCache::get(const std::string& fontPath, int pixelSize, const std::string& text) {
    if (!ready_ || fontPath.empty() || text.empty() || pixelSize <= 0) return {};
    std::string key = fontPath + '\n' + std::to_string(pixelSize) + '\n' + text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        Entry e;
        if (TTF_Font* f = font(fontPath, pixelSize)) {
            // White, so one texture serves every colour through the vertex tint.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                e.text.texture = SDL_CreateTextureFromSurface(renderer_, s);
                e.text.width = s->w;
                e.text.height = s->h;
                SDL_FreeSurface(s);
                if (e.text.texture) {
                    SDL_SetTextureBlendMode(e.text.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(e.text.texture, SDL_ScaleModeLinear);
                }
            }
        }
        it = texts_.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = frame_;
    return it->second.text;
}

void TextCache::endFrame(std::uint64_t maxAge) {
    ++frame_;
    // Sweeping now and then is enough: a score counter makes one new text a frame at most.
    if (frame_ % 60 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // With maxAge 120, an entry last used at frame 10 survives the sweep at frame 120 (age
        // 110) and goes at frame 180 (age 170).
        if (frame_ - it->second.lastUsed > maxAge) {
            if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::clear() {
    for (auto& [key, e] : texts_)
        if (e.text.texture) SDL_DestroyTexture(e.text.texture);
    texts_.clear();
}

} // namespace kestrel_sdl
