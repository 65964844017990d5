/*
 * Turns the record of a session into a text report that stays empty when nothing offends. Files
 * are sorted per kind by where they were found; then each shown sheet frame whose picture is a
 * rendered one is checked against the pixels of that PNG. The lists are filled from ordered maps,
 * so the report is stable enough for a test to compare it whole.
 */
#include "art_report.h"

#include "png_reader.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace {
// Compares whole path components, so /a/gen does not hold /a/generated/x.png, and a folder is not
// under itself. A trailing slash on dir would add an empty last component that no file matches.
bool under(const std::string& path, const std::string& dir) {
    auto p = std::filesystem::path(path).lexically_normal(),
         d = std::filesystem::path(dir).lexically_normal();
    auto [end, rest] = std::mismatch(d.begin(), d.end(), p.begin(), p.end());
    return end == d.end() && rest != p.end();
}

void section(std::string& out, const std::string& title, const std::vector<std::string>& files) {
    if (files.empty()) return;
    out += title + " (" + std::to_string(files.size()) + "):\n";
    for (const auto& f : files)
        out += "  " + f + "\n";
}

// No pixel of the rectangle is more than faintly opaque (a rectangle outside the picture is empty).
bool emptyIn(const RgbaImage& img, const kestrel::Rect& r) {
    const int x0 = std::max(0, int(r.minX())), x1 = std::min(img.width, int(r.maxX()));
    const int y0 = std::max(0, int(r.minY())), y1 = std::min(img.height, int(r.maxY()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (img.at(x, y)[3] > 16) return false;
    return true;
}
} // namespace

std::string offendingArt(const UsedArt& used, const std::string& generatedDir) {
    std::string out;
    for (UsedArt::Kind kind : UsedArt::kKinds) {
        std::vector<std::string> placeholders, nowhere;
        for (const auto& [file, path] : used.of(kind)) {
            if (path.empty())
                nowhere.push_back(file);
            else if (!under(path, generatedDir))
                placeholders.push_back(file);
        }
        section(out, std::string(UsedArt::name(kind)) + " still from a placeholder", placeholders);
        section(out, std::string(UsedArt::name(kind)) + " found nowhere", nowhere);
    }

    // Frames of pictures the build rendered; the others are listed with their picture above.
    std::vector<std::string> empty;
    std::map<std::string, std::optional<RgbaImage>> rendered;
    const auto& pictures = used.of(UsedArt::Kind::Picture);
    for (const auto& [name, frame] : used.frames()) {
        auto found = pictures.find(frame.picture);
        if (found == pictures.end() || !under(found->second, generatedDir)) continue;
        // Each picture is read once, however many frames it has. A failed read stays as an empty
        // optional, and its frames are then listed as empty.
        auto [img, fresh] = rendered.try_emplace(frame.picture);
        if (fresh) img->second = readPng(found->second);
        if (!img->second || emptyIn(*img->second, frame.rect)) empty.push_back(name);
    }
    section(out, "sheet frames left empty in a rendered picture", empty);
    return out;
}
