#pragma once
// The encoding a configuration file was saved in. The device and this program
// write code page 1251; a text editor may have saved the file as UTF-8 (with
// or without a byte-order mark) or as UTF-16 with a byte-order mark. Such a
// file is recognised and converted to code page 1251 before it is read, when
// every character has a place there; otherwise it is refused with the place
// of the first character that has none. Saving is always code page 1251.

#include <cstddef>
#include <string>

namespace orv {

enum class TextEncoding {
  kCp1251,   // taken as it is
  kUtf8,     // valid UTF-8 with at least one multi-byte sequence, no byte-order mark
  kUtf8Bom,  // UTF-8 after the byte-order mark EF BB BF
  kUtf16Le,  // UTF-16 after the byte-order mark FF FE
  kUtf16Be,  // UTF-16 after the byte-order mark FE FF
};

struct TextDecoding {
  TextEncoding encoding = TextEncoding::kCp1251;
  bool ok = true;
  // For a refused file: the line (from 1) of the first character without a
  // byte in code page 1251, that character, or broken = true when the bytes
  // there are not a character of the encoding at all.
  std::size_t line = 0;
  char32_t character = 0;
  bool broken = false;
};

// Recognises the encoding of `bytes` and, when it is not code page 1251,
// replaces them by their cp1251 conversion. A refused text is left as it was.
TextDecoding DecodeConfigurationText(std::string& bytes);

// "UTF-8", "UTF-8 with a byte-order mark", "UTF-16LE", "UTF-16BE", "code page 1251".
const char* TextEncodingName(TextEncoding encoding);

// The character as U+XXXX.
std::string CodePointName(char32_t character);

}  // namespace orv
