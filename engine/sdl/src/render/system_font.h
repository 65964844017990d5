#pragma once
// Finding a font file on this machine for texts: a CJK-capable one first, then any TrueType font.
#include <string>

namespace kestrel_sdl {

// Full path of a usable font file, "" when the machine has none.
std::string findSystemFont();

} // namespace kestrel_sdl
