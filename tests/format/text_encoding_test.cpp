// Recognising the encoding a text editor saved a configuration in, and its
// conversion to code page 1251.

#include "format/TextEncoding.h"

#include <gtest/gtest.h>

#include "model/Cp1251.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

// Fixture folder, set by the build's ORV_FIXTURES_DIR define.
const std::string kFixtures = ORV_FIXTURES_DIR;

// Each saved form of the sample must decode, in place, into the exact bytes of full.ini and name
// the encoding it was in.
TEST(TextEncoding, EditorSavesOfTheFullSampleReadAsTheOriginalBytes) {
  const std::string original = test::ReadBytes(kFixtures + "/full.ini");
  struct Case {
    const char* file;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"full.ini", TextEncoding::kCp1251},
      {"full-utf8.ini", TextEncoding::kUtf8},
      {"full-utf8-bom.ini", TextEncoding::kUtf8Bom},
      {"full-utf16le.ini", TextEncoding::kUtf16Le},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string bytes = test::ReadBytes(kFixtures + "/" + c.file);
    // The text is rewritten in place; the result reports the encoding found and whether the
    // conversion succeeded.
    const TextDecoding d = DecodeConfigurationText(bytes);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.encoding, c.encoding);
    EXPECT_EQ(bytes, original);  // CR LF kept, every letter in its cp1251 byte
  }
}

// Bytes that are not valid UTF-8, such as a broken or overlong sequence, are taken as cp1251 and
// stay as they are. A mark selects UTF-8 or a UTF-16 form. A character cp1251 lacks, or broken
// bytes after a mark, gives ok false with the place reported.
TEST(TextEncoding, WhatIsRecognisedAndWhatIsRefused) {
  struct Case {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
    bool ok;
    std::string cp1251;  // the converted text, or the bytes left as they were
    std::size_t line = 0;
    // Set only for a character cp1251 lacks, such as one beyond the BMP; broken input reports 0
    // here with broken set.
    char32_t character = 0;
    bool broken = false;
  };
  const std::string cyrillic1251 = W("oa-Склад");
  const Case cases[] = {
      {"plain ASCII", "xo-120\r\n", TextEncoding::kCp1251, true, "xo-120\r\n"},
      {"cp1251 letters", cyrillic1251, TextEncoding::kCp1251, true, cyrillic1251},
      {"cp1251 that starts like UTF-8 but breaks", "\xD0\xA1\xD0", TextEncoding::kCp1251, true, "\xD0\xA1\xD0"},
      {"UTF-8 without a mark", "oa-Склад", TextEncoding::kUtf8, true, cyrillic1251},
      {"UTF-8 with a mark", "\xEF\xBB\xBFoa-Склад", TextEncoding::kUtf8Bom, true, cyrillic1251},
      {"UTF-8 mark, ASCII only", "\xEF\xBB\xBFxo-1", TextEncoding::kUtf8Bom, true, "xo-1"},
      {"UTF-16BE", std::string("\xFE\xFF\x00x\x04\x21", 6), TextEncoding::kUtf16Be, true, W("xС")},
      {"UTF-8 with a character cp1251 lacks", "xo-1\r\noa-снег☃", TextEncoding::kUtf8, false,
       "xo-1\r\noa-снег☃", 2, U'☃'},
      {"UTF-8 mark with broken bytes", "\xEF\xBB\xBF\n\n\xFF", TextEncoding::kUtf8Bom, false,
       "\xEF\xBB\xBF\n\n\xFF", 3, 0, true},
      {"UTF-8 overlong form is not UTF-8", "\xC0\xAF", TextEncoding::kCp1251, true, "\xC0\xAF"},
      {"UTF-16LE with a character beyond the BMP", std::string("\xFF\xFEx\x00\x3D\xD8\x00\xDE", 8),
       TextEncoding::kUtf16Le, false, std::string("\xFF\xFEx\x00\x3D\xD8\x00\xDE", 8), 1, U'\U0001F600'},
      {"UTF-16LE with a lone surrogate", std::string("\xFF\xFE\x00\xDC", 4), TextEncoding::kUtf16Le, false,
       std::string("\xFF\xFE\x00\xDC", 4), 1, 0, true},
      {"UTF-16LE of an odd length", std::string("\xFF\xFEx\x00y", 5), TextEncoding::kUtf16Le, false,
       std::string("\xFF\xFEx\x00y", 5), 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = c.bytes;
    const TextDecoding d = DecodeConfigurationText(bytes);
    EXPECT_EQ(d.encoding, c.encoding);
    EXPECT_EQ(d.ok, c.ok);
    // On failure the bytes are left exactly as given, so the expected text equals the input.
    EXPECT_EQ(bytes, c.cp1251);
    // Line, character and broken are checked only on failure, since the success cases leave them
    // at their defaults.
    if (!c.ok) {
      EXPECT_EQ(d.line, c.line);
      EXPECT_EQ(d.character, c.character);
      EXPECT_EQ(d.broken, c.broken);
    }
  }
}

}  // namespace
}  // namespace orv
