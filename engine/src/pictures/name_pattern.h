#pragma once
// Picture names built from a printf pattern with one integer ("run_%02d.png"), checked first so a
// bad pattern from data can never make printf read arguments that are not there.
#include <optional>
#include <string>

namespace kestrel::pictures {

// The pattern with n put in; nullopt unless it holds exactly one d/i/u/x/X/o conversion (flags,
// width and precision of up to two digits allowed, no '*', no length modifiers) besides any "%%".
std::optional<std::string> formatName(const std::string& pattern, int n);

} // namespace kestrel::pictures
