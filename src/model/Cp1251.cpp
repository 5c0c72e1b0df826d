/*
 * Converts between code page 1251 bytes and Unicode or UTF-8, and maps cp1251 text between upper
 * and lower case. The kHigh table drives both directions: Cp1251ToUnicode indexes it by byte,
 * while UnicodeToCp1251 takes fast paths for ASCII and the contiguous Cyrillic block before
 * searching it. The case tables are built once during static initialisation, so each case call is
 * a plain lookup per byte. Utf8ToCp1251 never stops on bad input; it writes '?' and goes on.
 */
#include "model/Cp1251.h"

#include <array>

namespace orv {
namespace {

// Entry i is the code point of byte 0x80 + i; a zero entry marks a byte with no character.
constexpr char16_t kHigh[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Lower-case byte -> upper-case byte pairs outside the plain ranges.
constexpr unsigned char kCasePairs[][2] = {{0x90, 0x80}, {0x83, 0x81}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D},
                                           {0x9E, 0x8E}, {0x9F, 0x8F}, {0xA2, 0xA1}, {0xB3, 0xB2}, {0xB4, 0xA5},
                                           {0xB8, 0xA8}, {0xBA, 0xAA}, {0xBC, 0xA3}, {0xBE, 0xBD}, {0xBF, 0xAF}};

struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
  // Starts from identity, then shifts a–z and 0xE0..0xFF down by 32 (0xE0 becomes 0xC0). The pairs
  // are applied last, and each lower table entry is the inverse of an upper one.
  CaseTables() {
    for (int i = 0; i < 256; ++i) upper[i] = lower[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c) {
      upper[c] = static_cast<unsigned char>(c - 32);
      lower[c - 32] = static_cast<unsigned char>(c);
    }
    for (int c = 0xE0; c <= 0xFF; ++c) {
      upper[c] = static_cast<unsigned char>(c - 32);
      lower[c - 32] = static_cast<unsigned char>(c);
    }
    for (const auto& p : kCasePairs) {
      upper[p[0]] = p[1];
      lower[p[1]] = p[0];
    }
  }
};

// Built during static initialisation of this file; no function-local guard
// on the hot path of the reader. Nothing calls the case functions before main.
const CaseTables kTables;
const CaseTables& Tables() { return kTables; }

// Writes at most three bytes, which is enough for every value Cp1251ToUnicode gives, since kHigh
// holds 16-bit values and U+FFFD also fits.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

int UnicodeToCp1251(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  // U+0410..U+044F map in order onto 0xC0..0xFF; for example, U+0430 gives 0x0430 − 0x0410 + 0xC0
  // = 0xE0.
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(cp - 0x0410 + 0xC0);
  // Any other code point needs a linear scan of the 128 entries.
  for (int i = 0; i < 128; ++i)
    if (kHigh[i] != 0 && kHigh[i] == cp) return 0x80 + i;
  return -1;
}

char32_t Cp1251ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  char16_t u = kHigh[byte - 0x80];
  return u == 0 ? char32_t(0xFFFD) : char32_t(u);
}

std::string Utf8ToCp1251(std::string_view utf8, bool* ok) {
  std::string out;
  out.reserve(utf8.size());
  if (ok) *ok = true;
  auto fail = [&] {
    out += '?';
    if (ok) *ok = false;
  };
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // The sequence length is read from the lead byte's high bits; a stray continuation byte or a
    // byte of 0xF8 or above gives 0.
    int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // A cut-off or invalid lead produces one '?' and advances a single byte, so the next byte is
    // tried as a fresh lead.
    if (len == 0 || i + len > utf8.size()) {
      fail();
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: 0x7F >> 2 = 0x1F for two bytes, 0x0F for three, and 0x07
    // for four.
    char32_t cp = c & (0x7F >> len);
    bool good = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
      if ((cc & 0xC0) != 0x80) good = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!good) {
      fail();
      ++i;
      continue;
    }
    i += len;
    int b = UnicodeToCp1251(cp);
    if (b < 0)
      fail();
    else
      out += static_cast<char>(b);
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  // This is only a first guess, because a punctuation byte such as one mapped to U+2026 takes
  // three bytes.
  out.reserve(text.size() * 2);
  for (char ch : text) AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(ch)));
  return out;
}

char UpperChar1251(char c) { return static_cast<char>(Tables().upper[static_cast<unsigned char>(c)]); }
char LowerChar1251(char c) { return static_cast<char>(Tables().lower[static_cast<unsigned char>(c)]); }

std::string UpperCase1251(std::string_view text) {
  std::string out(text);
  const auto& t = Tables().upper;
  for (char& c : out) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
  return out;
}

std::string LowerCase1251(std::string_view text) {
  std::string out(text);
  const auto& t = Tables().lower;
  for (char& c : out) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
  return out;
}

}  // namespace orv
