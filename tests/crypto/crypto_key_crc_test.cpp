// The key rules and the CRC-16 of enciphered files.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "crypto/Crc16.h"
#include "crypto/CryptoKey.h"
#include "model/Cp1251.h"

namespace orv {
namespace {

// An expected value of nullopt means the typed text gives no key.
struct KeyCase {
  const char* name;
  std::string typed;
  std::optional<std::string> expected;
};

TEST(CryptoKey, TrimmedAndRepeatedTo32Bytes) {
  const std::string k32 = "0123456789abcdefghijABCDEFGHIJ!?";
  const std::vector<KeyCase> cases = {
      {"three characters: ten repetitions and two more", "abc", "abcabcabcabcabcabcabcabcabcabcab"},
      {"exactly 32 is used unchanged", k32, k32},
      {"33 and more: the first 32", k32 + "XYZ", k32},
      {"blanks and controls around are ignored", " \t\r\nabc \x01\x7f", "abcabcabcabcabcabcabcabcabcabcab"},
      {"blanks inside count", " a b ", "a ba ba ba ba ba ba ba ba ba ba "},
      {"one character", "Z", std::string(32, 'Z')},
      {"cp1251 letters are bytes", W("Ключ"), W("КлючКлючКлючКлючКлючКлючКлючКлюч")},
      {"31 characters wrap by one", k32.substr(0, 31), k32.substr(0, 31) + "0"},
      {"empty is no key", "", std::nullopt},
      {"blanks only is no key", "     ", std::nullopt},
      {"controls only is no key", "\t\r\n\x1f", std::nullopt},
  };
  for (const KeyCase& c : cases) {
    const std::optional<std::string> got = PrepareCryptoKey(c.typed);
    EXPECT_EQ(got, c.expected) << c.name;
    if (got) {
      // Every key that is produced has exactly kCryKeyBytes bytes.
      EXPECT_EQ(got->size(), kCryKeyBytes) << c.name;
    }
  }
}

TEST(CryptoKey, CyrillicLettersAreNotTrimmed) {
  // 0xA0 (no-break space) and the letters 0xC0..0xFF are high bytes, not controls.
  const std::string typed = W("я") + "\xA0";
  // Bytes at or above 0x80 survive trimming, even those at the ends.
  EXPECT_EQ(TrimBlanksAndControls(typed), typed);
}

std::uint16_t Uint16(const std::string& s) {
  // The string's bytes are passed as unsigned, so high bytes are hashed as 0x80..0xFF.
  return Crc16(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

TEST(Crc16, PublishedCheckValueAndEmptyText) {
  EXPECT_EQ(Uint16("123456789"), 0x4B37);
  // With no bytes the register keeps its starting value 0xFFFF.
  EXPECT_EQ(Uint16(""), 0xFFFF);
}

// The shift-and-xor form, bit by bit, as the file's producer computes it.
std::uint16_t BitwiseCrc(const std::string& s) {
  // Each byte is XORed into the low byte, then shifted out one bit at a time, with 0xA001 (the
  // bit-reversed polynomial 0x8005) XORed in whenever a 1 bit leaves; the empty text returns
  // 0xFFFF.
  unsigned crc = 0xFFFF;
  for (unsigned char c : s) {
    crc ^= c;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return static_cast<std::uint16_t>(crc);
}

TEST(Crc16, AgreesWithBitwiseFormOnRandomTexts) {
  std::mt19937 rng(16);
  for (int n = 0; n < 300; ++n) {
    // Lengths run from 0 to 599, so the empty text and many lengths of random bytes are covered.
    std::string s(rng() % 600, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    // ASSERT stops at the first mismatch, and the message reports its length.
    ASSERT_EQ(Uint16(s), BitwiseCrc(s)) << "length " << s.size();
  }
}

}  // namespace
}  // namespace orv
