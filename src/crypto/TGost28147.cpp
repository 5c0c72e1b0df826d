/*
 * Implements a 64-bit block cipher in which the 32-bit halves n1 and n2 are mixed over 32 steps,
 * using eight 32-bit key words and a substitution table. The table comes from 128 hex digits, read
 * as eight rows that each permute 0..15. The constructor expands those rows into four 256-entry
 * lookup tables, and SetKey loads the key words. SetKey must be called before any block is
 * processed. Bulk calls work in place, four blocks at a time, and handle the remainder one block
 * at a time.
 */
#include "crypto/TGost28147.h"

#include <cstring>

namespace orv {
namespace {

// The table of ".cry" files, row 0 first.
constexpr std::string_view kCryTableHex =
    "9D1EF7036B85A4C239B0571C4862EFDAC32F1EB97085DA649F25E07318ACB4D6"
    "8F35EA902BC6741D9324B8F0ACED571615F8C4D9B623AE7012AC9D467B0E853F";

// Returns -1 for any character that is not a hex digit, and ReplacementTableFromHex turns that
// into a rejection.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Little-endian: byte 0 becomes the lowest 8 bits of the word.
inline std::uint32_t Load32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

inline void Store32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

// Called only with n = 11; with n = 0, shifting by 32 would be undefined behaviour.
inline std::uint32_t Rol(std::uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

using Tables = std::array<std::array<std::uint32_t, 256>, 4>;

// Substitution of the four bytes of s, with the rotation by 11 folded in.
inline std::uint32_t F(const Tables& t, std::uint32_t s) {
  // Each table entry already holds its byte's two substituted nibbles, shifted into place and
  // rotated. Because rotation distributes over XOR, XOR-ing the four lookups equals substituting
  // all eight nibbles and then rotating.
  return t[0][s & 0xFF] ^ t[1][(s >> 8) & 0xFF] ^ t[2][(s >> 16) & 0xFF] ^ t[3][s >> 24];
}

// Two steps: the second one's N2 is the first one's N1, so no swapping is needed.
#define ORV_GOST_2STEPS(ka, kb) \
  n2 ^= F(t, n1 + (ka));        \
  n1 ^= F(t, n2 + (kb));

// Uses key words 0..7 in order three times, then 7..0 once, for 32 steps.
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

// Runs the key words in the reverse of Encrypt's order: 0..7 once, then 7..0 three times. With the
// same output swap, Decrypt undoes Encrypt.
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

// Four independent blocks stepped side by side: one block's steps form a
// chain of dependent lookups, so interleaving four keeps the processor busy.
constexpr std::size_t kLanes = 4;

// Applies ORV_GOST_2STEPS to four lanes a..d. The key words are copied once into ka_ and kb_, so
// the k[i] expressions are evaluated once per pair of steps.
#define ORV_GOST_4LANES(ka, kb)                                                                      \
  {                                                                                                  \
    const std::uint32_t ka_ = (ka), kb_ = (kb);                                                      \
    a2 ^= F(t, a1 + ka_);                                                                            \
    b2 ^= F(t, b1 + ka_);                                                                            \
    c2 ^= F(t, c1 + ka_);                                                                            \
    d2 ^= F(t, d1 + ka_);                                                                            \
    a1 ^= F(t, a2 + kb_);                                                                            \
    b1 ^= F(t, b2 + kb_);                                                                            \
    c1 ^= F(t, c2 + kb_);                                                                            \
    d1 ^= F(t, d2 + kb_);                                                                            \
  }
#define ORV_GOST_4LANES_UP ORV_GOST_4LANES(k[0], k[1]) ORV_GOST_4LANES(k[2], k[3]) ORV_GOST_4LANES(k[4], k[5]) ORV_GOST_4LANES(k[6], k[7])
#define ORV_GOST_4LANES_DOWN ORV_GOST_4LANES(k[7], k[6]) ORV_GOST_4LANES(k[5], k[4]) ORV_GOST_4LANES(k[3], k[2]) ORV_GOST_4LANES(k[1], k[0])

// p must hold 32 bytes, that is four blocks. The orders chosen here match Encrypt and Decrypt, so
// each lane gives the same result as the single-block path.
template <bool kDecrypt>
void CryptLanes(const Tables& t, const std::array<std::uint32_t, 8>& k, std::uint8_t* p) {
  std::uint32_t a1 = Load32(p), a2 = Load32(p + 4), b1 = Load32(p + 8), b2 = Load32(p + 12);
  std::uint32_t c1 = Load32(p + 16), c2 = Load32(p + 20), d1 = Load32(p + 24), d2 = Load32(p + 28);
  if constexpr (kDecrypt) {
    ORV_GOST_4LANES_UP
    ORV_GOST_4LANES_DOWN
    ORV_GOST_4LANES_DOWN
    ORV_GOST_4LANES_DOWN
  } else {
    ORV_GOST_4LANES_UP
    ORV_GOST_4LANES_UP
    ORV_GOST_4LANES_UP
    ORV_GOST_4LANES_DOWN
  }
  // Halves are stored swapped, as in Encrypt and Decrypt.
  Store32(p, a2);
  Store32(p + 4, a1);
  Store32(p + 8, b2);
  Store32(p + 12, b1);
  Store32(p + 16, c2);
  Store32(p + 20, c1);
  Store32(p + 24, d2);
  Store32(p + 28, d1);
}

#undef ORV_GOST_4LANES_DOWN
#undef ORV_GOST_4LANES_UP
#undef ORV_GOST_4LANES

}  // namespace

// Each row must be a permutation: bit v of seen marks the digit v as used. A row that repeats a
// digit, a non-hex character, or a length other than 128 gives nothing.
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
  // Built on the first call and shared by every caller afterwards. The dereference relies on
  // kCryTableHex passing the checks above.
  static const TReplacementTable table = *ReplacementTableFromHex(kCryTableHex);
  return table;
}

// Rows 2b and 2b+1 give the low and high nibble of byte b. For example, with b = 1 and x = 0x3A,
// the entry takes lo from table[2][0xA] and hi from table[3][3], shifts the pair left by 8 and
// rotates it by 11.
TGost28147::TGost28147(const TReplacementTable& table) {
  for (int b = 0; b < 4; ++b) {
    for (int x = 0; x < 256; ++x) {
      const std::uint32_t lo = table[2 * b][x & 0xF];
      const std::uint32_t hi = table[2 * b + 1][x >> 4];
      t_[b][x] = Rol((hi << 4 | lo) << (8 * b), 11);
    }
  }
}

// key must point at 32 bytes; k_[0] is read from bytes 0..3, little-endian.
void TGost28147::SetKey(const std::uint8_t* key) {
  for (int i = 0; i < 8; ++i) k_[i] = Load32(key + 4 * i);
}

// in and out may be the same buffer; otherwise the block is copied first and then processed in
// place.
void TGost28147::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  if (out != in) std::memcpy(out, in, kBlockBytes);
  Encrypt(t_, k_, out);
}

void TGost28147::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  if (out != in) std::memcpy(out, in, kBlockBytes);
  Decrypt(t_, k_, out);
}

// With count 10, two groups of four cover 8 blocks, and the last 2 blocks go through Encrypt one
// at a time.
void TGost28147::EncryptBlocks(std::uint8_t* data, std::size_t count) const {
  std::size_t i = 0;
  for (; i + kLanes <= count; i += kLanes) CryptLanes<false>(t_, k_, data + i * kBlockBytes);
  for (; i < count; ++i) Encrypt(t_, k_, data + i * kBlockBytes);
}

void TGost28147::DecryptBlocks(std::uint8_t* data, std::size_t count) const {
  std::size_t i = 0;
  for (; i + kLanes <= count; i += kLanes) CryptLanes<true>(t_, k_, data + i * kBlockBytes);
  for (; i < count; ++i) Decrypt(t_, k_, data + i * kBlockBytes);
}

}  // namespace orv
