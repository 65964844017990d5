// Whole battles of the 24 real stages, headless, as `travun-sim --no-tutorials` plays them: each
// stage from its first frame to its end, once with nobody at the controls (until the vehicle is lost,
// at most ten minutes of play) and once with the bot (`--autoplay-stages`, its gun and stock for the
// chapter). Reports the battle's frames, its speed against real time (x_real_time: seconds of play
// per second of running) and the median and 99th percentile frame, the bot's reading and choosing
// included. Argument "stage" is chapter x 10 + stage (11 is 1-1, 46 is 4-6).
#include "Autoplay.h"
#include "AutoplayStages.h"
#include "Script.h"
#include "Session.h"

#include "app/Global.h"
#include "battle/MainScene.h"
#include "screens/LoadingScene.h"
#include "support/bench_game.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock_ = std::chrono::steady_clock;

constexpr long kNobodyFrameLimit = 36000;

// One session for the whole run, as travun-sim keeps one for every stage it plays; the end of each
// frame is timed through the host's after-frame hook.
struct Game {
    hostkit::Session session;
    std::vector<double> frames; // microseconds from one frame's end to the next
    Clock_::time_point lastEnd;
    bool timing = false;

    bool start() {
        hostkit::registerBattleHooks();
        LoadingScene::setSteadyLoading(true);
        hostkit::SessionOptions opts;
        opts.noTutorials = true;
        hostkit::SessionHost host;
        host.afterFrame = [this] {
            const auto now = Clock_::now();
            if (timing) frames.push_back(std::chrono::duration<double, std::micro>(now - lastEnd).count());
            lastEnd = now;
        };
        return session.start(opts, host);
    }
    void startTiming() {
        frames.clear();
        lastEnd = Clock_::now();
        timing = true;
    }
};

std::unique_ptr<Game>& game() {
    static std::unique_ptr<Game> g;
    return g;
}

MainScene* liveBattle() { return Global::instance()->mainScene.get(); }

bool battleOver(const MainScene& s) {
    const MainScene::VehicleView car = s.vehicleView();
    return s.victoryStarted() || (car.present && (car.state == 3 || car.nowBlood <= 0));
}

void BM_Stage(benchmark::State& state) {
    std::unique_ptr<Game>& g = game();
    if (!g) {
        g = std::make_unique<Game>();
        if (!g->start()) return state.SkipWithError("the game did not start");
    }
    const hostkit::StagePick pick{static_cast<int>(state.range(0) / 10),
                                  static_cast<int>(state.range(0) % 10)};
    const bool bot = state.range(1) != 0;
    long frames = 0;
    std::string result;
    for (auto _ : state) {
        hostkit::prepareStage(pick.pass);
        const hostkit::ParseResult open = hostkit::parseScript("battle " + std::to_string(pick.pass) + " " +
                                                               std::to_string(pick.stage) + "\n");
        if (g->session.run(open.commands) != 0 || !liveBattle()) return state.SkipWithError("no battle");
        const long long before = g->session.framesRun();
        g->startTiming();
        const auto t0 = Clock_::now();
        if (bot) {
            result = hostkit::runAutoplay(g->session).result;
        } else {
            result = "timeout";
            for (long i = 0; i < kNobodyFrameLimit; ++i) {
                g->session.runFrames(1);
                const MainScene* s = liveBattle();
                if (!s || battleOver(*s)) {
                    result = s ? "over" : "left";
                    break;
                }
            }
        }
        const auto t1 = Clock_::now();
        g->timing = false;
        frames = static_cast<long>(g->session.framesRun() - before);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.counters["x_real_time"] = seconds > 0 ? static_cast<double>(frames) / 60.0 / seconds : 0;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frame_p50_us"] = benchkit::percentile(g->frames, 0.5);
    state.counters["frame_p99_us"] = benchkit::percentile(g->frames, 0.99);
    state.SetLabel(result);
}

void stageArgs(benchmark::internal::Benchmark* b) {
    for (int bot = 0; bot <= 1; ++bot)
        for (int pass = 1; pass <= 4; ++pass)
            for (int stage = 1; stage <= 6; ++stage)
                b->Args({pass * 10 + stage, bot});
}

// One whole battle per run; manual time, so that opening the battle is not counted.
BENCHMARK(BM_Stage)
    ->ArgNames({"stage", "bot"})
    ->Apply(stageArgs)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    game().reset(); // the game goes before the engine's singletons
    return 0;
}
