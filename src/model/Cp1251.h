#pragma once
// Code page 1251: the single-byte encoding of every configuration text, and
// its case rules (Latin and Cyrillic letters).

#include <string>
#include <string_view>

namespace orv {

// UTF-8 to code page 1251. A character without a cp1251 byte (or a broken
// UTF-8 sequence) becomes '?' and clears *ok when ok is given.
std::string Utf8ToCp1251(std::string_view utf8, bool* ok = nullptr);

// Code page 1251 to UTF-8. The one unassigned byte (0x98) maps to U+FFFD.
std::string Cp1251ToUtf8(std::string_view text);

// The cp1251 byte of a Unicode code point, or -1 when it has none.
int UnicodeToCp1251(char32_t cp);
char32_t Cp1251ToUnicode(unsigned char byte);

char UpperChar1251(char c);
char LowerChar1251(char c);
std::string UpperCase1251(std::string_view text);
std::string LowerCase1251(std::string_view text);

// Shorthand for the program's own texts: source literals are UTF-8, the
// configuration and the pages work in cp1251.
inline std::string W(std::string_view utf8) { return Utf8ToCp1251(utf8); }

}  // namespace orv
