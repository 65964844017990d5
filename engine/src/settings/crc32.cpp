#include "settings/crc32.h"

#include <array>

namespace kestrel::settings_detail {
namespace {

constexpr std::uint32_t kPoly = 0xEDB88320u;

constexpr std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? kPoly ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = makeTable();

constexpr std::uint32_t step(std::uint32_t reg, unsigned char byte) {
    return kTable[(reg ^ byte) & 0xFFu] ^ (reg >> 8);
}

// The register is a polynomial over GF(2), highest bit first (bit 31 is x^0). Running it over a zero
// byte multiplies it by x^8 modulo the CRC polynomial; multiply() is the general product.
constexpr std::uint32_t multiply(std::uint32_t a, std::uint32_t b) {
    std::uint32_t product = 0;
    for (int k = 0; k < 32; ++k) {
        if (a & (0x80000000u >> k)) product ^= b;
        b = (b & 1u) ? (b >> 1) ^ kPoly : b >> 1;
    }
    return product;
}

// kShift[j][d] is x^(8 * d * 256^j): the effect of d * 256^j zero bytes on the register.
using ShiftTable = std::array<std::array<std::uint32_t, 256>, 4>;
constexpr ShiftTable makeShifts() {
    ShiftTable t{};
    t[0][0] = 0x80000000u;
    for (int d = 1; d < 256; ++d)
        t[0][d] = step(t[0][d - 1], 0);
    for (int j = 1; j < 4; ++j) {
        t[j][0] = 0x80000000u;
        std::uint32_t unit = multiply(t[j - 1][255], t[j - 1][1]);
        for (int d = 1; d < 256; ++d)
            t[j][d] = multiply(t[j][d - 1], unit);
    }
    return t;
}

constexpr ShiftTable kShift = makeShifts();

// The register after `zeros` more zero bytes; zeros below 2^32.
std::uint32_t skipZeros(std::uint32_t reg, std::size_t zeros) {
    for (int j = 0; j < 4 && zeros != 0; ++j, zeros >>= 8)
        if (auto d = static_cast<std::uint32_t>(zeros & 0xFFu)) reg = multiply(kShift[j][d], reg);
    return reg;
}

} // namespace

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc) {
    crc = ~crc;
    for (char ch : bytes)
        crc = step(crc, static_cast<unsigned char>(ch));
    return ~crc;
}

RangeCrc32::RangeCrc32(std::string_view bytes) {
    prefix_.resize(bytes.size() + 1);
    std::uint32_t reg = 0;
    prefix_[0] = reg;
    for (std::size_t n = 0; n < bytes.size(); ++n)
        prefix_[n + 1] = reg = step(reg, static_cast<unsigned char>(bytes[n]));
}

// The register is linear in its start value and in the bytes, so the run over [at, at+len) from r
// equals the run over the same number of zero bytes from r ^ prefix[at], XORed with prefix[at+len].
std::uint32_t RangeCrc32::of(std::size_t at, std::size_t len, std::uint32_t crc) const {
    return ~(skipZeros(~crc ^ prefix_[at], len) ^ prefix_[at + len]);
}

} // namespace kestrel::settings_detail
