/*
 * Resolves a picture name into the texture, source rectangle and size to draw with, returning at
 * the first lookup that succeeds. The result starts out holding the name itself, so a failed
 * search still hands the caller something to pass on.
 */
#include "particles/picture_lookup.h"

#include "kestrel/files.h"
#include "kestrel/log.h"
#include "kestrel/texture.h"

namespace kestrel::particles_detail {

PictureRef findPicture(const std::string& name, const std::string& tag) {
    PictureRef ref;
    ref.texture = name;
    if (name.empty()) return ref;
    if (const SheetFrame* f = FrameSheets::shared().find(name)) {
        ref.texture = f->texture;
        ref.source = f->rect;
        ref.rotated = f->rotated;
        ref.size = f->trimmedSize();
        ref.found = true;
        return ref;
    }
    std::string file = name;
    // A file that exists as named wins over the particle folder. When neither exists the name
    // stays as given.
    if (!files::exists(file) && name.front() != '/' && files::exists(kParticleFolder + name))
        file = kParticleFolder + name;
    if (const Texture* t = PictureCache::shared().load(file)) {
        ref.texture = t->name();
        ref.source = Rect(0, 0, t->size().width, t->size().height);
        ref.size = t->size();
        ref.found = true;
        return ref;
    }
    // The texture cache has logged it already, but not who wanted it.
    log::warnOnce(tag, "picture missing, drawn as placeholders: " + name);
    return ref;
}

} // namespace kestrel::particles_detail
