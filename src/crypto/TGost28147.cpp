#include "crypto/TGost28147.h"

#include <cstring>

namespace orv {
namespace {

// The table of ".cry" files, row 0 first.
constexpr std::string_view kCryTableHex =
    "9D1EF7036B85A4C239B0571C4862EFDAC32F1EB97085DA649F25E07318ACB4D6"
    "8F35EA902BC6741D9324B8F0ACED571615F8C4D9B623AE7012AC9D467B0E853F";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

inline std::uint32_t Load32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

inline void Store32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

inline std::uint32_t Rol(std::uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

using Tables = std::array<std::array<std::uint32_t, 256>, 4>;

// Substitution of the four bytes of s, with the rotation by 11 folded in.
inline std::uint32_t F(const Tables& t, std::uint32_t s) {
  return t[0][s & 0xFF] ^ t[1][(s >> 8) & 0xFF] ^ t[2][(s >> 16) & 0xFF] ^ t[3][s >> 24];
}

// Two steps: the second one's N2 is the first one's N1, so no swapping is needed.
#define ORV_GOST_2STEPS(ka, kb) \
  n2 ^= F(t, n1 + (ka));        \
  n1 ^= F(t, n2 + (kb));

inline void Encrypt(const Tables& t, const std::array<std::uint32_t, 8>& k, std::uint8_t* block) {
  std::uint32_t n1 = Load32(block), n2 = Load32(block + 4);
  for (int round = 0; round < 3; ++round) {
    ORV_GOST_2STEPS(k[0], k[1])
    ORV_GOST_2STEPS(k[2], k[3])
    ORV_GOST_2STEPS(k[4], k[5])
    ORV_GOST_2STEPS(k[6], k[7])
  }
  ORV_GOST_2STEPS(k[7], k[6])
  ORV_GOST_2STEPS(k[5], k[4])
  ORV_GOST_2STEPS(k[3], k[2])
  ORV_GOST_2STEPS(k[1], k[0])
  // The last step's result (n1) goes last: no swap after the final step.
  Store32(block, n2);
  Store32(block + 4, n1);
}

inline void Decrypt(const Tables& t, const std::array<std::uint32_t, 8>& k, std::uint8_t* block) {
  std::uint32_t n1 = Load32(block), n2 = Load32(block + 4);
  ORV_GOST_2STEPS(k[0], k[1])
  ORV_GOST_2STEPS(k[2], k[3])
  ORV_GOST_2STEPS(k[4], k[5])
  ORV_GOST_2STEPS(k[6], k[7])
  for (int round = 0; round < 3; ++round) {
    ORV_GOST_2STEPS(k[7], k[6])
    ORV_GOST_2STEPS(k[5], k[4])
    ORV_GOST_2STEPS(k[3], k[2])
    ORV_GOST_2STEPS(k[1], k[0])
  }
  Store32(block, n2);
  Store32(block + 4, n1);
}

#undef ORV_GOST_2STEPS

}  // namespace

std::optional<TReplacementTable> ReplacementTableFromHex(std::string_view hex) {
  if (hex.size() != 128) return std::nullopt;
  TReplacementTable table{};
  for (std::size_t r = 0; r < 8; ++r) {
    unsigned seen = 0;
    for (std::size_t j = 0; j < 16; ++j) {
      const int v = HexValue(hex[r * 16 + j]);
      if (v < 0 || (seen & (1u << v))) return std::nullopt;
      seen |= 1u << v;
      table[r][j] = static_cast<std::uint8_t>(v);
    }
  }
  return table;
}

const TReplacementTable& CryReplacementTable() {
  static const TReplacementTable table = *ReplacementTableFromHex(kCryTableHex);
  return table;
}

TGost28147::TGost28147(const TReplacementTable& table) {
  for (int b = 0; b < 4; ++b) {
    for (int x = 0; x < 256; ++x) {
      const std::uint32_t lo = table[2 * b][x & 0xF];
      const std::uint32_t hi = table[2 * b + 1][x >> 4];
      t_[b][x] = Rol((hi << 4 | lo) << (8 * b), 11);
    }
  }
}

void TGost28147::SetKey(const std::uint8_t* key) {
  for (int i = 0; i < 8; ++i) k_[i] = Load32(key + 4 * i);
}

void TGost28147::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  if (out != in) std::memcpy(out, in, kBlockBytes);
  Encrypt(t_, k_, out);
}

void TGost28147::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  if (out != in) std::memcpy(out, in, kBlockBytes);
  Decrypt(t_, k_, out);
}

void TGost28147::EncryptBlocks(std::uint8_t* data, std::size_t count) const {
  for (std::size_t i = 0; i < count; ++i) Encrypt(t_, k_, data + i * kBlockBytes);
}

void TGost28147::DecryptBlocks(std::uint8_t* data, std::size_t count) const {
  for (std::size_t i = 0; i < count; ++i) Decrypt(t_, k_, data + i * kBlockBytes);
}

}  // namespace orv
