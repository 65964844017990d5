#include "settings/store.h"

#include "kestrel/log.h"
#include "settings/recovery.h"
#include "settings/store_files.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace kestrel::settings_detail {
namespace {

const char* kTag = "Settings";
// Past this the journal is folded into the snapshot, so open never replays much.
constexpr std::size_t kCompactAfterBytes = 64u << 10;
// How often the background thread pushes a written journal to the disk itself. A kill loses nothing
// either way; this bounds what a power cut can take.
constexpr auto kSyncInterval = std::chrono::seconds(1);
// A huge string leaves the encoding buffer this large at most between writes.
constexpr std::size_t kKeepBufferBytes = 64u << 10;

} // namespace

Store::~Store() { close(); }

bool Store::open(const std::string& folder) {
    close();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        log::warn(kTag, "cannot use folder \"%s\" for the settings store", folder.c_str());
        std::lock_guard lock(mutex_);
        map_.clear();
        return false;
    }
    ::unlink(joinPath(folder, kSnapshotTempName).c_str());

    ValueMap map;
    Recovery recovery = recoverFolder(folder, map);
    int fd = recovery.writable ? createJournal(folder, recovery.nextGeneration) : -1;
    if (fd >= 0 && !syncFolder(folder))
        log::warn(kTag, "new journal in %s may not survive a power cut", folder.c_str());

    {
        std::lock_guard lock(mutex_);
        map_ = std::move(map);
        if (fd < 0) {
            log::warn(kTag, "cannot write to %s: settings stay in memory only", folder.c_str());
            return false;
        }
        journalFd_ = fd;
        generation_ = recovery.nextGeneration;
        journalBytes_ = kHeaderSize;
        open_ = true;
        dirty_ = false;
        stopping_ = false;
        // Fold what was replayed (and rewrite anything damaged) straight away, off the caller's thread.
        compactWanted_ = recovery.journalsReplayed > 0 || recovery.damaged;
    }
    folder_ = folder;
    thread_ = std::thread([this] { worker(); });
    return true;
}

void Store::close() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    {
        std::lock_guard compactLock(compactMutex_);
        compact(true);
    }
    folder_.clear();
}

bool Store::isOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

bool Store::read(std::string_view key, Value& out) const {
    std::lock_guard lock(mutex_);
    auto it = map_.find(key);
    if (it == map_.end()) return false;
    out = it->second;
    return true;
}

bool Store::has(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return map_.find(key) != map_.end();
}

void Store::write(std::string_view key, Value&& value) {
    std::lock_guard lock(mutex_);
    record_.clear();
    if (!appendRecord(record_, key, value)) {
        log::warnOnce(kTag, "value of \"" + std::string(key.substr(0, 64)) + "\" is too large to store");
        return;
    }
    auto it = map_.find(key);
    if (it == map_.end())
        map_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);

    if (journalFd_ < 0) {
        log::warnOnce(kTag, "settings store is not open: writes are kept in memory only");
    } else if (!writeAll(journalFd_, record_)) {
        log::warnOnce(kTag, std::string("journal write failed: ") + std::strerror(errno));
        // A fresh snapshot is the best remaining chance to keep the value.
        compactWanted_ = true;
        wake_.notify_one();
    } else {
        journalBytes_ += record_.size();
        dirty_ = true;
        if (journalBytes_ >= kCompactAfterBytes && !compactWanted_) {
            compactWanted_ = true;
            wake_.notify_one();
        }
    }
    if (record_.capacity() > kKeepBufferBytes) record_ = std::string();
}

std::vector<Settings::Entry> Store::all() const {
    std::lock_guard lock(mutex_);
    std::vector<Settings::Entry> out;
    out.reserve(map_.size());
    for (const auto& [key, v] : map_)
        out.push_back({key, v.type, v.i, v.b, v.f, v.s});
    return out;
}

void Store::flush() {
    std::lock_guard compactLock(compactMutex_);
    compact(false);
}

void Store::worker() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, kSyncInterval, [this] { return stopping_ || compactWanted_; });
        if (stopping_) break;
        bool compactNow = compactWanted_;
        compactWanted_ = false;
        lock.unlock();
        {
            std::lock_guard compactLock(compactMutex_);
            if (compactNow)
                compact(false);
            else
                syncJournal();
        }
        lock.lock();
    }
}

void Store::syncJournal() {
    int fd;
    {
        std::lock_guard lock(mutex_);
        if (!dirty_ || journalFd_ < 0) return;
        fd = journalFd_;
        dirty_ = false;
    }
    // The descriptor stays valid: only compaction closes it, and we hold compactMutex_.
    if (::fdatasync(fd) != 0)
        log::warnOnce(kTag, std::string("journal sync failed: ") + std::strerror(errno));
}

void Store::compact(bool closing) {
    std::uint64_t newGeneration;
    {
        std::lock_guard lock(mutex_);
        if (!open_) return;
        newGeneration = generation_ + 1;
    }
    // Writes that land from here on go to the new journal, so the snapshot below never has to chase them.
    int newFd = -1;
    if (!closing) {
        newFd = createJournal(folder_, newGeneration);
        if (newFd < 0) return;
    }
    std::string snapshot;
    int oldFd;
    {
        std::lock_guard lock(mutex_);
        oldFd = journalFd_;
        journalFd_ = newFd;
        if (closing) {
            open_ = false;
        } else {
            generation_ = newGeneration;
            journalBytes_ = kHeaderSize;
        }
        dirty_ = false;
        compactWanted_ = false;
        appendHeader(snapshot, FileKind::Snapshot, newGeneration);
        for (const auto& [key, value] : map_)
            appendRecord(snapshot, key, value);
    }
    bool saved = replaceDurably(folder_, kSnapshotName, kSnapshotTempName, snapshot);
    if (!saved) {
        // The old journal still holds everything; make it as durable as the snapshot would have been.
        log::warn(kTag, "snapshot of %s failed; the journal keeps the values", folder_.c_str());
        ::fsync(oldFd);
    }
    ::close(oldFd);
    if (saved) removeJournalsBefore(folder_, newGeneration);
}

} // namespace kestrel::settings_detail
