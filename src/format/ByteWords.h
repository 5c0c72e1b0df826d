#pragma once
// Eight or four characters handled as one machine word (loaded and stored
// with memcpy): reversing their order, finding a byte, upper-casing Latin
// letters. Each works on bytes, whatever the machine's byte order.

#include <cstdint>

namespace orv {

inline std::uint64_t Reversed(std::uint64_t v) {
#if defined(__GNUC__)
  return __builtin_bswap64(v);
#else
  v = ((v >> 8) & 0x00ff00ff00ff00ffull) | ((v & 0x00ff00ff00ff00ffull) << 8);
  v = ((v >> 16) & 0x0000ffff0000ffffull) | ((v & 0x0000ffff0000ffffull) << 16);
  return (v >> 32) | (v << 32);
#endif
}

inline std::uint32_t Reversed(std::uint32_t v) {
#if defined(__GNUC__)
  return __builtin_bswap32(v);
#else
  v = ((v >> 8) & 0x00ff00ffu) | ((v & 0x00ff00ffu) << 8);
  return (v >> 16) | (v << 16);
#endif
}

constexpr std::uint64_t kEachByte = 0x0101010101010101ull;

// Whether one of the eight bytes of w is c.
inline bool HasByte(std::uint64_t w, unsigned char c) {
  const std::uint64_t x = w ^ (c * kEachByte);
  return ((x - kEachByte) & ~x & (0x80 * kEachByte)) != 0;
}

// The eight bytes of w with 'a'..'z' made 'A'..'Z' and every other byte,
// those of 0x80 and above included, as it was. No sum carries into the next
// byte: each is taken on the low seven bits.
inline std::uint64_t UpperLatin(std::uint64_t w) {
  const std::uint64_t low7 = w & (0x7f * kEachByte);
  const std::uint64_t fromA = low7 + (0x80 - 'a') * kEachByte;      // high bit: low7 >= 'a'
  const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * kEachByte;  // high bit: low7 > 'z'
  const std::uint64_t lower = fromA & ~pastZ & ~w & (0x80 * kEachByte);
  return w - (lower >> 2);  // 0x80 >> 2 is the 0x20 between the cases
}

}  // namespace orv
