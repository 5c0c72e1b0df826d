// The character classes of the input filters, at their byte boundaries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/rules/InputClass.h"
#include "model/Cp1251.h"

namespace orv::rules {
namespace {

// Checks each input filter class at the edges of its byte ranges, and checks the cleaning of text
// by a class. Each ClassCase pairs a class with characters it must accept and neighbouring
// characters it must refuse. Both strings are converted from UTF-8 to CP1251 so ByteInClass sees
// the single bytes the editor handles. The second test checks that CleanText keeps only the bytes
// of the class, and that Digits and Text clean after a change while Hex and HexStar do not.
struct ClassCase {
  InputClass cls;
  const char* accepted;  // UTF-8
  const char* refused;   // UTF-8
};

TEST(InputClass, AcceptsItsCharactersAndRefusesTheirNeighbours) {
  const std::vector<ClassCase> cases = {
      // 0x5B..0x60 lie between "Z" and "a"; 0xC0..0xFF are the Cyrillic letters А..я.
      {InputClass::TextWithSpace, " 09AZ[`azАя", "@{~.,!-Ёё№"},
      {InputClass::Text, "09AZ[`az{~Ая№Ёё", " .,!@-/"},
      {InputClass::Phone, "0189#*+", " -()aA.,"},
      {InputClass::Digits, "0123456789", " aA#+-.,/:Я"},
      {InputClass::Hex, "09AFaf", "GgZz*- "},
      {InputClass::HexStar, "09AFaf*", "GgZz#- "},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.accepted);
    // The cast to unsigned char keeps bytes 0x80..0xFF, such as the Cyrillic letters, from
    // reaching ByteInClass as negative values.
    for (char b : Utf8ToCp1251(c.accepted)) EXPECT_TRUE(ByteInClass(c.cls, static_cast<unsigned char>(b))) << b;
    for (char b : Utf8ToCp1251(c.refused)) EXPECT_FALSE(ByteInClass(c.cls, static_cast<unsigned char>(b))) << b;
  }
}

TEST(InputClass, CleaningKeepsOnlyTheClassAndHexClassesDoNotClean) {
  EXPECT_EQ(CleanText(InputClass::Digits, "12a#"), "12");
  EXPECT_EQ(CleanText(InputClass::Phone, W("+7 (912) 345-67#")), "+791234567#");
  // The space survives because TextWithSpace admits it, while "." and "," are dropped; the result
  // is converted back to compare it as UTF-8.
  EXPECT_EQ(Cp1251ToUtf8(CleanText(InputClass::TextWithSpace, W("Ключ 1.2,ok"))), "Ключ 12ok");
  EXPECT_TRUE(CleansAfterChange(InputClass::Digits));
  EXPECT_TRUE(CleansAfterChange(InputClass::Text));
  EXPECT_FALSE(CleansAfterChange(InputClass::Hex));
  EXPECT_FALSE(CleansAfterChange(InputClass::HexStar));
}

}  // namespace
}  // namespace orv::rules
