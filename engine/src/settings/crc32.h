#pragma once
// CRC-32 (the common reflected 0xEDB88320 polynomial) that makes every settings record self-checking.
#include <cstdint>
#include <string_view>

namespace kestrel::settings_detail {

// Continues a running checksum: crc32(b, crc32(a)) == crc32(a + b). Start with 0.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);

} // namespace kestrel::settings_detail
