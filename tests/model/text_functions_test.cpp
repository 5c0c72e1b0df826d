/*
 * Checks the free text helpers. These cover padding numbers with zeros or spaces, bringing grouped
 * digit texts to a fixed group width and separator, and writing partition and key sets compactly.
 * Also covered are the digit-and-comma test, single-character replacement, and cp1251 case mapping
 * and conversion to and from UTF-8.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/Cp1251.h"
#include "model/T_Command_DEVICE.h"

namespace orv {
namespace {

TEST(TextFunctions, PadNumber) {
  // Padding only lengthens: 123 at width 2 stays "123".
  EXPECT_EQ(PadNumber(7, 2, '0'), "07");
  EXPECT_EQ(PadNumber(123, 2, '0'), "123");
  EXPECT_EQ(PadNumber(5, 4, ' '), "   5");
}

TEST(TextFunctions, NormalizeGroupedText) {
  struct Case {
    std::string in;
    char sep;
    bool regroup;
    int width, group;
    std::string out;
    bool changed;
  };
  const std::string digits = "0123456789";
  // Width -12 with groups of 3 pads each group on the left with '0', so 1 becomes 001. The
  // returned flag is false in the cases where only padding inside the existing groups happens, and
  // true for a missing group, a new separator or empty text.
  const Case cases[] = {
      {"192.168.1.1", '.', true, -12, 3, "192.168.001.001", false},
      {"1.2.3", '.', true, -12, 3, "000.001.002.003", true},
      {"1234.5.6.7", '.', true, -12, 3, "123.400.500.600", true},
      {"192.168.1.1", ',', true, -12, 3, "192,168,001,001", true},
      {"192.168.1.1", '.', false, -12, 3, "192168001001", false},
      {"", '.', true, -12, 3, "000.000.000.000", true},
      {"10.0.0.300", '.', true, -12, 3, "010.000.000.300", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    EXPECT_EQ(NormalizeGroupedText(text, digits, c.sep, c.regroup, c.width, c.group, '0'), c.changed);
    EXPECT_EQ(text, c.out);
  }
  // Codes in groups of four, filled on the right.
  const std::string hex = "0123456789ABCDEF";
  std::string code = "12AB";
  // A positive width of 12 in groups of four fills on the right: "12AB" becomes 12AB-0000-0000,
  // and "1-2" pads each group on the right.
  EXPECT_TRUE(NormalizeGroupedText(code, hex, '-', true, 12, 4, '0'));
  EXPECT_EQ(code, "12AB-0000-0000");
  code = "12AB-0000-0000";
  EXPECT_FALSE(NormalizeGroupedText(code, hex, '-', true, 12, 4, '0'));
  code = "1-2";
  NormalizeGroupedText(code, hex, '-', true, 12, 4, '0');
  EXPECT_EQ(code, "1000-2000-0000");
}

TEST(TextFunctions, PartitionSetText) {
  // Runs of two or more consecutive partitions are written as a-b, so {2, 3} gives "2-3" and {1,
  // 2, 4} gives "1-2,4". Single members are joined with commas.
  const std::pair<std::vector<int>, const char*> cases[] = {{{1, 2, 3, 4}, "1-4"}, {{1, 3}, "1,3"}, {{2, 3}, "2-3"},
                                                            {{1, 3, 4}, "1,3-4"},  {{}, ""},        {{4}, "4"},
                                                            {{1, 2, 4}, "1-2,4"}};
  for (const auto& [members, text] : cases) {
    PartitionSet set = 0;
    for (int p : members) set = static_cast<PartitionSet>(set | (1u << p));
    EXPECT_EQ(PartitionSetText(set), text);
  }
  // Only bits 0 and 5 are set, and neither counts as a partition, so the text is empty.
  EXPECT_EQ(PartitionSetText(static_cast<PartitionSet>(1u | (1u << 5))), "");  // bits 0 and 5 are not partitions
}

TEST(TextFunctions, KeySetTextAndOthers) {
  KeySet keys;
  EXPECT_EQ(KeySetText(keys), "");
  // Keys come out in ascending order, and 251, beyond the last key, is left out.
  keys.set(250).set(1).set(5).set(251);
  EXPECT_EQ(KeySetText(keys), "1,5,250");
  EXPECT_TRUE(IsDigitsAndCommas(""));
  EXPECT_TRUE(IsDigitsAndCommas("192,168,001,001"));
  EXPECT_FALSE(IsDigitsAndCommas("host,example,com"));
  EXPECT_FALSE(IsDigitsAndCommas("1.2"));
  EXPECT_EQ(ReplaceChar("a.b.c", '.', ','), "a,b,c");
}

TEST(Cp1251, CaseRulesCoverCyrillicAndLatin) {
  // The mapping covers the Russian and Ukrainian letters as well as Latin ones, and leaves digits
  // and punctuation as they are.
  EXPECT_EQ(UpperCase1251(W("уоо орвела 4 ip/gprs")), W("УОО ОРВЕЛА 4 IP/GPRS"));
  EXPECT_EQ(LowerCase1251(W("МОЙ Прибор ЁЖ")), W("мой прибор ёж"));
  EXPECT_EQ(UpperCase1251(W("ґєії")), W("ҐЄІЇ"));
  EXPECT_EQ(UpperCase1251("1-2.;$"), "1-2.;$");
}

TEST(Cp1251, RoundTripAndUnmappable) {
  std::string all;
  // Every byte from 1 to 255 except 0x98 must survive the round trip through UTF-8.
  for (int b = 1; b < 256; ++b)
    if (b != 0x98) all += static_cast<char>(b);
  bool ok = false;
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all), &ok), all);
  EXPECT_TRUE(ok);
  // A character with no cp1251 byte becomes '?', and ok is cleared. Each broken UTF-8 byte also
  // gives '?'.
  EXPECT_EQ(Utf8ToCp1251("a\xC3\xBC"
                         "b",
                         &ok),
            "a?b");  // u-umlaut has no cp1251 byte
  EXPECT_FALSE(ok);
  EXPECT_EQ(Utf8ToCp1251("\xE2\x82\xAC", &ok), "\x88");  // the euro sign does
  EXPECT_TRUE(ok);
  EXPECT_EQ(Utf8ToCp1251("\xFF\xD0", &ok), "??");  // broken UTF-8
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace orv
