#pragma once
// Texts rendered once by SDL2_ttf into white textures (tinted by vertex colours when drawn) and
// kept while they are being drawn; one that goes unused for a while is dropped.
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace kestrel_sdl {

class TextCache {
public:
    struct Text {
        SDL_Texture* texture = nullptr; // null when nothing can be drawn
        int width = 0, height = 0;
    };

    explicit TextCache(SDL_Renderer* r);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    Text get(const std::string& fontPath, int pixelSize, const std::string& text);
    // Ages the entries; those not drawn in the last maxAge frames are dropped.
    void endFrame(std::uint64_t maxAge = 120);
    void clear();
    std::size_t size() const { return texts_.size(); }

private:
    struct Entry {
        Text text;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* font(const std::string& path, int pixelSize);
    SDL_Renderer* renderer_;
    bool ready_ = false;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, TTF_Font*> fonts_; // null: the file would not open
    std::unordered_map<std::string, Entry> texts_;
};

} // namespace kestrel_sdl
