/*
 * Smoke check that a started stage drives one-shot timers: a 1/30 s delay is silent on the first
 * tick and fires on the second.
 */
#include "kestrel/node.h"
#include "kestrel/stage.h"

#include <gtest/gtest.h>

using namespace kestrel;

TEST(Smoke, TickRunsTimer) {
    auto& st = Stage::shared();
    st.reset();
    auto scene = Scene::create();
    st.start(scene);
    auto n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->addTimerOnce([&](float) { ++calls; }, 1.0f / 30, "k");
    st.tick();
    EXPECT_EQ(calls, 0);
    st.tick();
    EXPECT_EQ(calls, 1);
    st.reset();
}
