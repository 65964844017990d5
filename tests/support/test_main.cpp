// The test programs' main: GoogleTest, with the process-wide state reset around every test.
#include "fresh_process.h"

#include <gtest/gtest.h>

namespace {

void resetAll() {
#ifdef TRAVUN_TEST_GAME
    // The game's state first: it may hold on to nodes and hooks of the engine's.
    fresh_process::resetGame();
#endif
    fresh_process::resetEngine();
}

// Before the fixture is built and after it is gone, so fixtures always start from a fresh process.
class FreshProcessPerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { resetAll(); }
    void OnTestEnd(const testing::TestInfo&) override { resetAll(); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessPerTest);
    return RUN_ALL_TESTS();
}
