#pragma once
// The machinery behind Settings: the in-memory map, the append-only journal every write goes to, and
// the background thread that fsyncs the journal and folds it into a snapshot.
#include "settings/store_format.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kestrel::settings_detail {

class Store {
public:
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    bool open(const std::string& folder);
    void close();
    bool isOpen() const;
    const std::string& folder() const { return folder_; }

    // Copies the value out; false when the key is missing.
    bool read(std::string_view key, Value& out) const;
    bool has(std::string_view key) const;
    void write(std::string_view key, Value&& value);
    std::vector<Settings::Entry> all() const;
    // Synchronous compaction.
    void flush();

private:
    void worker();
    void syncJournal();
    // Needs compactMutex_. With closing, no new journal is started and the store ends up closed.
    void compact(bool closing);

    // Lock order: compactMutex_ before mutex_. mutex_ is only ever held for in-memory work and the
    // single write(2) of a record, never for fsync or snapshot I/O.
    mutable std::mutex mutex_;
    std::mutex compactMutex_;
    std::condition_variable wake_;

    ValueMap map_;
    std::string record_; // reused encoding buffer, so a write does not allocate
    int journalFd_ = -1;
    std::uint64_t generation_ = 0;
    std::size_t journalBytes_ = 0;
    bool open_ = false;
    bool dirty_ = false; // journal written since the last fsync
    bool compactWanted_ = false;
    bool stopping_ = false;

    std::string folder_; // changed only by open/close, on the caller's thread
    std::thread thread_;
};

} // namespace kestrel::settings_detail
