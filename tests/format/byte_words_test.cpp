#include "format/ByteWords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace orv {
namespace {

std::uint64_t Word(const unsigned char (&bytes)[8]) {
  std::uint64_t w;
  std::memcpy(&w, bytes, 8);
  return w;
}

// Every byte value at every place, among neighbours that are letters of
// either case, bytes of 0x80 and above, and the byte sought: nothing may
// carry from one byte into the next.
TEST(ByteWords, EveryByteAtEveryPlace) {
  const unsigned char neighbours[] = {'a', 'Z', 'z' + 1, 'a' - 1, 0x00, 0xE1, 0xFF, '*', 0x7F};
  for (int place = 0; place < 8; ++place)
    for (int value = 0; value < 256; ++value)
      for (const unsigned char n : neighbours) {
        unsigned char in[8];
        std::memset(in, n, 8);
        in[place] = static_cast<unsigned char>(value);
        unsigned char upper[8];
        bool star = false;
        for (int i = 0; i < 8; ++i) {
          upper[i] = in[i] >= 'a' && in[i] <= 'z' ? static_cast<unsigned char>(in[i] - 32) : in[i];
          star |= in[i] == '*';
        }
        ASSERT_EQ(UpperLatin(Word(in)), Word(upper)) << place << " " << value << " " << int(n);
        ASSERT_EQ(HasByte(Word(in), '*'), star) << place << " " << value << " " << int(n);
      }
}

TEST(ByteWords, ReversedTurnsTheCharacterOrder) {
  const unsigned char in[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
  const unsigned char out[8] = {'8', '7', '6', '5', '4', '3', '2', '1'};
  EXPECT_EQ(Reversed(Word(in)), Word(out));
  std::uint32_t four;
  std::memcpy(&four, in, 4);
  four = Reversed(four);
  EXPECT_EQ(std::memcmp(&four, "4321", 4), 0);
}

}  // namespace
}  // namespace orv
