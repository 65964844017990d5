#pragma once
// Picture look-ups of the player's objects: a name is a loaded sheet frame when one is loaded, else a
// picture file, so the same code runs on packed sheets and on loose pictures.
#include "kestrel/animation.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

namespace player_pictures {

// "%d" patterns with one integer.
std::string named(const char* pattern, int n);
// Gives the sprite that picture; false (the sprite unchanged) when it cannot be found.
bool show(kestrel::Sprite* sprite, const std::string& name);
// Frames first..last of a pattern at delay seconds each; loops < 0 repeats forever.
kestrel::Ptr<kestrel::Animation> frames(const char* pattern, int first, int last, float delay, int loops);

} // namespace player_pictures
