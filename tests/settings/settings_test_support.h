#pragma once
// Helpers shared by the settings tests: scratch folders, raw file bytes, captured log lines and
// child processes that use the store and die without closing it.
#include "kestrel/log.h"
#include "kestrel/settings.h"

#include <functional>
#include <string>
#include <vector>

namespace settings_test {

// A fresh empty folder, removed with everything in it at the end of the test.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Deletes every file in it, keeping the folder.
    void clear() const;

private:
    std::string path_;
};

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
// File names in the folder, sorted.
std::vector<std::string> listFolder(const std::string& folder);
// Name and contents of every file, to prove a folder was left alone.
std::vector<std::pair<std::string, std::string>> folderContents(const std::string& folder);
std::vector<std::string> journalNames(const std::string& folder);

// Collects the store's warnings while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& warnings() const { return warnings_; }
    void clear() { warnings_.clear(); }

private:
    std::vector<std::string> warnings_;
    kestrel::log::Sink previous_;
};

// Runs body in a forked child that opens the shared store on folder and then dies with _exit(0),
// leaving the journal exactly as written (no compaction on close). Returns the child's exit status.
// The parent's shared store must be closed: fork copies no background thread.
int runInChild(const std::string& folder, const std::function<void(kestrel::Settings&)>& body);

// "int:5", "string:abc" and so on, so values of any type compare and print in one go.
std::string describe(const kestrel::Settings::Entry& e);
// Every key of the shared store mapped to describe() of its value.
std::vector<std::pair<std::string, std::string>> describeAll();

} // namespace settings_test
