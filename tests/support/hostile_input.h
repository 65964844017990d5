#pragma once
// Hostile input the readers' tests share: text nested far deeper than any stack allows, and a file of
// this process's own to point a reader at (test programs run side by side).
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace hostile {

// A million unclosed arrays: a parser that recurses per level runs out of stack long before the end.
inline std::string deeplyNested(std::size_t levels = 1000000) { return std::string(levels, '['); }

// The text in a file under the test's temporary folder, removed again at the end of the scope.
class TempFile {
public:
    TempFile(const std::string& name, const std::string& text)
        : path_(::testing::TempDir() + std::to_string(::getpid()) + "_" + name) {
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace hostile
