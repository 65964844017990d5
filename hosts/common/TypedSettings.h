#pragma once
// The settings as a recording keeps them: one JSON object, key -> [type, value]. Read whole before any
// value is written, so a damaged line never leaves half a folder behind.
#include "kestrel/settings.h"

#include <string>
#include <vector>

namespace hostkit {

// Deeper JSON is refused rather than followed: no reader in the hosts recurses without bound.
inline constexpr int kMaxJsonDepth = 64;

// Every entry of json in order; false with a message when the text is not such an object or a value
// does not fit its type (an int beyond 32 bits, a number as a string, ...).
bool parseTypedSettings(const std::string& json, std::vector<kestrel::Settings::Entry>& out,
                        std::string& error);

} // namespace hostkit
