// The point of the store: a process killed at any moment loses no write whose setter had returned.
// A child writes bursts and acknowledges each write over a pipe; the parent kills it with SIGKILL at
// seeded points (during open and recovery, mid-burst, during compactions), then checks the files.
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using kestrel::Settings;
using namespace settings_test;

namespace {

// Write j of every child goes to key "w<j>", so each acknowledged write is the newest value of its key
// until the next child; one lost anywhere (say, in a compaction's rotation) shows. Types cycle by j.
constexpr std::uint32_t kBurst = 8000;
constexpr std::uint32_t kPerChild = 1000000; // value = child * kPerChild + j

std::string keyOf(std::uint32_t j) { return 'w' + std::to_string(j); }

void writeValue(Settings& s, std::uint32_t value) {
    std::uint32_t j = value % kPerChild;
    switch (j % 3) {
    case 0:
        s.setInt(keyOf(j), static_cast<int>(value));
        break;
    case 1:
        s.setString(keyOf(j), std::to_string(value));
        break;
    default:
        s.setFloat(keyOf(j), static_cast<float>(value));
        break; // exact below 2^24
    }
}

// The stored value of key j, or -1 when missing.
std::int64_t readValue(Settings& s, std::uint32_t j) {
    if (!s.has(keyOf(j))) return -1;
    switch (j % 3) {
    case 0:
        return s.getInt(keyOf(j));
    case 1:
        return std::stoll(s.getString(keyOf(j)));
    default:
        return static_cast<std::int64_t>(s.getFloat(keyOf(j)));
    }
}

[[noreturn]] void childBody(const std::string& folder, std::uint32_t child, int ackFd) {
    Settings& s = Settings::shared();
    if (!s.open(folder)) ::_exit(3);
    for (std::uint32_t j = 0; j < kBurst; ++j) {
        std::uint32_t value = child * kPerChild + j;
        writeValue(s, value);
        if (::write(ackFd, &value, sizeof value) != sizeof value) ::_exit(4);
    }
    ::_exit(0);
}

struct Expectation {
    std::int64_t atLeast = -1; // the last acknowledged value
    std::int64_t atMost = -1;  // the last value any child may have written
};

// Runs one child, kills it after `killAfter` acknowledgements and records what it acknowledged.
void runAndKill(const std::string& folder, std::uint32_t child, std::uint32_t killAfter,
                std::vector<Expectation>& expect) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        childBody(folder, child, fds[1]);
    }
    ::close(fds[1]);
    std::uint32_t acked = 0;
    bool killed = false;
    auto record = [&](std::uint32_t value) {
        expect[value % kPerChild].atLeast = value;
        ++acked;
    };
    if (killAfter == 0) {
        ::kill(pid, SIGKILL);
        killed = true;
    }
    std::uint32_t buf[1024];
    std::size_t carry = 0; // bytes of a partial value at the front of buf
    for (;;) {
        ssize_t n = ::read(fds[0], reinterpret_cast<char*>(buf) + carry, sizeof buf - carry);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        std::size_t bytes = carry + static_cast<std::size_t>(n);
        for (std::size_t k = 0; k < bytes / sizeof(std::uint32_t); ++k) {
            record(buf[k]);
            if (!killed && acked >= killAfter) {
                ::kill(pid, SIGKILL);
                killed = true;
            }
        }
        carry = bytes % sizeof(std::uint32_t);
        std::memmove(buf, reinterpret_cast<char*>(buf) + bytes - carry, carry);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "child failed on its own, status " << status;
    for (std::uint32_t j = 0; j < kBurst; ++j)
        expect[j].atMost = child * kPerChild + j;
}

TEST(SettingsKill, EveryAcknowledgedWriteSurvivesSigkill) {
    ScratchFolder dir;
    Settings& store = Settings::shared();
    store.close(); // fork copies no background thread
    std::vector<Expectation> expect(kBurst);
    std::uint32_t child = 1;
    const std::uint32_t seeds[] = {11, 23, 37, 41, 53, 67};
    for (std::size_t round = 0; round < std::size(seeds); ++round) {
        std::uint32_t seed = seeds[round];
        std::mt19937 rng(seed);
        // Two children in a row on odd rounds: the second recovers from the first one's debris.
        int children = 1 + static_cast<int>(round % 2);
        for (int c = 0; c < children; ++c, ++child) {
            std::uint32_t killAfter = rng() % 4 == 0 ? rng() % 50 : rng() % (kBurst + 1);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", kill after " + std::to_string(killAfter));
            runAndKill(dir.path(), child, killAfter, expect);
        }
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(store.open(dir.path()));
        std::vector<std::string> wrong; // "key: got value, acknowledged value"
        for (std::uint32_t j = 0; j < kBurst; ++j) {
            if (expect[j].atLeast < 0) continue; // never acknowledged; whatever was written may be there
            std::int64_t got = readValue(store, j);
            // At least the acknowledged value, at most the newest one written, and this key's own.
            if (got < expect[j].atLeast || got > expect[j].atMost || got % kPerChild != j)
                wrong.push_back(keyOf(j) + ": " + std::to_string(got) + ", acked " +
                                std::to_string(expect[j].atLeast));
        }
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " key(s) lost acknowledged writes, first "
                                   << wrong.front();
        store.close();
    }
}

} // namespace
