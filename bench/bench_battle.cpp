// Frame cost of a crowded battle: one Stage::tick() with at least 30 riflemen on the field firing
// bursts at the vehicle, missiles in the air, the player's gun firing into the crowd, and kills with
// their explosions, chain blasts and coins (a fighter strike every ten seconds clears the field and
// the crowd comes back at once; with the heavy gun the kills' blasts set one another off). Headless,
// and again drawing through the SDL renderer, software and accelerated, which needs an X display
// (xvfb-run -a bench_battle). Reports the median and the 99th percentile of the tick as counters, in
// microseconds; "frame" also counts presenting the window.
#include "app/Global.h"
#include "app/SaveKeys.h"
#include "battle/BattleEntry.h"
#include "battle/MainScene.h"
#include "enemies/Enemy_Armature.h"
#include "kestrel/clock.h"
#include "kestrel/files.h"
#include "kestrel/renderer.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"
#include "player/projectiles/EnemyDaoDan.h"
#include "player/vehicle/MainCar.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#if __has_include("enemies/Enemy_New1_Animation.h")
#include "enemies/Enemy_New1_Animation.h"
#define BENCH_HAS_RIFLEMEN 1
#else
#define BENCH_HAS_RIFLEMEN 0
#endif
#if __has_include("kestrel_sdl/window.h")
#include "kestrel_sdl/window.h"
#include "support/bench_game.h"
#define BENCH_HAS_SDL 1
#else
#define BENCH_HAS_SDL 0
#endif

namespace {

using namespace kestrel;
using Clock_ = std::chrono::steady_clock;

constexpr int kCrowd = 34;         // live enemies kept on the field: 30 and more is a crowd
constexpr int kMissiles = 12;      // enemy missiles kept in the air
constexpr int kStrikeEvery = 600;  // frames between fighter strikes
constexpr int kRetargetEvery = 30; // frames between moves of the crosshair to another enemy
constexpr int kWarmupFrames = 300; // the start banner, the gun rising and the first crowd

// The game as the headless driver runs it: fixed clock, own settings folder, the stage-4-6 battle of
// a player past the tutorial, drawn into whichever renderer the stage has.
class BattleWorld {
public:
    explicit BattleWorld(bool heavyGun)
        : heavyGun_(heavyGun), game_({TRAVUN_ASSETS_DIR}, "bench-battle", benchkit::quiet(headless_)) {
        // Chapter 4's riflemen live through a few chain blasts. With the starting gun the crowd stays
        // a crowd between strikes (whose kills leave no blast); the late game's heavy gun (number 9)
        // kills in a few shots, and every kill's blast in so dense a crowd sets off the next ones.
        if (heavyGun) Settings::shared().setBool(save::key(save::kGunEquip, 8), true);
        openBattle();
        for (int i = 0; i < kWarmupFrames; ++i)
            frame();
    }
    MainScene* battle() const { return Global::instance()->mainScene.get(); }
    Renderer* headless() { return &headless_; }

    // Keeps the field crowded and the gun busy; not part of the measured time.
    void stir() {
        MainScene* s = battle();
        if (!s) return;
        if (MainCar* car = s->mainCar.get()) car->isWudi = true; // the vehicle must outlive the run
        ++frames_;
#if BENCH_HAS_RIFLEMEN
        std::uniform_int_distribution<int> stop(120, 460), lane(120, 320);
        while (static_cast<int>(s->enemies.size()) < kCrowd) {
            int x = stop(rng_);
            Enemy_New1_Animation::create(x, x, lane(rng_)); // right at its line: it fires at once
        }
#endif
        if (s->enemies.empty()) return;
        std::uniform_int_distribution<std::size_t> pick(0, s->enemies.size() - 1);
        if (static_cast<int>(s->bossMissiles.size()) < kMissiles && frames_ % 5 == 0) {
            Enemy_Armature* e = s->enemies.at(pick(rng_));
            EnemyDaoDan::create(e->getPosition() + Vec2(e->bodyWidth / 2, e->bodyHeight / 2 + 20));
        }
        if (frames_ % kRetargetEvery == 0)
            if (Node* c = s->crosshair.get()) c->setPosition(s->enemies.at(pick(rng_))->getDeadlyPosition());
        s->gun.fireHeld = true;
        if (frames_ % kStrikeEvery == 0 && s->bombReady) s->useDaZhao();
    }

    void frame() {
        stir();
        Stage::shared().tick();
        Clock::advanceFixed(1.0 / 60.0);
    }

    bool heavyGun() const { return heavyGun_; }
    int liveEnemies() const { return battle() ? static_cast<int>(battle()->enemies.size()) : 0; }
    int missiles() const { return battle() ? static_cast<int>(battle()->bossMissiles.size()) : 0; }

private:
    bool heavyGun_ = false;
    HeadlessRenderer headless_; // before the game, which draws into it
    benchkit::BenchGame game_;
    std::mt19937 rng_{20260101};
    long frames_ = 0;
};

// One battle at a time (the game's singletons allow no more); asking for the other gun starts anew.
std::unique_ptr<BattleWorld>& world(bool heavyGun = false) {
    static std::unique_ptr<BattleWorld> w;
    if (!w || w->heavyGun() != heavyGun) {
        w.reset();
        w = std::make_unique<BattleWorld>(heavyGun);
    }
    return w;
}

// Times `iterations` frames of the battle; `after` runs after each tick inside the measured frame.
template <class After> void measure(benchmark::State& state, BattleWorld& w, After after) {
    std::vector<double> tick, whole;
    long crowd = 0, missiles = 0, nodes = 0;
    const int killsBefore = w.battle() ? w.battle()->killCount : 0;
    const int shotsBefore = w.battle() ? w.battle()->shotsFired : 0;
    for (auto _ : state) {
        w.stir();
        crowd += w.liveEnemies();
        auto t0 = Clock_::now();
        Stage::shared().tick();
        auto t1 = Clock_::now();
        after();
        auto t2 = Clock_::now();
        Clock::advanceFixed(1.0 / 60.0);
        tick.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        whole.push_back(std::chrono::duration<double, std::micro>(t2 - t0).count());
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        missiles += w.missiles();
        nodes += w.battle() ? static_cast<long>(w.battle()->getChildren().size()) : 0;
    }
    const double n = static_cast<double>(std::max<std::size_t>(tick.size(), 1));
    state.counters["tick_p50_us"] = benchkit::percentile(tick, 0.5);
    state.counters["tick_p99_us"] = benchkit::percentile(tick, 0.99);
    state.counters["frame_p50_us"] = benchkit::percentile(whole, 0.5);
    state.counters["frame_p99_us"] = benchkit::percentile(whole, 0.99);
    state.counters["enemies"] = static_cast<double>(crowd) / n; // live when the tick starts
    state.counters["missiles"] = static_cast<double>(missiles) / n;
    state.counters["battle_children"] = static_cast<double>(nodes) / n;
    state.counters["kills_per_s"] = w.battle() ? 60.0 * (w.battle()->killCount - killsBefore) / n : 0;
    state.counters["shots_per_s"] = w.battle() ? 60.0 * (w.battle()->shotsFired - shotsBefore) / n : 0;
}

void BM_BattleTickHeadless(benchmark::State& state) {
    BattleWorld& w = *world(state.range(0) != 0);
    if (!w.battle()) return state.SkipWithError("the battle did not open");
#if !BENCH_HAS_RIFLEMEN
    return state.SkipWithError("this build has no riflemen to crowd the field with");
#endif
    Stage::shared().setRenderer(w.headless());
    measure(state, w, [] {});
}

#if BENCH_HAS_SDL
// One window per renderer kind, opened on first use.
std::map<bool, std::unique_ptr<kestrel_sdl::Window>>& sdlWindows() {
    static std::map<bool, std::unique_ptr<kestrel_sdl::Window>> windows;
    return windows;
}

void BM_BattleTickSdl(benchmark::State& state) {
    BattleWorld& w = *world();
    if (!w.battle()) return state.SkipWithError("the battle did not open");
    const bool software = state.range(0) != 0;
    auto it = sdlWindows().find(software);
    if (it == sdlWindows().end()) {
        Stage::shared().setDesignSize({800, 480});
        kestrel_sdl::WindowOptions o;
        o.title = "bench_battle";
        o.vsync = false;
        o.software = software;
        it = sdlWindows().emplace(software, kestrel_sdl::Window::open(o)).first;
    }
    std::unique_ptr<kestrel_sdl::Window>& window = it->second;
    if (!window) return state.SkipWithError("no window (run under xvfb-run -a)");
    if (!software && window->isSoftware()) return state.SkipWithError("no accelerated renderer here");
    Stage::shared().setRenderer(&window->renderer());
    kestrel_sdl::Window* win = window.get();
    double quads = 0, batches = 0, placeholders = 0;
    measure(state, w, [&] {
        const kestrel_sdl::FrameStats& f = win->renderer().lastFrameStats();
        quads += f.quads;
        batches += f.batches;
        placeholders += f.placeholders;
        win->pollEvents();
        win->present();
    });
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["quads"] = quads / n;
    state.counters["batches"] = batches / n;
    state.counters["placeholders"] = placeholders / n;
    Stage::shared().setRenderer(w.headless());
}
#endif

// Manual time: only the frame is measured, not the stirring. Fixed iterations so that runs see the
// same stretch of battle: 3,000 frames are 50 s of play and five fighter strikes. heavyGun 1 is the
// chain-blast storm; the SDL runs draw the steady crowd of the starting gun.
BENCHMARK(BM_BattleTickHeadless)
    ->ArgName("heavyGun")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
#if BENCH_HAS_SDL
BENCHMARK(BM_BattleTickSdl)
    ->ArgName("software")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
#endif

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    world().reset(); // the game goes before the engine's singletons and the window
#if BENCH_HAS_SDL
    sdlWindows().clear();
#endif
    return 0;
}
