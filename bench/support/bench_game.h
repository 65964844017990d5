#pragma once
// BenchGame: the game as the headless driver starts it, for a battle benchmark: a fixed clock, a
// settings folder of its own (removed at the end), a player past the tutorial with bombs to spare
// and stage 4-6 chosen. Also the percentile the benchmarks report.
#include "app/GameApplication.h"
#include "app/Global.h"
#include "app/SaveKeys.h"
#include "kestrel/clock.h"
#include "kestrel/files.h"
#include "kestrel/input.h"
#include "kestrel/renderer.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace benchkit {

class BenchGame {
public:
    // `folder` names the settings folder in the temporary directory; `renderer` may be null.
    BenchGame(std::vector<std::string> roots, const std::string& folder, kestrel::Renderer* renderer) {
        using namespace kestrel;
        Clock::fixTime(1767225600);
        Clock::fixDate({2026, 1, 1});
        files::setSearchRoots(std::move(roots));
        std::string tmpl = (std::filesystem::temp_directory_path() / (folder + "-XXXXXX")).string();
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
        Settings::shared().open(dir_);
        Stage::shared().setRenderer(renderer);
        app_ = std::make_unique<GameApplication>();
        app_->onLaunch();
        Settings::shared().setBool(save::kIsGuiding1, false);
        Global::instance()->guiding1 = false;
        Settings::shared().setInt(save::kBoomNum, 1000);
        Settings::shared().setInt(save::kLastPassIndex, 4);
        Settings::shared().setInt(save::kLittlePassIndex, 6);
    }
    ~BenchGame() {
        using namespace kestrel;
        Settings::shared().close();
        Stage::shared().reset();
        InputDispatcher::shared().reset();
        Clock::unfix();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

private:
    std::string dir_;
    std::unique_ptr<GameApplication> app_;
};

// A headless renderer that keeps no quads: the stage walks and draws into it for nothing.
inline kestrel::Renderer* quiet(kestrel::HeadlessRenderer& r) {
    r.setRecording(false);
    return &r;
}

// The value at fraction p (0..1) of the sorted samples, nearest rank; 0 for none.
inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t i =
        std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

} // namespace benchkit
