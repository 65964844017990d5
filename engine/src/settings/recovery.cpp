#include "settings/recovery.h"

#include "kestrel/log.h"
#include "settings/store_files.h"

#include <algorithm>
#include <unistd.h>

namespace kestrel::settings_detail {
namespace {

const char* kTag = "Settings";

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

} // namespace

Recovery recoverFolder(const std::string& folder, ValueMap& map) {
    Recovery result;
    std::uint64_t snapshotGen = 0;
    bool snapshotTrusted = false;

    std::string snapshotPath = joinPath(folder, kSnapshotName);
    if (auto bytes = readWhole(snapshotPath)) {
        ReplayResult r = replayFile(*bytes, FileKind::Snapshot, map);
        result.damaged |= report(snapshotPath, bytes->size(), r);
        if (r.generation) {
            snapshotGen = *r.generation;
            snapshotTrusted = true;
        }
    }

    std::uint64_t newest = 0;
    for (const auto& [gen, name] : listJournals(folder)) {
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
        ++result.journalsReplayed;
    }
    result.nextGeneration = std::max({snapshotGen, newest + 1, std::uint64_t{1}});
    return result;
}

} // namespace kestrel::settings_detail
