#include "format/TextEncoding.h"

#include <cstdio>

#include "model/Cp1251.h"

namespace orv {
namespace {

constexpr char32_t kBroken = 0xFFFFFFFF;

// One UTF-8 character at bytes[i] (strict: no overlong forms, no surrogates,
// nothing above U+10FFFF); kBroken when the bytes there are none. i moves past it.
char32_t NextUtf8(const std::string& bytes, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, least = 0x10000;
  } else {
    return kBroken;
  }
  if (bytes.size() - i < length) return kBroken;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) return kBroken;
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kBroken;
  i += length;
  return cp;
}

// True when the bytes are valid UTF-8 holding at least one multi-byte
// sequence. A text in code page 1251 with Cyrillic letters fails at its
// first letter, so the usual file costs a few bytes of this scan.
bool LooksLikeUtf8(const std::string& bytes) {
  bool multiByte = false;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    if (NextUtf8(bytes, i) == kBroken) return false;
    multiByte = true;
  }
  return multiByte;
}

// The converter's state: the cp1251 text made so far and the line reached.
struct Converter {
  std::string out;
  std::size_t line = 1;
  TextDecoding result;

  // False, with the refusal filled in, when the character cannot be taken.
  bool Put(char32_t cp) {
    if (cp == kBroken) {
      result.ok = false, result.broken = true, result.line = line;
      return false;
    }
    const int byte = UnicodeToCp1251(cp);
    if (byte < 0) {
      result.ok = false, result.character = cp, result.line = line;
      return false;
    }
    if (cp == U'\n') ++line;
    out.push_back(static_cast<char>(byte));
    return true;
  }
};

void ConvertUtf8(const std::string& bytes, std::size_t start, Converter& c) {
  c.out.reserve(bytes.size());
  for (std::size_t i = start; i < bytes.size();)
    if (!c.Put(NextUtf8(bytes, i))) return;
}

void ConvertUtf16(const std::string& bytes, bool bigEndian, Converter& c) {
  const auto unit = [&](std::size_t k) -> char32_t {
    const auto b0 = static_cast<unsigned char>(bytes[k]);
    const auto b1 = static_cast<unsigned char>(bytes[k + 1]);
    return bigEndian ? char32_t(b0 << 8 | b1) : char32_t(b1 << 8 | b0);
  };
  c.out.reserve(bytes.size() / 2);
  std::size_t i = 2;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t cp = unit(i);
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      const char32_t low = i + 3 < bytes.size() ? unit(i + 2) : 0;
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      } else {
        cp = kBroken;
      }
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      cp = kBroken;
    }
    if (!c.Put(cp)) return;
  }
  if (i < bytes.size()) c.Put(kBroken);  // an odd byte at the end
}

bool StartsWith(const std::string& bytes, const char* mark, std::size_t length) {
  return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
}

}  // namespace

TextDecoding DecodeConfigurationText(std::string& bytes) {
  Converter c;
  if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) {
    c.result.encoding = TextEncoding::kUtf8Bom;
    ConvertUtf8(bytes, 3, c);
  } else if (StartsWith(bytes, "\xFF\xFE", 2)) {
    c.result.encoding = TextEncoding::kUtf16Le;
    ConvertUtf16(bytes, false, c);
  } else if (StartsWith(bytes, "\xFE\xFF", 2)) {
    c.result.encoding = TextEncoding::kUtf16Be;
    ConvertUtf16(bytes, true, c);
  } else if (LooksLikeUtf8(bytes)) {
    c.result.encoding = TextEncoding::kUtf8;
    ConvertUtf8(bytes, 0, c);
  } else {
    return c.result;
  }
  if (c.result.ok) bytes = std::move(c.out);
  return c.result;
}

const char* TextEncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      return "UTF-8";
    case TextEncoding::kUtf8Bom:
      return "UTF-8 with a byte-order mark";
    case TextEncoding::kUtf16Le:
      return "UTF-16LE";
    case TextEncoding::kUtf16Be:
      return "UTF-16BE";
    case TextEncoding::kCp1251:
      break;
  }
  return "code page 1251";
}

std::string CodePointName(char32_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

}  // namespace orv
