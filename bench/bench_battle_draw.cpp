// What drawing a battle costs through the SDL renderer, software and accelerated (an X display is
// needed: xvfb-run -a -s "-screen 0 800x480x24" bench_battle_draw), with the game's own pictures.
//
// BM_BattleDraw: stage 4-6 at its busiest: its boss on the field with a crowd of the chapter's
// infantry (every kind of its waves, 34 in all), a dozen missiles in the air and the gun firing into
// the crowd. The battle steps headless; only the draw of each frame into the SDL renderer is timed
// (the tree's walk, the quads, the batches and waiting for the renderer to finish).
//
// BM_BossEntryFrames: whole frames (tick and draw) of a battle from its entry: the first ten seconds
// of stage 4-6 with its boss sent in after one second. The longest frame shows whether any frame
// waits for a picture; loads counts pictures read from files during battle frames (0 when the
// battle's entry readied them all).
//
// BM_BattleDrawWalk: the busy battle's walk alone, into a renderer that only counts the quads.
//
// All report milliseconds: median (p50), 99th percentile (p99) and the longest (max).
#include "Spawn.h"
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
#include "kestrel_sdl/window.h"
#include "player/projectiles/EnemyDaoDan.h"
#include "player/vehicle/MainCar.h"
#include "screens/LoadingScene.h"
#include "support/bench_game.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace kestrel;
using Clock_ = std::chrono::steady_clock;

constexpr int kCrowd = 34;    // live enemies kept on the field
constexpr int kMissiles = 12; // enemy missiles kept in the air
constexpr const char* kBoss = "Enemy_New29_Animation";
// The infantry of the stage's waves.
const std::vector<std::string> kInfantry = {
    "Enemy_New1_Animation",  "Enemy_New3_Animation",  "Enemy_New10_Animation", "Enemy_New14_Animation",
    "Enemy_New16_Animation", "Enemy_New17_Animation", "Enemy_New18_Animation", "Enemy_New12_Animation"};

std::map<bool, std::unique_ptr<kestrel_sdl::Window>>& windows() {
    static std::map<bool, std::unique_ptr<kestrel_sdl::Window>> w;
    return w;
}

kestrel_sdl::Window* window(bool software, std::string& why) {
    auto it = windows().find(software);
    if (it == windows().end()) {
        Stage::shared().setDesignSize({800, 480});
        kestrel_sdl::WindowOptions o;
        o.title = "bench_battle_draw";
        o.vsync = false;
        o.software = software;
        it = windows().emplace(software, kestrel_sdl::Window::open(o)).first;
    }
    if (!it->second)
        why = "no window (run under xvfb-run -a)";
    else if (!software && it->second->isSoftware())
        why = "no accelerated renderer here";
    return why.empty() ? it->second.get() : nullptr;
}

// Waits for the renderer to finish the frame (the accelerated one queues its work).
void finish(SDL_Renderer* r) {
    SDL_RenderFlush(r);
    Uint32 pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

// The game as the headless driver runs it (fixed clock, own settings folder, the generated pictures
// first), in the stage-4-6 battle of a player past the tutorial, entered with `entry` as the stage's
// renderer so that the entry readies its pictures there.
class DrawWorld {
public:
    explicit DrawWorld(Renderer* entry)
        : game_({TRAVUN_GENERATED_ASSETS_DIR, TRAVUN_ASSETS_DIR}, "bench-draw", benchkit::quiet(headless_)) {
        // Start-up up to the title screen, then into the battle as the driver's battle command goes.
        LoadingScene::setSteadyLoading(true);
        for (int i = 0; i < 120; ++i)
            step();
        Stage::shared().setRenderer(entry);
        auto t0 = Clock_::now();
        enterBattle();
        entryMs_ = std::chrono::duration<double, std::milli>(Clock_::now() - t0).count();
        Stage::shared().setRenderer(&headless_);
    }
    MainScene* battle() const { return Global::instance()->mainScene.get(); }
    Renderer* headless() { return &headless_; }
    // How long entering the battle took (between frames, pictures readied included).
    double entryMs() const { return entryMs_; }

    void spawnBoss() {
        std::string why;
        hostkit::spawnEnemy(kBoss, 600, 200, why);
    }

    // Keeps the field crowded and the gun busy.
    void stir() {
        MainScene* s = battle();
        if (!s) return;
        if (MainCar* car = s->mainCar.get()) car->isWudi = true; // the vehicle must outlive the run
        ++frames_;
        std::uniform_int_distribution<int> stop(120, 460), lane(120, 320);
        std::string why;
        while (static_cast<int>(s->enemies.size()) < kCrowd) {
            const std::string& kind = kInfantry[next_++ % kInfantry.size()];
            if (!hostkit::spawnEnemy(kind, stop(rng_), lane(rng_), why)) break;
        }
        if (s->enemies.empty()) return;
        std::uniform_int_distribution<std::size_t> pick(0, s->enemies.size() - 1);
        if (static_cast<int>(s->bossMissiles.size()) < kMissiles && frames_ % 5 == 0) {
            Enemy_Armature* e = s->enemies.at(pick(rng_));
            EnemyDaoDan::create(e->getPosition() + Vec2(e->bodyWidth / 2, e->bodyHeight / 2 + 20));
        }
        if (frames_ % 30 == 0)
            if (Node* c = s->crosshair.get()) c->setPosition(s->enemies.at(pick(rng_))->getDeadlyPosition());
        s->gun.fireHeld = true;
    }

    void step() {
        Stage::shared().tick();
        Clock::advanceFixed(1.0 / 60.0);
    }

private:
    double entryMs_ = 0;
    HeadlessRenderer headless_; // before the game, which draws into it
    benchkit::BenchGame game_;
    std::mt19937 rng_{20260101};
    long frames_ = 0;
    std::size_t next_ = 0;
};

void report(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["p50_ms"] = benchkit::percentile(ms, 0.5);
    state.counters["p99_ms"] = benchkit::percentile(ms, 0.99);
    state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}

void BM_BattleDraw(benchmark::State& state) {
    const bool software = state.range(0) != 0;
    std::string why;
    kestrel_sdl::Window* win = window(software, why);
    if (!win) return state.SkipWithError(why.c_str());
    kestrel_sdl::SdlRenderer& r = win->renderer();
    r.clearCaches();
    DrawWorld w(&r);
    if (!w.battle()) return state.SkipWithError("the battle did not open");
    w.spawnBoss();
    // The start banner, the gun rising, the crowd and the boss coming in.
    for (int i = 0; i < 600; ++i) {
        w.stir();
        w.step();
    }
    std::vector<double> ms;
    double quads = 0, batches = 0, placeholders = 0;
    long loads = 0, enemies = 0;
    for (auto _ : state) {
        w.stir();
        w.step();
        enemies += static_cast<long>(w.battle() ? w.battle()->enemies.size() : 0);
        auto t0 = Clock_::now();
        r.beginFrame();
        unsigned order = 0;
        Stage::shared().scene()->visit(r, Affine::identity(), 1.0f, order);
        r.endFrame();
        finish(r.sdlRenderer());
        auto t1 = Clock_::now();
        const double d = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(d);
        ms.push_back(d * 1000);
        const kestrel_sdl::FrameStats& f = r.lastFrameStats();
        quads += f.quads;
        batches += f.batches;
        placeholders += f.placeholders;
        loads += f.loads;
        win->pollEvents();
        win->present();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    report(state, ms);
    state.counters["enemies"] = static_cast<double>(enemies) / n;
    state.counters["quads"] = quads / n;
    state.counters["batches"] = batches / n;
    state.counters["quads_per_batch"] = batches > 0 ? quads / batches : 0;
    state.counters["placeholders"] = placeholders / n;
    state.counters["loads"] = static_cast<double>(loads);
    state.counters["picture_MB"] = static_cast<double>(r.pictureBytes()) / (1024.0 * 1024.0);
}

// Counts what the walk hands over, draws nothing.
class CountingRenderer : public Renderer {
public:
    void drawQuad(const DrawQuad&) override { ++quads; }
    long quads = 0;
};

// The walk of the same busy battle alone: the tree's cost in a draw, without any back end.
void BM_BattleDrawWalk(benchmark::State& state) {
    std::string why;
    kestrel_sdl::Window* win = window(true, why);
    if (!win) return state.SkipWithError(why.c_str());
    DrawWorld w(&win->renderer());
    if (!w.battle()) return state.SkipWithError("the battle did not open");
    w.spawnBoss();
    for (int i = 0; i < 600; ++i) {
        w.stir();
        w.step();
    }
    CountingRenderer counter;
    std::vector<double> ms;
    for (auto _ : state) {
        w.stir();
        w.step();
        auto t0 = Clock_::now();
        counter.beginFrame();
        unsigned order = 0;
        Stage::shared().scene()->visit(counter, Affine::identity(), 1.0f, order);
        counter.endFrame();
        const double d = std::chrono::duration<double>(Clock_::now() - t0).count();
        state.SetIterationTime(d);
        ms.push_back(d * 1000);
    }
    report(state, ms);
    state.counters["quads"] = static_cast<double>(counter.quads) /
                              static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_BossEntryFrames(benchmark::State& state) {
    const bool software = state.range(0) != 0;
    std::string why;
    kestrel_sdl::Window* win = window(software, why);
    if (!win) return state.SkipWithError(why.c_str());
    kestrel_sdl::SdlRenderer& r = win->renderer();
    std::vector<double> ms;
    long loads = 0;
    for (auto _ : state) {
        // Every run enters afresh, with no picture left over from the last one.
        state.PauseTiming();
        r.clearCaches();
        const int loadsBefore = r.pictureLoads();
        auto w = std::make_unique<DrawWorld>(&r);
        if (!w->battle()) return state.SkipWithError("the battle did not open");
        state.counters["prepared"] = r.pictureLoads() - loadsBefore;
        state.counters["entry_ms"] = w->entryMs();
        Stage::shared().setRenderer(&r);
        double longest = 0;
        for (int i = 0; i < 600; ++i) {
            if (i == 60) w->spawnBoss();
            auto t0 = Clock_::now();
            w->step();
            finish(r.sdlRenderer());
            const double d = std::chrono::duration<double, std::milli>(Clock_::now() - t0).count();
            ms.push_back(d);
            longest = std::max(longest, d);
            loads += r.lastFrameStats().loads;
            win->pollEvents();
            win->present();
        }
        Stage::shared().setRenderer(w->headless());
        w.reset();
        state.SetIterationTime(longest / 1000);
        state.ResumeTiming();
    }
    report(state, ms);
    state.counters["loads"] = static_cast<double>(loads);
}

// Manual time: the draw alone for BM_BattleDraw (1,200 frames, 20 s of the crowd), the longest
// frame of each entry for BM_BossEntryFrames.
BENCHMARK(BM_BattleDraw)
    ->ArgName("software")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleDrawWalk)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BossEntryFrames)
    ->ArgName("software")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
