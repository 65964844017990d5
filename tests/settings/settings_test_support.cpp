/*
 * Gives the settings tests their footing outside the store: disposable folders, raw file access, a
 * log sink and a forked child. listFolder is the base that clear, folderContents and journalNames
 * build on, so its sorted order carries through to all of them. folderContents adds readBytes, and
 * describeAll renders the shared store's entries through describe, so files and values alike
 * compare as plain strings.
 */
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace settings_test {

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::path(testing::TempDir()) / "kestrel-settings-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable buffer. On failure path_ stays
    // empty and the destructor skips the removal.
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    EXPECT_FALSE(path_.empty()) << "mkdtemp failed for " << pattern;
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload reports a failed removal here instead of throwing, which would end
    // the process from inside a destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

void ScratchFolder::clear() const {
    for (const auto& name : listFolder(path_))
        fs::remove(file(name));
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> listFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::pair<std::string, std::string>> folderContents(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& name : listFolder(folder))
        out.emplace_back(name, readBytes(folder + "/" + name));
    return out;
}

std::vector<std::string> journalNames(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& name : listFolder(folder))
        if (name.starts_with("journal-")) out.push_back(name);
    return out;
}

LogCapture::LogCapture() {
    // The lambda holds this, so the sink must be put back before the object dies; captures that
    // nest must end in reverse order.
    previous_ = kestrel::log::setSink(
        [this](kestrel::log::Level level, const std::string& tag, const std::string& text) {
            if (level == kestrel::log::Level::Warn && tag == "Settings") warnings_.push_back(text);
        });
}

LogCapture::~LogCapture() { kestrel::log::setSink(std::move(previous_)); }

int runInChild(const std::string& folder, const std::function<void(kestrel::Settings&)>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        kestrel::Settings& s = kestrel::Settings::shared();
        if (!s.open(folder)) ::_exit(3);
        body(s);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that died from a signal gives -1, which no exit status can equal, so a crash fails a
    // check for 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string describe(const kestrel::Settings::Entry& e) {
    using Type = kestrel::Settings::Type;
    switch (e.type) {
    case Type::Int:
        return "int:" + std::to_string(e.i);
    case Type::Bool:
        return e.b ? "bool:true" : "bool:false";
    case Type::Float:
        // to_string prints six decimals: 0.25f becomes "float:0.250000".
        return "float:" + std::to_string(e.f);
    case Type::String:
        return "string:" + e.s;
    }
    return "?";
}

std::vector<std::pair<std::string, std::string>> describeAll() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : kestrel::Settings::shared().all())
        out.emplace_back(e.key, describe(e));
    return out;
}

} // namespace settings_test
