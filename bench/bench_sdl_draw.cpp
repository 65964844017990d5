// 2,000 sheet sprites a frame through SdlRenderer (batched SDL_RenderGeometry) against a plain loop
// of SDL_RenderCopyEx calls drawing the same sprites on the same renderer. Needs an X display
// (xvfb-run -a bench_sdl_draw); each run covers the software renderer and the accelerated one,
// with all sprites upright and with half of them turned.
#include "kestrel/files.h"
#include "kestrel/renderer.h"
#include "kestrel_sdl/window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSprites = 2000;
constexpr int kCell = 32;   // frame size in the sheet
constexpr int kSheet = 256; // 8 x 8 frames

struct Sprite {
    SDL_Rect source;
    SDL_FRect dest; // window pixels (the window is 800 x 480, so design points too)
    double angle;   // degrees clockwise
};

// Removed again when the run ends.
struct TempDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kestrel_bench_sdl_" + std::to_string(::getpid()));
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A colourful sheet of 64 frames, written once to a temporary folder the file search can see.
const std::string& sheetName() {
    static TempDir dir;
    static std::string name = [] {
        std::filesystem::create_directories(dir.path);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSheet, kSheet, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < kSheet; ++y)
            for (int x = 0; x < kSheet; ++x) {
                auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                int cell = (y / kCell) * 8 + x / kCell;
                bool inside =
                    (x % kCell) > 2 && (x % kCell) < kCell - 3 && (y % kCell) > 2 && (y % kCell) < kCell - 3;
                p[0] = Uint8(cell * 37), p[1] = Uint8(cell * 91), p[2] = Uint8(255 - cell * 13);
                p[3] = inside ? 255 : 0;
            }
        IMG_SavePNG(s, (dir.path / "sheet.png").string().c_str());
        SDL_FreeSurface(s);
        kestrel::files::setSearchRoots({dir.path.string()});
        return std::string("sheet.png");
    }();
    return name;
}

std::vector<Sprite> makeSprites(bool turned) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 800 - kCell), y(0, 480 - kCell), angle(0, 360);
    std::uniform_int_distribution<int> frame(0, 63);
    std::vector<Sprite> out;
    for (int i = 0; i < kSprites; ++i) {
        int f = frame(rng);
        Sprite s{{(f % 8) * kCell, (f / 8) * kCell, kCell, kCell}, {x(rng), y(rng), kCell, kCell}, 0};
        s.angle = turned && i % 2 ? angle(rng) : 0;
        out.push_back(s);
    }
    return out;
}

// The same sprite as the tree would hand it over: corners in design points, y up.
kestrel::DrawQuad toQuad(const Sprite& s) {
    kestrel::DrawQuad q;
    q.texture = sheetName();
    q.source = kestrel::Rect(float(s.source.x), float(s.source.y), float(s.source.w), float(s.source.h));
    const float cx = s.dest.x + s.dest.w / 2, cy = 480 - (s.dest.y + s.dest.h / 2);
    const float r = float(-s.angle * M_PI / 180), c = std::cos(r), n = std::sin(r);
    const float hw = s.dest.w / 2, hh = s.dest.h / 2;
    const float offs[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i)
        q.corners[i] = {cx + offs[i][0] * c - offs[i][1] * n, cy + offs[i][0] * n + offs[i][1] * c};
    q.declaredSize = {s.dest.w, s.dest.h};
    q.label = "sprite";
    return q;
}

kestrel_sdl::Window* window(bool software, std::string& why) {
    static std::map<bool, std::unique_ptr<kestrel_sdl::Window>> windows;
    auto it = windows.find(software);
    if (it == windows.end()) {
        kestrel_sdl::WindowOptions o;
        o.title = "bench";
        o.vsync = false;
        o.software = software;
        it = windows.emplace(software, kestrel_sdl::Window::open(o)).first;
    }
    if (!it->second)
        why = "no window (run under xvfb-run -a)";
    else if (!software && it->second->isSoftware())
        why = "no accelerated renderer here";
    return why.empty() ? it->second.get() : nullptr;
}

// Waits for the renderer to finish the frame, the same way for both loops.
void finish(SDL_Renderer* r) {
    SDL_RenderFlush(r);
    Uint32 pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

void BM_SdlRenderer(benchmark::State& state) {
    std::string why;
    kestrel_sdl::Window* w = window(state.range(0) != 0, why);
    if (!w) return state.SkipWithError(why.c_str());
    std::vector<kestrel::DrawQuad> quads;
    for (const Sprite& s : makeSprites(state.range(1) != 0))
        quads.push_back(toQuad(s));
    kestrel_sdl::SdlRenderer& r = w->renderer();
    for (auto _ : state) {
        r.beginFrame();
        for (const auto& q : quads)
            r.drawQuad(q);
        r.endFrame();
        finish(r.sdlRenderer());
    }
    state.counters["batches"] = r.lastFrameStats().batches;
    state.counters["sprites/s"] =
        benchmark::Counter(double(kSprites) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_RenderCopyLoop(benchmark::State& state) {
    std::string why;
    kestrel_sdl::Window* w = window(state.range(0) != 0, why);
    if (!w) return state.SkipWithError(why.c_str());
    SDL_Renderer* r = w->renderer().sdlRenderer();
    SDL_Texture* tex = IMG_LoadTexture(r, kestrel::files::resolve(sheetName()).c_str());
    if (!tex) return state.SkipWithError("sheet did not load");
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    const std::vector<Sprite> sprites = makeSprites(state.range(1) != 0);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Sprite& s : sprites)
            SDL_RenderCopyExF(r, tex, &s.source, &s.dest, s.angle, nullptr, SDL_FLIP_NONE);
        finish(r);
    }
    SDL_DestroyTexture(tex);
    state.counters["sprites/s"] =
        benchmark::Counter(double(kSprites) * state.iterations(), benchmark::Counter::kIsRate);
}

// Args: {software renderer, half the sprites turned}. Real time: the accelerated renderer under Xvfb
// rasterises on worker threads.
BENCHMARK(BM_SdlRenderer)
    ->ArgNames({"software", "turned"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderCopyLoop)
    ->ArgNames({"software", "turned"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
