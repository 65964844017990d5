// Compaction runs while writes keep landing, in the background and through flush, and loses none.
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using kestrel::Settings;
using namespace settings_test;

namespace {

// Writes below kDistinct each get a key of their own, so losing any one of them shows; the rest cycle
// through kSlots keys, ints and strings alternating, like a game rewriting its counters.
constexpr int kDistinct = 5000;
constexpr int kSlots = 97;

std::string keyOf(int j) {
    return j < kDistinct ? "once" + std::to_string(j) : "slot" + std::to_string((j - kDistinct) % kSlots);
}

void writeNumbered(Settings& s, int j) {
    if (j % 2 == 0)
        s.setInt(keyOf(j), j);
    else
        s.setString(keyOf(j), 'v' + std::to_string(j));
}

void expectLastWrites(Settings& s, int count) {
    ASSERT_GT(count, kDistinct + kSlots);
    ASSERT_EQ(s.all().size(), static_cast<std::size_t>(kDistinct + kSlots));
    auto check = [&](int j) {
        if (j % 2 == 0)
            EXPECT_EQ(s.getInt(keyOf(j), -1), j) << keyOf(j);
        else
            EXPECT_EQ(s.getString(keyOf(j)), 'v' + std::to_string(j)) << keyOf(j);
    };
    for (int j = 0; j < kDistinct; ++j)
        check(j);
    for (int j = count - kSlots; j < count; ++j)
        check(j);
}

TEST(SettingsCompaction, FlushWhileAnotherThreadWritesLosesNothing) {
    ScratchFolder dir;
    Settings& store = Settings::shared();
    ASSERT_TRUE(store.open(dir.path()));
    constexpr int kWrites = 12000;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int j = 0; j < kWrites; ++j)
            writeNumbered(store, j);
        done = true;
    });
    int flushes = 0;
    while (!done || flushes < 3) {
        store.flush();
        ++flushes;
    }
    writer.join();
    expectLastWrites(store, kWrites);
    store.close();
    // Every journal was folded in and deleted; only the snapshot is left.
    EXPECT_EQ(listFolder(dir.path()), std::vector<std::string>{"settings.snapshot"});

    ASSERT_TRUE(store.open(dir.path()));
    expectLastWrites(store, kWrites);
    store.close();
}

// Far more than the journal threshold, so the background thread compacts several times while the
// writes go on; a child that dies without closing shows the files alone hold every value.
TEST(SettingsCompaction, BackgroundCompactionKeepsEveryWriteWithoutClose) {
    ScratchFolder dir;
    constexpr int kWrites = 40000;
    ASSERT_EQ(runInChild(dir.path(),
                         [](Settings& s) {
                             for (int j = 0; j < kWrites; ++j)
                                 writeNumbered(s, j);
                         }),
              0);
    Settings& store = Settings::shared();
    ASSERT_TRUE(store.open(dir.path()));
    expectLastWrites(store, kWrites);
    store.close();
    EXPECT_EQ(listFolder(dir.path()), std::vector<std::string>{"settings.snapshot"});
}

} // namespace
