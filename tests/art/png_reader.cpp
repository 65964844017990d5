/*
 * Decodes a PNG file in memory in one pass over its chunks, then inflates the joined image data
 * with zlib, undoes the row filters and widens the result to four bytes a pixel. Each stage relies
 * on sizes checked by the one before. A file that cannot be opened, is damaged or uses an
 * unsupported format gives an empty result, never a partial picture.
 */
#include "png_reader.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <zlib.h>

namespace {
std::uint32_t be32(const std::string& b, std::size_t at) {
    // Goes through uint8_t because char may be signed, and a byte such as 0xFF would then set all
    // the higher bits.
    return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
}

int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // Ties go to a, then b. With a = 10, b = 20, c = 15, p is 15 and c wins at distance 0.
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}
} // namespace

std::optional<RgbaImage> readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 33 || b.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0) return std::nullopt;
    RgbaImage img;
    int channels = 0;
    std::string idat;
    for (std::size_t at = 8; at + 12 <= b.size();) {
        std::uint32_t len = be32(b, at);
        // The loop condition leaves at least 12 bytes, so the subtraction cannot wrap, as adding
        // to len could.
        if (len > b.size() - at - 12) return std::nullopt;
        std::string kind = b.substr(at + 4, 4);
        if (kind == "IHDR") {
            img.width = int(be32(b, at + 8));
            img.height = int(be32(b, at + 12));
            int depth = std::uint8_t(b[at + 16]), colour = std::uint8_t(b[at + 17]);
            if (depth != 8 || (colour != 2 && colour != 6) || b[at + 20] != 0) return std::nullopt;
            channels = colour == 6 ? 4 : 3;
        } else if (kind == "IDAT") {
            // One zlib stream may be split over several chunks.
            idat += b.substr(at + 8, len);
        }
        at += 12 + len;
    }
    if (channels == 0 || img.width <= 0 || img.height <= 0 || img.width > 8192 || img.height > 8192)
        return std::nullopt;
    std::size_t stride = std::size_t(img.width) * channels;
    // Each row is preceded by a byte naming its filter.
    std::vector<std::uint8_t> raw((stride + 1) * img.height);
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) != Z_OK ||
        rawSize != raw.size())
        return std::nullopt;
    std::vector<std::uint8_t> rows(stride * img.height);
    for (int y = 0; y < img.height; ++y) {
        const std::uint8_t* src = &raw[y * (stride + 1)];
        std::uint8_t* row = &rows[y * stride];
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            int a = i >= std::size_t(channels) ? row[i - channels] : 0;
            int u = up ? up[i] : 0;
            int c = up && i >= std::size_t(channels) ? up[i - channels] : 0;
            int pred = 0;
            switch (src[0]) {
            case 0:
                pred = 0;
                break;
            case 1:
                pred = a;
                break;
            case 2:
                pred = u;
                break;
            case 3:
                pred = (a + u) / 2;
                break;
            case 4:
                pred = paeth(a, u, c);
                break;
            default:
                return std::nullopt;
            }
            // Filters work modulo 256: 250 + 10 gives 4.
            row[i] = std::uint8_t(src[1 + i] + pred);
        }
    }
    img.pixels.resize(std::size_t(img.width) * img.height * 4);
    for (std::size_t p = 0; p < std::size_t(img.width) * img.height; ++p)
        for (int k = 0; k < 4; ++k)
            img.pixels[p * 4 + k] = k < channels ? rows[p * channels + k] : 255;
    return img;
}
