#pragma once
// Rebuilds the settings map from a store folder at open: snapshot first, then journals in order.
#include "settings/store_format.h"

#include <cstdint>
#include <string>

namespace kestrel::settings_detail {

struct Recovery {
    std::uint64_t nextGeneration = 1; // first generation newer than every file found
    std::size_t journalsReplayed = 0;
    bool damaged = false; // something was dropped, so the files deserve a rewrite
    bool writable = true; // false when the folder's files could not be put in order for new writes
};

// Fills map with every intact record, logs what was dropped (naming the keys it could not bring back)
// and deletes leftovers that no longer count. Generations past kMaxGeneration are renumbered from 1.
Recovery recoverFolder(const std::string& folder, ValueMap& map);

} // namespace kestrel::settings_detail
