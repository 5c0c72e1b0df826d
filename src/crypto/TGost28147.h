#pragma once
// GOST 28147-89 block cipher in the simple replacement mode (each 8-byte block
// on its own), both directions, over any replacement table. The table's eight
// 4-bit rows are folded once into four byte-wide lookup tables that include
// the 11-bit rotation, so one step costs four lookups.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orv {

// Row r replaces the r-th group of 4 bits of a word (group 0: bits 0-3);
// entry j of a row is the replacement of the value j.
using TReplacementTable = std::array<std::array<std::uint8_t, 16>, 8>;

// 128 hexadecimal digits, row 0 first, 16 digits per row. Nothing when the
// text is not exactly that or a row is not a permutation of 0..15.
std::optional<TReplacementTable> ReplacementTableFromHex(std::string_view hex);

// The replacement table of ".cry" files.
const TReplacementTable& CryReplacementTable();

class TGost28147 {
 public:
  static constexpr std::size_t kKeyBytes = 32;
  static constexpr std::size_t kBlockBytes = 8;

  explicit TGost28147(const TReplacementTable& table);

  // Subkeys K0..K7, each little-endian from key bytes 4i..4i+3.
  void SetKey(const std::uint8_t* key);

  void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
  void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
  // In place over count consecutive blocks, each on its own.
  void EncryptBlocks(std::uint8_t* data, std::size_t count) const;
  void DecryptBlocks(std::uint8_t* data, std::size_t count) const;

 private:
  std::array<std::array<std::uint32_t, 256>, 4> t_{};
  std::array<std::uint32_t, 8> k_{};
};

}  // namespace orv
