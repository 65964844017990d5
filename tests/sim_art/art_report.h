#pragma once
// The verdict on what a session used: every file must come from the folder the build renders into,
// and every sheet frame shown from a rendered picture must have been drawn there (a frame without a
// drawing is left empty). Lists the others by kind, each once: those still from a placeholder, those
// found nowhere, and the empty frames.
#include "used_art.h"

#include <string>

// "" when everything came from generatedDir.
std::string offendingArt(const UsedArt& used, const std::string& generatedDir);
