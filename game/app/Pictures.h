#pragma once
// Picture look-ups of the game's objects: a name is a loaded sheet frame when one is loaded, else a
// picture file, so the same code runs on packed sheets and on loose pictures, and a missing picture
// costs the look but never the behaviour (the picture caches log it once).
#include "kestrel/flipbook.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

namespace pictures {

// A sprite of that picture; an empty sprite (never null) when it cannot be found, so layouts and
// behaviour stay without the art.
kestrel::Ptr<kestrel::Sprite> sprite(const std::string& name);
// Gives the sprite that picture; false (the sprite unchanged) when it cannot be found or is null.
bool show(kestrel::Sprite* sprite, const std::string& name);
// Frames first..last of a "%d" pattern at delay seconds each, every one a sheet frame or else a file;
// loops < 0 repeats forever.
kestrel::Ptr<kestrel::Flipbook> frames(const char* pattern, int first, int last, float delay, int loops);

} // namespace pictures
