#pragma once
// Pictures uploaded as SDL textures by asset name on first use. A name that cannot be loaded is
// remembered as missing, so it is looked for (and reported) once.
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace kestrel_sdl {

class PictureStore {
public:
    struct Picture {
        SDL_Texture* texture = nullptr; // null when missing
        int width = 0, height = 0;
    };

    explicit PictureStore(SDL_Renderer* r) : renderer_(r) {}
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    const Picture& get(const std::string& name);
    bool isMissing(const std::string& name) const;
    void clear();

private:
    Picture load(const std::string& name);
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Picture> pictures_;
    // Runs of quads usually share a picture; this skips the hash lookup for them.
    const std::string* lastName_ = nullptr;
    const Picture* last_ = nullptr;
};

} // namespace kestrel_sdl
