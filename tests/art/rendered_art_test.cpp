// The build renders every picture that has a source in art/ at the size the manifest gives it, and the
// digit strips the HUD draws numbers from show ten distinct, legible glyphs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "png_reader.h"

namespace fs = std::filesystem;

namespace {
struct Entry {
    std::string path;
    int width, height;
};

std::vector<Entry> manifest() {
    std::vector<Entry> entries;
    for (const auto& file : fs::directory_iterator(fs::path(TRAVUN_SOURCE_DIR) / "tools/art")) {
        if (file.path().extension() != ".txt") continue;
        std::ifstream in(file.path());
        for (std::string line; std::getline(in, line);) {
            if (auto c = line.find(" # "); c != std::string::npos) line.resize(c);
            std::istringstream words(line);
            Entry e{};
            if (!(words >> e.path) || e.path[0] == '#') continue;
            if (words >> e.width >> e.height) entries.push_back(e);
        }
    }
    return entries;
}

bool hasSource(const std::string& path) {
    fs::path stem = fs::path(TRAVUN_SOURCE_DIR) / "art" / fs::path(path).replace_extension();
    // The frames of a sheet's picture: a folder named as the picture, beside a sheet that cuts it.
    fs::path sheet = fs::path(TRAVUN_ASSETS_DIR) / fs::path(path).replace_extension(".plist");
    if (fs::is_directory(stem) && fs::is_regular_file(sheet)) return true;
    for (const char* kind : {".svg", ".digits"})
        if (fs::is_regular_file(fs::path(stem).concat(kind))) return true;
    return false;
}

RgbaImage rendered(const std::string& path) {
    std::optional<RgbaImage> img = readPng(std::string(TRAVUN_GENERATED_ASSETS_DIR) + "/" + path);
    EXPECT_TRUE(img) << path << " was not rendered as a readable PNG";
    return img.value_or(RgbaImage{});
}

// Opaque pixels of one cell, as a mask, so glyphs compare by shape whatever their colours.
std::vector<bool> cellMask(const RgbaImage& img, int x0, int w) {
    std::vector<bool> mask;
    for (int y = 0; y < img.height; ++y)
        for (int x = x0; x < x0 + w && x < img.width; ++x)
            mask.push_back(img.at(x, y)[3] > 128);
    return mask;
}

int count(const std::vector<bool>& m) { return int(std::count(m.begin(), m.end(), true)); }

void expectDistinctGlyphs(const std::string& what, const std::vector<std::vector<bool>>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        int area = int(cells[i].size());
        EXPECT_GT(count(cells[i]), area / 20) << what << ": glyph " << i << " is (nearly) empty";
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            int differ = 0;
            for (std::size_t k = 0; k < cells[i].size() && k < cells[j].size(); ++k)
                differ += cells[i][k] != cells[j][k];
            EXPECT_GT(differ, area / 40) << what << ": glyphs " << i << " and " << j << " look the same";
        }
    }
}
} // namespace

TEST(RenderedArt, EveryPictureWithASourceIsRenderedAtItsManifestSize) {
    int withSource = 0;
    for (const Entry& e : manifest()) {
        if (!hasSource(e.path)) continue;
        ++withSource;
        SCOPED_TRACE(e.path);
        RgbaImage img = rendered(e.path);
        EXPECT_EQ(img.width, e.width);
        EXPECT_EQ(img.height, e.height);
    }
    EXPECT_GT(withSource, 0) << "no picture in the manifests has a source in art/";
}

TEST(RenderedArt, DigitStripsShowTenDistinctGlyphsFromZero) {
    // The strips the HUD and the enemies draw numbers from, with the glyph size the code cuts them by.
    const struct {
        const char* picture;
        int glyphWidth;
    } strips[] = {
        {"gun/num1.png", 23},
        {"mainScene/main_UI_num1.png", 14},
        {"mainScene/main_UI_num2.png", 14},
        {"mainScene/propNum.png", 10},
        {"gun/gun_num1.png", 13},
        {"tishi0_1.png", 11},
        {"mainScene/daojishi_shuzi.png", 46},
    };
    for (const auto& s : strips) {
        SCOPED_TRACE(s.picture);
        RgbaImage img = rendered(s.picture);
        ASSERT_GE(img.width, 10 * s.glyphWidth);
        std::vector<std::vector<bool>> cells;
        for (int d = 0; d < 10; ++d)
            cells.push_back(cellMask(img, d * s.glyphWidth, s.glyphWidth));
        expectDistinctGlyphs(s.picture, cells);
    }
}

TEST(RenderedArt, StartBannerDigitsShowTheirOwnNumber) {
    std::vector<std::vector<bool>> cells;
    for (int n = 1; n <= 6; ++n) {
        std::string picture = "tishi/tishi_2_num_" + std::to_string(n) + ".png";
        RgbaImage img = rendered(picture);
        cells.push_back(cellMask(img, 0, img.width));
    }
    expectDistinctGlyphs("start banner digits", cells);
}
