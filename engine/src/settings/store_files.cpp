/*
 * Does the settings store's disk work with POSIX calls: starting journals, replacing the snapshot,
 * and listing or deleting journals by generation. No state is kept between calls, and
 * createJournal alone hands an open descriptor to its caller. Crash recovery rests on order: the
 * snapshot's bytes reach the disk before its rename, the folder is synced after it, and
 * Store::compact deletes older journals only once that has succeeded.
 */
#include "settings/store_files.h"

#include "kestrel/log.h"
#include "settings/store_format.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrel::settings_detail {
namespace {

const char* kTag = "Settings";

// Reads errno, so call it right after the failing call, before a close or unlink can overwrite it.
void warnErrno(const char* what, const std::string& path) {
    log::warnOnce(kTag, std::string(what) + " " + path + " failed: " + std::strerror(errno));
}

// Oldest first, so that a kill part way leaves the newest journals, never a gap.
bool removeJournals(const std::string& folder, bool every, std::uint64_t before) {
    // The every flag is needed because no value of before could cover the highest generation: the
    // test below keeps gen equal to before.
    bool ok = true;
    for (const auto& [gen, name] : listJournals(folder)) {
        if (!every && gen >= before) break;
        std::string path = joinPath(folder, name);
        // A journal that is already gone counts as removed.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            warnErrno("removing", path);
            ok = false;
        }
    }
    return ok;
}

} // namespace

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // An interrupted write that returns -1 has written nothing, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::optional<std::string> readWhole(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened gives nullopt without a log line, while a failed read is
    // logged. An empty file gives an empty string, not nullopt.
    if (fd < 0) return std::nullopt;
    std::string out;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            warnErrno("reading", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        warnErrno("opening folder", folder);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) warnErrno("syncing folder", folder);
    ::close(fd);
    return ok;
}

int createJournal(const std::string& folder, std::uint64_t generation) {
    std::string path = joinPath(folder, journalName(generation));
    // O_EXCL makes an existing journal of this generation an error, so its records are never
    // overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        warnErrno("creating", path);
        return -1;
    }
    std::string header;
    appendHeader(header, FileKind::Journal, generation);
    // A journal with a partial header is deleted, otherwise its name would block the next attempt
    // at this generation.
    if (!writeAll(fd, header)) {
        warnErrno("writing", path);
        ::close(fd);
        ::unlink(path.c_str());
        return -1;
    }
    return fd;
}

bool replaceDurably(const std::string& folder, const std::string& name, const std::string& tmpName,
                    std::string_view bytes) {
    // The temporary file sits in the same folder because rename is atomic only within one
    // filesystem.
    std::string tmp = joinPath(folder, tmpName);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        warnErrno("creating", tmp);
        return false;
    }
    // Without this fsync before the rename, a power cut could leave the final name pointing at
    // incomplete contents.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) warnErrno("writing", tmp);
    ::close(fd);
    std::string target = joinPath(folder, name);
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        warnErrno("renaming onto", target);
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // false here means the new file is in place but its rename may not survive a power cut, so the
    // caller must keep the old journals.
    return syncFolder(folder);
}

std::vector<std::pair<std::uint64_t, std::string>> listJournals(const std::string& folder) {
    std::vector<std::pair<std::uint64_t, std::string>> out;
    std::error_code ec;
    // The error_code overloads keep a missing folder from throwing; the list is then empty.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (auto gen = parseJournalName(name)) out.emplace_back(*gen, std::move(name));
    }
    // Pairs compare by generation first, giving the ascending order that the early break in
    // removeJournals relies on.
    std::sort(out.begin(), out.end());
    return out;
}

// The journal numbered generation itself stays: with 5, journals up to 4 go. Failures are only
// logged.
void removeJournalsBefore(const std::string& folder, std::uint64_t generation) {
    removeJournals(folder, false, generation);
}

bool removeEveryJournal(const std::string& folder) { return removeJournals(folder, true, 0); }

} // namespace kestrel::settings_detail
