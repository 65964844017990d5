#pragma once
// Thin POSIX file helpers for the settings store: whole writes, durable replacement, journal listing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrel::settings_detail {

std::string joinPath(const std::string& folder, const std::string& name);
// Writes every byte, resuming after partial writes and EINTR. false on any error.
bool writeAll(int fd, std::string_view bytes);
// The whole file, or nullopt when it is missing or unreadable.
std::optional<std::string> readWhole(const std::string& path);
// Makes the folder's entries (creations, renames) durable.
bool syncFolder(const std::string& folder);
// Creates a new journal file holding only its header; returns an append-only descriptor or -1.
int createJournal(const std::string& folder, std::uint64_t generation);
// Writes bytes to tmpName, fsyncs, renames over name and fsyncs the folder. false on any error.
bool replaceDurably(const std::string& folder, const std::string& name, const std::string& tmpName,
                    std::string_view bytes);
// (generation, file name) of every journal in the folder, oldest first.
std::vector<std::pair<std::uint64_t, std::string>> listJournals(const std::string& folder);
void removeJournalsBefore(const std::string& folder, std::uint64_t generation);
// Deletes every journal, oldest first; false when one of them could not be deleted.
bool removeEveryJournal(const std::string& folder);

} // namespace kestrel::settings_detail
