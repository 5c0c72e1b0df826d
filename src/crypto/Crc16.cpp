#include "crypto/Crc16.h"

#include <array>

namespace orv {
namespace {

using Table = std::array<std::uint16_t, 256>;

// Table k gives the effect of a byte followed by k zero bytes, so eight bytes
// can be folded in at once instead of one after the other.
constexpr std::array<Table, 8> MakeTables() {
  std::array<Table, 8> t{};
  for (unsigned v = 0; v < 256; ++v) {
    unsigned crc = v;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    t[0][v] = static_cast<std::uint16_t>(crc);
  }
  for (std::size_t k = 1; k < 8; ++k)
    for (unsigned v = 0; v < 256; ++v)
      t[k][v] = static_cast<std::uint16_t>((t[k - 1][v] >> 8) ^ t[0][t[k - 1][v] & 0xFF]);
  return t;
}

constexpr std::array<Table, 8> kT = MakeTables();

}  // namespace

std::uint16_t Crc16(const std::uint8_t* data, std::size_t size) {
  unsigned crc = 0xFFFF;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    const std::uint8_t* p = data + i;
    crc = kT[7][(p[0] ^ crc) & 0xFF] ^ kT[6][p[1] ^ (crc >> 8)] ^ kT[5][p[2]] ^ kT[4][p[3]] ^ kT[3][p[4]] ^
          kT[2][p[5]] ^ kT[1][p[6]] ^ kT[0][p[7]];
  }
  for (; i < size; ++i) crc = (crc >> 8) ^ kT[0][(crc ^ data[i]) & 0xFF];
  return static_cast<std::uint16_t>(crc);
}

}  // namespace orv
