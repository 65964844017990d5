// The scheduler's and action manager's per-node bookkeeping against a plain model: a long random
// (but seeded) mix of scheduling, replacing, unscheduling, running and stopping actions, removal
// with cleanup and ticks, checked after every step.
#include "core_fixture.h"

#include "kestrel/action.h"
#include "kestrel/scheduler.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace core_test {
namespace {

// Lasts a million seconds, far beyond the few thousand steps run here, so it leaves a node only
// when the test halts it or removes the node.
class Endless : public TimedAction {
public:
    static Ptr<Endless> create() { return Ptr<Endless>(new Endless()); }
    void update(float) override {}
    Ptr<Action> clone() const override { return create(); }

private:
    Endless() : TimedAction(1e6f) {}
};

// Small deterministic generator, so a failure replays exactly.
struct Lcg {
    std::uint64_t s;
    unsigned below(unsigned n) {
        // The product wraps modulo 2^64, which unsigned arithmetic defines. The low bits of such a
        // generator repeat quickly, so only the upper 31 are used. n must not be zero.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((s >> 33) % n);
    }
};

using Fired = std::multiset<std::pair<int, std::string>>;

// Runs the engine and a model side by side: each change made to a node is also made to timers or
// actions, and check() compares the two.
class BookkeepingTest : public CoreTest {
protected:
    static constexpr int kNodes = 12;
    const std::array<std::string, 4> keys{"a", "b", "c", "d"};

    void SetUp() override {
        CoreTest::SetUp();
        for (int i = 0; i < kNodes; ++i) {
            nodes[i] = Node::create();
            scene->addChild(nodes[i]);
        }
    }
    void scheduleOn(int n, const std::string& key) {
        // A period of one frame makes each live timer fire on every tick, so the firings of one
        // tick must equal the whole timers set.
        nodes[n]->addTimer([this, n, key](float) { fired.emplace(n, key); }, key, 1.0f / 60);
        // Inserting a pair that is already there changes nothing, just as a replaced timer still
        // counts as one.
        timers.insert({n, key});
    }
    void check(int step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (int n = 0; n < kNodes; ++n) {
            // Asks for all four keys, so a timer that should be gone is noticed as well as one
            // that was lost.
            for (const auto& k : keys)
                ASSERT_EQ(nodes[n]->hasTimer(k), timers.count({n, k}) == 1) << n << k;
            ASSERT_EQ(nodes[n]->actionCount(), actions[n].size()) << n;
            for (auto& a : actions[n])
                ASSERT_EQ(nodes[n]->actionTagged(a->getTag()), a.get());
        }
        // The total also catches timers left behind by replaced nodes, which the loop above can no
        // longer reach.
        ASSERT_EQ(stage().scheduler().timerCount(), timers.size());
    }

    std::array<Ptr<Node>, kNodes> nodes;
    std::set<std::pair<int, std::string>> timers; // the model: live (node, key) pairs
    std::array<std::vector<Ptr<Action>>, kNodes> actions;
    // A multiset, so a timer that fires twice in one tick shows up as a mismatch.
    Fired fired;
    // Never reset, so each tag belongs to one action and a lookup by tag has a single right
    // answer.
    int nextTag = 0;
};

TEST_F(BookkeepingTest, RandomMixMatchesTheModel) {
    Lcg rng{12345};
    for (int step = 0; step < 4000; ++step) {
        int n = static_cast<int>(rng.below(kNodes));
        const std::string& key = keys[rng.below(static_cast<unsigned>(keys.size()))];
        // Draws 8 and 9 fall through to the tick, so about one step in five runs a frame. The
        // sweeping operations draw again to stay rare: a node is replaced in roughly 1 of 80
        // steps, which lets state build up in between.
        switch (rng.below(10)) {
        case 0:
        case 1:
            scheduleOn(n, key); // new or replacing
            break;
        case 2:
            nodes[n]->removeTimer(key);
            timers.erase({n, key});
            break;
        case 3:
            if (rng.below(4) == 0) {
                nodes[n]->removeAllTimers();
                std::erase_if(timers, [n](const auto& t) { return t.first == n; });
            }
            break;
        case 4: {
            auto a = Endless::create();
            a->setTag(nextTag++);
            nodes[n]->perform(a);
            actions[n].push_back(a);
            break;
        }
        case 5:
            if (!actions[n].empty()) {
                std::size_t i = rng.below(static_cast<unsigned>(actions[n].size()));
                if (rng.below(2))
                    nodes[n]->haltAction(actions[n][i]);
                else
                    nodes[n]->haltActionTagged(actions[n][i]->getTag());
                // Erased only after the halt, which still needs the pointer or tag held in this
                // entry.
                actions[n].erase(actions[n].begin() + static_cast<std::ptrdiff_t>(i));
            }
            break;
        case 6:
            if (rng.below(5) == 0) {
                nodes[n]->haltActions();
                actions[n].clear();
            }
            break;
        case 7:
            if (rng.below(8) == 0) {
                // Out with cleanup, and a brand-new node takes its place.
                nodes[n]->removeFromParent();
                nodes[n] = Node::create();
                scene->addChild(nodes[n]);
                // The new node in slot n starts with nothing, so the model forgets what the old
                // one had.
                std::erase_if(timers, [n](const auto& t) { return t.first == n; });
                actions[n].clear();
            }
            break;
        default: {
            fired.clear();
            stage().tick();
            Fired expected(timers.begin(), timers.end());
            ASSERT_EQ(fired, expected) << "tick at step " << step;
            break;
        }
        }
        check(step);
    }
}

TEST_F(BookkeepingTest, ManyTimersOnOneNodeScheduledAtDifferentTimes) {
    // A long-lived node gains timers between many others' and loses them in any order.
    for (int round = 0; round < 30; ++round) {
        scheduleOn(0, keys[round % 4]);
        // Shifting the key by n makes neighbouring nodes add different keys in a round. These
        // nodes never lose a timer, so from round 4 on each call replaces a live one.
        for (int n = 1; n < kNodes; ++n)
            scheduleOn(n, keys[(round + n) % 4]);
        // Round 0 removes "b", which node 0 never had, and round 3 removes "a", held since round
        // 0, so both a missing and an old timer are met.
        if (round % 3 == 0) {
            nodes[0]->removeTimer(keys[(round + 1) % 4]);
            timers.erase({0, keys[(round + 1) % 4]});
        }
        fired.clear();
        ticks(1);
        ASSERT_EQ(fired, Fired(timers.begin(), timers.end()));
        check(round);
    }
}

} // namespace
} // namespace core_test
