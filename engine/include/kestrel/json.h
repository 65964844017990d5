#pragma once
// Reading JSON that anyone may have written: every reader parses through here, so no file can nest
// deeply enough to exhaust the stack, and numbers narrow to the reader's type without overflowing.
#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace kestrel::json {

// The deepest nesting of arrays and objects a file may have; ours need about ten levels.
constexpr int kMaxDepth = 64;

enum class Numbers {
    AsValues,
    AsText, // every number kept as the text it was written as (read back exactly)
};

// Parses text into doc. On failure doc is null and problem says why and where, in a few words.
bool parse(rapidjson::Document& doc, std::string_view text, std::string& problem,
           Numbers numbers = Numbers::AsValues);

// A value beyond the type's range becomes the nearest end of it, NaN becomes 0; `clamped` says
// whether either happened. Fractions are cut towards zero, as a cast does.
int toInt(double v, bool& clamped);
float toFloat(double v, bool& clamped);

} // namespace kestrel::json
