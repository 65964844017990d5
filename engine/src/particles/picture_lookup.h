#pragma once
// Finds the picture a particle system or motion streak draws with: a loaded sheet frame, else a
// picture file as named, else one under "particles/" where the game's effect pictures live.
#include "kestrel/geometry.h"

#include <string>

namespace kestrel::particles_detail {

inline constexpr const char* kParticleFolder = "particles/";

struct PictureRef {
    std::string texture; // file name for DrawQuad::texture
    Rect source;         // pixels within it; empty when the size is unknown (the whole picture)
    bool rotated = false;
    Size size; // shown size, 0 when unknown
    bool found = false;
};

// Missing pictures keep their name (desktop placeholders) and are logged once under `tag`.
PictureRef findPicture(const std::string& name, const std::string& tag);

} // namespace kestrel::particles_detail
