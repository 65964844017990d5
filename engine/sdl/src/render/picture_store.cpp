/*
 * Turns asset names into SDL textures and keeps one entry per name, failures included. A name
 * comes in through get, one file at a time into a texture of its own, or through prepare, which
 * reads a batch and offers it to the atlas pages first. Both end in the same map, so a name found
 * there is not read again until clear. References handed out by get last until then too.
 */
#include "render/picture_store.h"

#include "kestrel/files.h"
#include "kestrel/log.h"
#include "render/blend_choice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace kestrel_sdl {

namespace {
// KESTREL_ATLAS=0 keeps every picture in a texture of its own (to compare the two).
bool atlasWanted() {
    // Worked out once per process; only the exact text 0 turns the atlas off.
    static const bool on = [] {
        const char* v = std::getenv("KESTREL_ATLAS");
        return !(v && std::strcmp(v, "0") == 0);
    }();
    return on;
}
} // namespace

PictureStore::~PictureStore() { clear(); }

const PictureStore::Picture& PictureStore::get(const std::string& name) {
    if (lastName_ && *lastName_ == name) return *last_;
    auto it = pictures_.find(name);
    if (it == pictures_.end()) it = pictures_.emplace(name, load(name)).first;
    // Keys and values of an unordered_map stay put while other entries come and go.
    lastName_ = &it->first;
    last_ = &it->second;
    return it->second;
}

// A name not asked for yet does not count as missing: this looks at the map only and loads
// nothing.
bool PictureStore::isMissing(const std::string& name) const {
    auto it = pictures_.find(name);
    return it != pictures_.end() && !it->second.texture;
}

void PictureStore::clear() {
    // Several pictures can share a page texture, so only those marked own are destroyed one by
    // one.
    for (auto& [name, picture] : pictures_)
        if (picture.texture && picture.own) SDL_DestroyTexture(picture.texture);
    pictures_.clear();
    pages_.clear();
    bytes_ = 0;
    // Both point into the map just emptied; left set, the next get would compare with a freed key.
    lastName_ = nullptr;
    last_ = nullptr;
}

SDL_Surface* PictureStore::read(const std::string& name) {
    ++loads_;
    std::string path = kestrel::files::resolve(name);
    if (path.empty()) {
        kestrel::log::warnOnce("sdl", "missing picture drawn as a placeholder: " + name);
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface)
        kestrel::log::warnOnce("sdl", "unreadable picture drawn as a placeholder: " + name + " (" +
                                          IMG_GetError() + ")");
    return surface;
}

PictureStore::Picture PictureStore::alone(SDL_Surface* surface, const std::string& name) {
    Picture p;
    // An entry without a texture is what isMissing later reports.
    if (!surface) return p;
    p.width = surface->w;
    p.height = surface->h;
    p.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!p.texture) {
        kestrel::log::warnOnce("sdl", "picture not uploaded, drawn as a placeholder: " + name + " (" +
                                          SDL_GetError() + ")");
        return p;
    }
    p.own = true;
    p.opaque = fullyOpaque(surface);
    p.textureWidth = p.width;
    p.textureHeight = p.height;
    // Four bytes a pixel, multiplied in 64 bits: 512 by 256 adds 524288.
    bytes_ += 4LL * p.width * p.height;
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    // Pictures are stretched with the window; smooth filtering reads better than blocky pixels.
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    return p;
}

PictureStore::Picture PictureStore::load(const std::string& name) {
    SDL_Surface* surface = read(name);
    Picture p = alone(surface, name);
    if (surface) SDL_FreeSurface(surface);
    return p;
}

void PictureStore::prepare(const std::vector<std::string>& names) {
    std::vector<std::string> fresh;
    std::unordered_set<std::string> asked;
    std::vector<SDL_Surface*> surfaces;
    for (const std::string& name : names) {
        // Skips names already in the map, missing ones too, and repeats within the list.
        if (name.empty() || pictures_.count(name) || !asked.insert(name).second) continue;
        fresh.push_back(name);
        surfaces.push_back(read(name));
    }
    // An unreadable picture keeps its slot as a null surface, so places[i] still belongs to
    // fresh[i].
    std::vector<AtlasPages::Place> places =
        atlasWanted() ? pages_.pack(surfaces) : std::vector<AtlasPages::Place>(surfaces.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        Picture p;
        if (places[i].texture) {
            p.texture = places[i].texture;
            p.width = surfaces[i]->w;
            p.height = surfaces[i]->h;
            p.x = places[i].x;
            p.y = places[i].y;
            p.textureWidth = places[i].pageWidth;
            p.textureHeight = places[i].pageHeight;
            p.opaque = places[i].opaque;
        } else {
            p = alone(surfaces[i], fresh[i]);
        }
        // Freed only now, since both branches above still read the surface.
        if (surfaces[i]) SDL_FreeSurface(surfaces[i]);
        pictures_.emplace(fresh[i], p);
    }
}

} // namespace kestrel_sdl
