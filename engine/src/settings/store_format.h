#pragma once
// Byte layout of the settings store's files: file headers, self-checking value records, file names.
// The layout itself is described at the top of store_format.cpp.
#include "kestrel/settings.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::settings_detail {

// One stored value; only the member that matches type is meaningful.
struct Value {
    Settings::Type type = Settings::Type::Int;
    int i = 0;
    bool b = false;
    float f = 0.f;
    std::string s;
};
using ValueMap = std::map<std::string, Value, std::less<>>;

enum class FileKind { Journal, Snapshot };

inline constexpr std::size_t kHeaderSize = 20;
inline constexpr std::size_t kRecordHeaderSize = 10;
inline constexpr std::size_t kMaxKeySize = 0xFFFF;
inline constexpr std::size_t kMaxPayload = 16u << 20;
// Generations are counted from 1 and grow by one per compaction; a file claiming one past this was
// not written by us, and the store renumbers rather than let the count wrap.
inline constexpr std::uint64_t kMaxGeneration = std::uint64_t{1} << 48;
// How many keys of damaged records one file's replay names, and how much of each.
inline constexpr std::size_t kMaxNamedKeys = 16;
inline constexpr std::size_t kMaxNamedKeyBytes = 64;

inline constexpr const char* kSnapshotName = "settings.snapshot";
inline constexpr const char* kSnapshotTempName = "settings.snapshot.tmp";

void appendHeader(std::string& out, FileKind kind, std::uint64_t generation);
// Appends one record; false (and nothing appended) when the key or value is too large to store.
bool appendRecord(std::string& out, std::string_view key, const Value& value);

struct ReplayResult {
    std::optional<std::uint64_t> generation; // from the header; empty when the header is damaged
    std::size_t records = 0;                 // intact records applied
    std::size_t droppedBytes = 0;            // bytes of damaged or torn records skipped
    std::size_t damagedRegions = 0;
    std::size_t firstDamageOffset = 0;
    std::size_t checksumBytes = 0;        // bytes run through the checksum: at most about twice the file
    std::vector<std::string> damagedKeys; // keys still legible in damaged records, distinct, cut short
    std::size_t unnamedDamage = 0;        // damaged places in which no key could be read
};
// Applies every intact record of a whole file to map, in file order, skipping damage.
ReplayResult replayFile(std::string_view bytes, FileKind kind, ValueMap& map);

std::string journalName(std::uint64_t generation);
std::optional<std::uint64_t> parseJournalName(std::string_view name);

} // namespace kestrel::settings_detail
