#include "settings/recovery.h"

#include "kestrel/log.h"
#include "settings/store_files.h"

#include <algorithm>
#include <unistd.h>

namespace kestrel::settings_detail {
namespace {

const char* kTag = "Settings";
// The lost-keys line names this many keys, each cut to this many characters.
constexpr std::size_t kNamesInLog = 8;
constexpr std::size_t kNameChars = 40;

// Returns true when the file lost anything.
bool report(const std::string& path, std::size_t size, const ReplayResult& r) {
    bool headerLost = !r.generation.has_value();
    if (headerLost && size == 0) {
        // An empty file is what a kill between creating and filling it leaves; nothing was acknowledged.
        log::debug(kTag, "%s is empty", path.c_str());
        return false;
    }
    if (headerLost) log::warn(kTag, "%s: damaged header, its records are still read", path.c_str());
    if (r.damagedRegions > 0)
        log::warn(kTag, "%s: dropped %zu damaged or torn byte(s) in %zu place(s), first at offset %zu",
                  path.c_str(), r.droppedBytes, r.damagedRegions, r.firstDamageOffset);
    return headerLost || r.damagedRegions > 0;
}

// Keys seen in damaged records, to be named once every file has had its say.
struct Losses {
    std::vector<std::string> keys;
    std::size_t unnamed = 0;

    void add(const ReplayResult& r) {
        for (const auto& k : r.damagedKeys)
            if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
        unnamed += r.unnamedDamage;
    }
};

// A key as it can go into a log line: printable ASCII as is, other bytes as \xNN, cut short.
std::string printable(std::string_view key) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (char c : key) {
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\') {
            out.push_back(c);
        } else {
            out += "\\x";
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 0xF]);
        }
        if (out.size() >= kNameChars) return out + "...";
    }
    return out;
}

// One line naming the keys whose values are gone: damaged somewhere and intact nowhere.
void reportLosses(const Losses& losses, const ValueMap& map) {
    std::vector<std::string_view> lost;
    for (const auto& k : losses.keys)
        if (map.find(k) == map.end()) lost.push_back(k);
    if (lost.empty() && losses.unnamed == 0) return;
    std::string line = "could not recover";
    for (std::size_t n = 0; n < lost.size() && n < kNamesInLog; ++n)
        line += (n == 0 ? " \"" : ", \"") + printable(lost[n]) + "\"";
    if (lost.size() > kNamesInLog)
        line += " and " + std::to_string(lost.size() - kNamesInLog) + " more key(s)";
    if (losses.unnamed > 0)
        line += (lost.empty() ? " " : "; and ") + std::to_string(losses.unnamed) +
                " damaged record(s) with no legible key";
    log::warn(kTag, "%s", line.c_str());
}

// Folds everything recovered into a snapshot of generation 1 and deletes every journal, oldest first.
// A kill part way leaves a snapshot plus the newest of the journals it holds: replaying them again
// changes nothing, and the next open renumbers again.
bool renumber(const std::string& folder, const ValueMap& map) {
    std::string snapshot;
    appendHeader(snapshot, FileKind::Snapshot, 1);
    for (const auto& [key, value] : map)
        appendRecord(snapshot, key, value);
    return replaceDurably(folder, kSnapshotName, kSnapshotTempName, snapshot) && removeEveryJournal(folder);
}

} // namespace

Recovery recoverFolder(const std::string& folder, ValueMap& map) {
    Recovery result;
    Losses losses;
    std::uint64_t snapshotGen = 0;
    bool snapshotTrusted = false;

    std::string snapshotPath = joinPath(folder, kSnapshotName);
    auto snapshotBytes = readWhole(snapshotPath);
    if (snapshotBytes) {
        ReplayResult r = replayFile(*snapshotBytes, FileKind::Snapshot, map);
        result.damaged |= report(snapshotPath, snapshotBytes->size(), r);
        losses.add(r);
        if (r.generation) {
            snapshotGen = *r.generation;
            snapshotTrusted = true;
        }
    }

    auto journals = listJournals(folder);
    // Only a compaction starts a journal past the first, and it leaves a snapshot behind.
    if (!snapshotBytes && !journals.empty() && journals.front().first > 1)
        log::warn(kTag, "%s is missing: values written before %s are lost", snapshotPath.c_str(),
                  journals.front().second.c_str());

    std::uint64_t newest = 0;
    for (const auto& [gen, name] : journals) {
        std::string path = joinPath(folder, name);
        newest = std::max(newest, gen);
        if (snapshotTrusted && gen < snapshotGen) {
            // Already folded into the snapshot; a compaction was cut short before deleting it.
            ::unlink(path.c_str());
            continue;
        }
        auto bytes = readWhole(path);
        if (!bytes) continue;
        ReplayResult r = replayFile(*bytes, FileKind::Journal, map);
        result.damaged |= report(path, bytes->size(), r);
        losses.add(r);
        ++result.journalsReplayed;
    }
    reportLosses(losses, map);

    std::uint64_t highest = std::max(snapshotGen, newest);
    if (highest >= kMaxGeneration) {
        // Counting on from here would wrap, and a wrapped journal sorts before the old ones it follows.
        log::warn(kTag, "%s: generation %llx is past any this store writes; renumbering from 1",
                  folder.c_str(), static_cast<unsigned long long>(highest));
        if (!renumber(folder, map)) {
            log::warn(kTag, "renumbering %s failed", folder.c_str());
            result.writable = false;
        }
        result.nextGeneration = 1;
        result.journalsReplayed = 0;
        return result;
    }
    result.nextGeneration = std::max({snapshotGen, newest + 1, std::uint64_t{1}});
    return result;
}

} // namespace kestrel::settings_detail
