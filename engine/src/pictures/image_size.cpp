#include "kestrel/texture.h"

#include <cstdint>
#include <cstring>

namespace kestrel {
namespace {

// Every read goes through these, so a short or hostile header can never be read past its end.
bool has(const std::string& b, std::size_t offset, std::size_t n) { return b.size() >= offset + n; }
std::uint32_t byteAt(const std::string& b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
std::uint32_t be32(const std::string& b, std::size_t i) {
    return byteAt(b, i) << 24 | byteAt(b, i + 1) << 16 | byteAt(b, i + 2) << 8 | byteAt(b, i + 3);
}
std::uint32_t le16(const std::string& b, std::size_t i) { return byteAt(b, i) | byteAt(b, i + 1) << 8; }
std::uint32_t le24(const std::string& b, std::size_t i) { return le16(b, i) | byteAt(b, i + 2) << 16; }
std::uint32_t le32(const std::string& b, std::size_t i) { return le24(b, i) | byteAt(b, i + 3) << 24; }
bool tagAt(const std::string& b, std::size_t i, const char* tag) {
    std::size_t n = std::strlen(tag);
    return has(b, i, n) && b.compare(i, n, tag) == 0;
}

bool accept(std::uint32_t w, std::uint32_t h, int& outW, int& outH) {
    const auto most = static_cast<std::uint32_t>(kMaxPictureSide);
    if (w == 0 || h == 0 || w > most || h > most) return false;
    outW = static_cast<int>(w);
    outH = static_cast<int>(h);
    return true;
}

bool pngSize(const std::string& b, int& w, int& h) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (!has(b, 0, 24) || b.compare(0, 8, kSignature, 8) != 0 || !tagAt(b, 12, "IHDR")) return false;
    return accept(be32(b, 16), be32(b, 20), w, h);
}

// RIFF container: "RIFF", size, "WEBP", then the first chunk's tag at 12 and its data at 20.
bool webpSize(const std::string& b, int& w, int& h) {
    if (!tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WEBP")) return false;
    if (tagAt(b, 12, "VP8 ")) {
        // Lossy: a 3-byte frame tag (bit 0 clear on key frames), start code 9d 01 2a, 14-bit sizes.
        if (!has(b, 20, 10) || (byteAt(b, 20) & 1) != 0) return false;
        if (byteAt(b, 23) != 0x9d || byteAt(b, 24) != 0x01 || byteAt(b, 25) != 0x2a) return false;
        return accept(le16(b, 26) & 0x3fff, le16(b, 28) & 0x3fff, w, h);
    }
    if (tagAt(b, 12, "VP8L")) {
        // Lossless: signature byte 0x2f, then width - 1 and height - 1 in 14 bits each.
        if (!has(b, 20, 5) || byteAt(b, 20) != 0x2f) return false;
        std::uint32_t bits = le32(b, 21);
        return accept((bits & 0x3fff) + 1, ((bits >> 14) & 0x3fff) + 1, w, h);
    }
    if (tagAt(b, 12, "VP8X")) {
        // Extended: flags and 3 reserved bytes, then canvas width - 1 and height - 1 in 24 bits each.
        if (!has(b, 20, 10)) return false;
        return accept(le24(b, 24) + 1, le24(b, 27) + 1, w, h);
    }
    return false;
}

} // namespace

bool readImageSize(const std::string& bytes, int& w, int& h) {
    return pngSize(bytes, w, h) || webpSize(bytes, w, h);
}

} // namespace kestrel
