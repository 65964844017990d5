/*
 * Builds small PNG and WebP headers byte by byte and checks which ones readImageSize accepts. The
 * builders nest: byte helpers feed a RIFF wrapper, which feeds one builder per WebP chunk kind, so
 * a test can vary one field and leave the rest well formed. One test reads good headers and then
 * cuts them short; the other passes headers with a single damaged or out-of-range part. No files
 * or shared state are involved, so the tests can run in either order.
 */
#include "kestrel/texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

using kestrel::readImageSize;

namespace {

// Takes ints because values such as 0x89 would be a narrowing error in a braced list of signed
// chars. Zero bytes are kept, where a plain string literal would end at the first one.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list)
        s.push_back(static_cast<char>(b));
    return s;
}
std::string be32(std::uint32_t v) {
    return bytes({int(v >> 24), int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)});
}
std::string le32(std::uint32_t v) {
    return bytes({int(v & 255), int(v >> 8 & 255), int(v >> 16 & 255), int(v >> 24)});
}

// The width starts at byte 16, after the 8-byte signature, the chunk length and the IHDR tag, and
// the height ends at byte 24. That is why the table below gives 24 as the needed length.
std::string png(std::uint32_t w, std::uint32_t h) {
    return bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}) + be32(13) + "IHDR" + be32(w) + be32(h) +
           bytes({8, 6, 0, 0, 0}) + be32(0);
}
// The outer size counts from "WEBP" onwards: 10 data bytes give 4 + 4 + 4 + 10 = 22. No padding
// byte is added, so data should have an even length, as it does in the calls here. Chunk data
// starts at byte 20 of the result.
std::string riff(const std::string& tag, const std::string& data) {
    std::string body = "WEBP" + tag + le32(static_cast<std::uint32_t>(data.size())) + data;
    return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}
// Lossy: key-frame tag, start code, then 14-bit sizes (the top two bits are scaling, not size).
std::string vp8(int w, int h, int frameTag = 0x10) {
    return riff("VP8 ", bytes({frameTag, 0x02, 0x00, 0x9d, 0x01, 0x2a, w & 255, (w >> 8) | 0x40, h & 255,
                               (h >> 8) | 0x80, 0, 0}));
}
// Both sizes are stored minus one in 14 bits each, width lowest. A side of 16384 becomes 16383,
// which fills its field; a larger width would spill into the height.
std::string vp8l(int w, int h, int signature = 0x2f) {
    std::uint32_t bits = std::uint32_t(w - 1) | std::uint32_t(h - 1) << 14;
    return riff("VP8L", bytes({signature}) + le32(bits) + bytes({0, 0, 0}));
}
// Sizes are again stored minus one, here in three bytes each, so this form can state sides far
// beyond the accepted limit. For example, 70000 is stored as 69999, the bytes 6f 11 01; a reader
// that dropped the third byte would see 4464 and wrongly accept it.
std::string vp8x(int w, int h) {
    int cw = w - 1, ch = h - 1;
    return riff("VP8X",
                bytes({0x10, 0, 0, 0, cw & 255, cw >> 8 & 255, cw >> 16, ch & 255, ch >> 8 & 255, ch >> 16}));
}

struct Good {
    const char* what;
    std::string data;
    int w, h;
    std::size_t needed; // shortest prefix that still holds the size
};

} // namespace

TEST(ImageSize, ReadsEveryKnownHeaderAndNoPrefixOfIt) {
    const Good cases[] = {
        {"png", png(640, 480), 640, 480, 24},
        {"png, largest", png(16384, 16384), 16384, 16384, 24},
        {"webp lossy", vp8(800, 344), 800, 344, 30},
        {"webp lossy, largest", vp8(16383, 1), 16383, 1, 30},
        {"webp lossless", vp8l(974, 281), 974, 281, 25},
        {"webp lossless, largest", vp8l(16384, 16384), 16384, 16384, 25},
        {"webp extended", vp8x(1644, 480), 1644, 480, 30},
        {"webp extended, largest", vp8x(16384, 16384), 16384, 16384, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting at -1 makes a call that returns true without writing the sizes fail the
        // comparisons below.
        int w = -1, h = -1;
        ASSERT_TRUE(readImageSize(c.data, w, h));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        // A file cut anywhere before the size is complete is not a picture.
        for (std::size_t n = 0; n < c.needed; ++n) {
            std::string cut = c.data.substr(0, n);
            EXPECT_FALSE(readImageSize(cut, w, h)) << "prefix of " << n << " bytes";
        }
        // Together with the loop above this pins the needed length from both sides: one byte less
        // fails, exactly this many succeeds.
        EXPECT_TRUE(readImageSize(c.data.substr(0, c.needed), w, h));
    }
}

TEST(ImageSize, RejectsGarbageAndNearMisses) {
    std::string badSignature = png(4, 4);
    badSignature[1] = 'Q';
    std::string notIhdr = png(4, 4);
    notIhdr[12] = 'X';
    std::string notWebp = vp8(4, 4);
    notWebp[8] = 'A';
    std::string badStartCode = vp8(4, 4);
    // Byte 24 is the middle byte of the start code: chunk data begins at 20, and the three-byte
    // frame tag comes before 9d 01 2a.
    badStartCode[24] = 0x02;
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "this is not a picture at all, honestly not"},
        {"zeros", std::string(64, '\0')},
        {"all ones", std::string(64, '\xff')},
        {"png signature damaged", badSignature},
        {"png without IHDR first", notIhdr},
        {"png of width 0", png(0, 5)},
        {"png of height 0", png(5, 0)},
        {"png larger than an int", png(0x80000000u, 5)},
        // Beyond 16384 pixels a side no picture of ours is real: such a header is a hostile one.
        {"png wider than 16384", png(16385, 1)},
        {"png taller than 16384", png(1, 70000)},
        {"png as large as a header can say", png(0xffffffffu, 0xffffffffu)},
        {"webp extended wider than 16384", vp8x(16385, 3)},
        {"webp extended, beyond 16 bits", vp8x(70000, 3)},
        {"webp extended as large as a header can say", vp8x(1 << 24, 1 << 24)},
        {"riff but not webp", notWebp},
        {"webp with an unknown chunk", riff("ALPH", std::string(16, '\1'))},
        {"lossy inter frame", vp8(4, 4, 0x11)},
        {"lossy bad start code", badStartCode},
        {"lossy of size 0", vp8(0, 9)},
        {"lossless bad signature", vp8l(4, 4, 0x2e)},
    };
    for (const auto& [what, data] : cases) {
        int w = 7, h = 7;
        EXPECT_FALSE(readImageSize(data, w, h)) << what;
    }
}
