// Headless frame cost of a crowded battle, as travun-sim and the tests run it (no renderer: the tree
// is walked for its draw order only). One Stage::tick() of the stage-4-6 battle with a crowd of
// riflemen kept at its size, firing bursts at the vehicle, enemy missiles in the air and the gun
// firing into the crowd; a fighter strike every ten seconds clears the field and the crowd comes
// back at once.
//   BM_HeadlessCrowd/crowd:N     the starting gun: a steady crowd of N (25 to 400, for the growth of
//                                the cost with the crowd)
//   BM_HeadlessStorm/crowd:N     the strongest gun (number 9) into a packed crowd of N: nearly every
//                                shot kills, and each kill's blast sets off those around it
// Counters: the median and 99th percentile tick (tick_p50_us, tick_p99_us), the worst one, the live
// enemies and missiles at the start of a tick, and for the storm the most kills in one frame.
#include "app/Global.h"
#include "app/SaveKeys.h"
#include "battle/BattleEntry.h"
#include "battle/MainScene.h"
#include "enemies/Enemy_Armature.h"
#include "enemies/Enemy_New1_Animation.h"
#include "kestrel/clock.h"
#include "kestrel/files.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"
#include "player/projectiles/EnemyDaoDan.h"
#include "player/vehicle/MainCar.h"
#include "support/bench_game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace kestrel;
using Clock_ = std::chrono::steady_clock;

constexpr int kStrongestGun = 9;
constexpr int kStrikeEvery = 600;  // frames between fighter strikes
constexpr int kRetargetEvery = 30; // frames between moves of the crosshair to another enemy
constexpr int kWarmupFrames = 300; // the start banner, the gun rising and the first crowd

struct CrowdShape {
    int size;
    bool strongestGun;
    int missiles; // enemy missiles kept in the air
    // Where the riflemen stop and which lanes they walk: a packed crowd chains its blasts.
    int minX, maxX, minY, maxY;
};

// The game as the headless driver runs it: fixed clock, own settings folder, the stage-4-6 battle of
// a player past the tutorial, and no renderer.
class CrowdedBattle {
public:
    explicit CrowdedBattle(const CrowdShape& shape)
        : shape_(shape), game_({TRAVUN_ASSETS_DIR}, "bench-headless", nullptr) {
        if (shape.strongestGun)
            Settings::shared().setBool(save::key(save::kGunEquip, kStrongestGun - 1), true);
        openBattle();
        for (int i = 0; i < kWarmupFrames; ++i) {
            stir();
            Stage::shared().tick();
            Clock::advanceFixed(1.0 / 60.0);
        }
    }
    MainScene* battle() const { return Global::instance()->mainScene.get(); }
    const CrowdShape& shape() const { return shape_; }

    // Keeps the field crowded and the gun busy; not part of the measured time.
    void stir() {
        MainScene* s = battle();
        if (!s) return;
        if (MainCar* car = s->mainCar.get()) car->isWudi = true; // the vehicle must outlive the run
        ++frames_;
        std::uniform_int_distribution<int> stop(shape_.minX, shape_.maxX), lane(shape_.minY, shape_.maxY);
        while (static_cast<int>(s->enemies.size()) < shape_.size) {
            int x = stop(rng_);
            Enemy_New1_Animation::create(x, x, lane(rng_)); // right at its line: it fires at once
        }
        if (s->enemies.empty()) return;
        std::uniform_int_distribution<std::size_t> pick(0, s->enemies.size() - 1);
        if (static_cast<int>(s->bossMissiles.size()) < shape_.missiles && frames_ % 5 == 0) {
            Enemy_Armature* e = s->enemies.at(pick(rng_));
            EnemyDaoDan::create(e->getPosition() + Vec2(e->bodyWidth / 2, e->bodyHeight / 2 + 20));
        }
        if (frames_ % kRetargetEvery == 0)
            if (Node* c = s->crosshair.get()) c->setPosition(s->enemies.at(pick(rng_))->getDeadlyPosition());
        s->gun.fireHeld = true;
        if (frames_ % kStrikeEvery == 0 && s->bombReady) s->useDaZhao();
    }

private:
    CrowdShape shape_;
    benchkit::BenchGame game_;
    std::mt19937 rng_{20260101};
    long frames_ = 0;
};

// One battle at a time (the game's singletons allow no more); another shape starts anew.
std::unique_ptr<CrowdedBattle>& current() {
    static std::unique_ptr<CrowdedBattle> b;
    return b;
}

CrowdedBattle& battleFor(const CrowdShape& shape) {
    std::unique_ptr<CrowdedBattle>& b = current();
    if (!b || b->shape().size != shape.size || b->shape().strongestGun != shape.strongestGun) {
        b.reset();
        b = std::make_unique<CrowdedBattle>(shape);
    }
    return *b;
}

void measure(benchmark::State& state, const CrowdShape& shape) {
    CrowdedBattle& b = battleFor(shape);
    MainScene* s = b.battle();
    if (!s) return state.SkipWithError("the battle did not open");
    std::vector<double> tick;
    double crowd = 0, missiles = 0;
    int mostKills = 0;
    const int killsBefore = s->killCount;
    for (auto _ : state) {
        b.stir();
        crowd += static_cast<double>(s->enemies.size());
        missiles += static_cast<double>(s->bossMissiles.size());
        const int kills = s->killCount;
        auto t0 = Clock_::now();
        Stage::shared().tick();
        auto t1 = Clock_::now();
        Clock::advanceFixed(1.0 / 60.0);
        mostKills = std::max(mostKills, s->killCount - kills);
        tick.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(std::max<std::size_t>(tick.size(), 1));
    state.counters["tick_p50_us"] = benchkit::percentile(tick, 0.5);
    state.counters["tick_p99_us"] = benchkit::percentile(tick, 0.99);
    state.counters["tick_max_us"] = benchkit::percentile(tick, 1.0);
    state.counters["enemies"] = crowd / n;
    state.counters["missiles"] = missiles / n;
    state.counters["kills_per_s"] = 60.0 * (s->killCount - killsBefore) / n;
    state.counters["most_kills_in_a_frame"] = mostKills;
}

void BM_HeadlessCrowd(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    // Missiles grow with the crowd: one for every five riflemen.
    measure(state, {size, false, std::max(size / 5, 1), 120, 460, 120, 320});
}

void BM_HeadlessStorm(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    measure(state, {size, true, std::max(size / 5, 1), 200, 380, 150, 260});
}

// Manual time: only the tick is measured, not the stirring. Fixed iterations so that runs see the
// same stretch of battle: 3,000 frames are 50 s of play and five fighter strikes.
BENCHMARK(BM_HeadlessCrowd)
    ->ArgName("crowd")
    ->Arg(60)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessStorm)
    ->ArgName("crowd")
    ->Arg(60)
    ->Arg(120)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    current().reset(); // the game goes before the engine's singletons
    return 0;
}
