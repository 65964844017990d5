#include "render/picture_store.h"

#include "kestrel/files.h"
#include "kestrel/log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace kestrel_sdl {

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

bool PictureStore::isMissing(const std::string& name) const {
    auto it = pictures_.find(name);
    return it != pictures_.end() && !it->second.texture;
}

void PictureStore::clear() {
    for (auto& [name, picture] : pictures_)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    pictures_.clear();
    lastName_ = nullptr;
    last_ = nullptr;
}

PictureStore::Picture PictureStore::load(const std::string& name) {
    Picture p;
    std::string path = kestrel::files::resolve(name);
    if (path.empty()) {
        kestrel::log::warnOnce("sdl", "missing picture drawn as a placeholder: " + name);
        return p;
    }
    p.texture = IMG_LoadTexture(renderer_, path.c_str());
    if (!p.texture) {
        kestrel::log::warnOnce("sdl", "unreadable picture drawn as a placeholder: " + name + " (" +
                                          IMG_GetError() + ")");
        return p;
    }
    SDL_QueryTexture(p.texture, nullptr, nullptr, &p.width, &p.height);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    // Pictures are stretched with the window; smooth filtering reads better than blocky pixels.
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    return p;
}

} // namespace kestrel_sdl
