#pragma once
// Reads an 8-bit, non-interlaced RGB or RGBA PNG into RGBA pixels, so tests can look at rendered art.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // row-major, 4 bytes a pixel

    const std::uint8_t* at(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 4]; }
};

std::optional<RgbaImage> readPng(const std::string& path);
