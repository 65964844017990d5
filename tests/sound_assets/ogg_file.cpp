/*
 * Checks an Ogg Vorbis file page by page without decoding any audio. The whole file is loaded, and
 * each page must have its signature, its full length and a matching checksum before its fields are
 * used. The first page supplies channels and rate, the last known granule position supplies the
 * length, and a page marked as the end of the stream must be reached. Any fault returns at once
 * with a reason and valid left false.
 */
#include "ogg_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
std::uint32_t oggCrc(const std::uint8_t* data, std::size_t size) {
    // Built once, on the first call. Ogg's CRC takes the highest bit first, starts at 0 and has no
    // final inversion, so the common reflected CRC-32 would not match it.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
    return crc;
}

// Reads a little-endian number by starting from its last byte: 44 ac 00 00 gives 0xac44, which is
// 44100.
std::uint64_t little(const std::uint8_t* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

OggVorbisInfo fail(std::string why) {
    OggVorbisInfo info;
    info.problem = std::move(why);
    return info;
}
} // namespace

OggVorbisInfo readOggVorbis(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened");
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    OggVorbisInfo info;
    std::uint64_t lastGranule = 0;
    int pages = 0;
    bool ended = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::uint8_t* page = bytes.data() + at;
        // The length test comes first, so that the signature and every fixed header field up to
        // byte 26 lie within the data.
        if (bytes.size() - at < 27 || std::memcmp(page, "OggS", 4) != 0 || page[4] != 0)
            return fail("no Ogg page at byte " + std::to_string(at));
        const std::size_t segments = page[26];
        if (bytes.size() - at < 27 + segments) return fail("cut segment table");
        std::size_t body = 0;
        // Each table entry is a segment length from 0 to 255, and their sum is the size of the
        // page body.
        for (std::size_t s = 0; s < segments; ++s)
            body += page[27 + s];
        const std::size_t size = 27 + segments + body;
        if (bytes.size() - at < size) return fail("cut page at byte " + std::to_string(at));
        // The checksum is over the page with its own field read as 0.
        std::vector<std::uint8_t> copy(page, page + size);
        for (std::size_t i = 22; i < 26 && i < copy.size(); ++i)
            copy[i] = 0;
        if (oggCrc(copy.data(), size) != little(page + 22, 4))
            return fail("checksum mismatch at byte " + std::to_string(at));
        const std::uint8_t* packet = page + 27 + segments;
        if (pages == 0) {
            // The identification header is 30 bytes long, so this test also keeps the reads at
            // offsets 11 and 12 to 15 inside the body.
            if (body < 30 || std::memcmp(packet, "\x01vorbis", 7) != 0) return fail("no Vorbis header");
            info.channels = packet[11];
            info.rate = static_cast<unsigned>(little(packet + 12, 4));
        }
        const std::uint64_t granule = little(page + 6, 8);
        // All ones means that no packet ends on this page, so the position from an earlier page is
        // kept.
        if (granule != ~std::uint64_t{0}) lastGranule = granule;
        if (page[5] & 4) { // end of stream
            ended = true;
            break;
        }
        at += size;
        ++pages;
    }
    // An empty file ends up here, since the loop never ran. The test also keeps a rate of 0 out of
    // the division below.
    if (info.rate == 0) return fail("no stream");
    if (!ended) return fail("no end of stream");
    info.valid = true;
    // The granule position counts samples per channel, so 441000 at a rate of 44100 is 10 seconds,
    // mono or stereo.
    info.seconds = static_cast<double>(lastGranule) / info.rate;
    return info;
}
