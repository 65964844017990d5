#pragma once
// What every harness shares: a quiet log, a scratch folder of its own (never the source tree) and the
// engine's caches emptied between inputs, so one input cannot hide or cause a fault in the next.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Call at the start of each input: silences the log (unless TRAVUN_FUZZ_LOG is set), forgets
// logged-once texts, empties the caches and the scratch folder, and makes it the only search root.
void beginInput();
// A fresh folder made for this process under $TMPDIR (or /tmp), removed at exit.
const std::string& scratchDir();
// Writes bytes to scratchDir()/name and returns the full path.
std::string writeScratch(const std::string& name, std::string_view bytes);
// An empty folder below the scratch folder, made anew on each call.
std::string freshFolder(const std::string& name);

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken invariant the reader should have kept: prints why and aborts, so the input is kept.
[[noreturn]] void fail(const std::string& why);

} // namespace fuzz
