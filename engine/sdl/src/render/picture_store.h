#pragma once
// Pictures uploaded as SDL textures by asset name, when prepared or else on first use. Small prepared
// ones share atlas pages (see AtlasPages); the rest have textures of their own. A name that cannot be
// loaded is remembered as missing, so it is looked for (and reported) once.
#include "render/atlas_pages.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace kestrel_sdl {

class PictureStore {
public:
    struct Picture {
        SDL_Texture* texture = nullptr; // null when missing
        int width = 0, height = 0;      // the picture's own size
        int x = 0, y = 0;               // its top-left pixel in the texture
        int textureWidth = 0, textureHeight = 0;
        bool own = false;    // a texture of its own, not an atlas page
        bool opaque = false; // no translucent pixel (see blend_choice.h)
    };

    explicit PictureStore(SDL_Renderer* r) : renderer_(r), pages_(r) {}
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    const Picture& get(const std::string& name);
    // Reads the pictures not known yet, the small ones packed into atlas pages together.
    void prepare(const std::vector<std::string>& names);
    bool isMissing(const std::string& name) const;
    const AtlasPages& pages() const { return pages_; }
    // Files read (or looked for and missing) since the store was made.
    int loads() const { return loads_; }
    // Pixel bytes of the textures made for pictures (atlas pages whole).
    long long bytes() const { return bytes_ + pages_.bytes(); }
    void clear();

private:
    Picture load(const std::string& name);
    SDL_Surface* read(const std::string& name); // null when missing or unreadable (logged once)
    Picture alone(SDL_Surface* surface, const std::string& name);
    SDL_Renderer* renderer_;
    AtlasPages pages_;
    std::unordered_map<std::string, Picture> pictures_;
    // Runs of quads usually share a picture; this skips the hash lookup for them.
    const std::string* lastName_ = nullptr;
    const Picture* last_ = nullptr;
    int loads_ = 0;
    long long bytes_ = 0;
};

} // namespace kestrel_sdl
