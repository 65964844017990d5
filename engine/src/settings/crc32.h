#pragma once
// CRC-32 (the common reflected 0xEDB88320 polynomial) that makes every settings record self-checking,
// and RangeCrc32, which checks many overlapping ranges of one buffer without re-reading their bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrel::settings_detail {

// Continues a running checksum: crc32(b, crc32(a)) == crc32(a + b). Start with 0.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);

// Checksums of arbitrary ranges of one buffer, each in constant time after one pass over the buffer
// (4 bytes of memory per byte). Recovery needs this to try every candidate record in a damaged file:
// checking each candidate's bytes afresh costs the square of the file's size.
class RangeCrc32 {
public:
    explicit RangeCrc32(std::string_view bytes);
    // crc32(bytes.substr(at, len), crc); the range must lie within the buffer.
    std::uint32_t of(std::size_t at, std::size_t len, std::uint32_t crc = 0) const;

private:
    std::vector<std::uint32_t> prefix_; // CRC register after each prefix of the buffer
};

} // namespace kestrel::settings_detail
