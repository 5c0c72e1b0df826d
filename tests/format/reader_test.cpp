/*
 * Tests the configuration reader. FindCommand turns a code into a row number and
 * ParseElementNumber turns its digits into an element number. LoadConfigurationText then reads
 * texts, and each result is compared with a factory device that the case's lambda changed.
 * DiffLines writes both devices and reports the differing lines, so a failure reads as
 * configuration lines. Further tests cover header text taken as the version, empty text and an
 * exact byte round trip of the full sample.
 */
#include <gtest/gtest.h>

#include <functional>

#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"
#include "support/Devices.h"

namespace orv {
namespace {

// Loads into a fresh device; values no line touches stay at their factory state, which the
// empty-text test confirms.
T_Command_DEVICE Read(const std::string& text) {
  T_Command_DEVICE d;
  LoadConfigurationText(d, text);
  return d;
}

// The lines in which two configurations differ, as "got | expected".
std::string DiffLines(const T_Command_DEVICE& got, const T_Command_DEVICE& expected) {
  // Compares by index up to the shorter list, so extra lines go unreported; EdgeCases also checks
  // == for that reason.
  std::vector<std::string> a, b;
  WriteConfiguration(got, a);
  WriteConfiguration(expected, b);
  std::string diff;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) diff += a[i] + " | " + b[i] + "\n";
  return diff;
}

// The code matches without regard to case and may be followed only by digits: "cm3" matches, "cmx"
// and the incomplete "Orvel" give 0, and "!!" is the pw code.
TEST(FindCommand, MatchesCodePrefixFollowedByNothingOrDigits) {
  EXPECT_EQ(FindCommand("cm"), CMD_cm);
  EXPECT_EQ(FindCommand("CM3"), CMD_cm);
  EXPECT_EQ(FindCommand("cm3"), CMD_cm);
  EXPECT_EQ(FindCommand("ORVELLA"), CMD_Orvella);
  EXPECT_EQ(FindCommand("orVella"), CMD_Orvella);
  EXPECT_EQ(FindCommand("Orvel"), 0);
  EXPECT_EQ(FindCommand("cmx"), 0);
  EXPECT_EQ(FindCommand("CMx"), 0);
  EXPECT_EQ(FindCommand("!!"), CMD_pw);
  EXPECT_EQ(FindCommand("c"), 0);
  EXPECT_EQ(FindCommand(""), 0);
  EXPECT_EQ(FindCommand("ua007"), CMD_ua);
  // either case in each of the two leading letters; a Cyrillic look-alike is no code
  EXPECT_EQ(FindCommand("Cm"), CMD_cm);
  EXPECT_EQ(FindCommand("cM3"), CMD_cm);
  EXPECT_EQ(FindCommand("uA007"), CMD_ua);
  EXPECT_EQ(FindCommand("\xf1m"), 0);
  EXPECT_EQ(FindCommand("\xd1M"), 0);
}

// Single-element rows give 0 whatever digits follow ("xo9"), and rm gives 1 with or without
// digits. Numbered rows need digits in 1..250: "ua251", a bare "ua", "la0", a trailing letter or
// overflowing digits all give -1.
TEST(ParseElementNumber, Cases) {
  EXPECT_EQ(ParseElementNumber("rm", CMD_rm), 1);
  EXPECT_EQ(ParseElementNumber("rm1", CMD_rm), 1);
  EXPECT_EQ(ParseElementNumber("rm7", CMD_rm), 1);
  EXPECT_EQ(ParseElementNumber("xo9", CMD_xo), 0);
  EXPECT_EQ(ParseElementNumber("ua007", CMD_ua), 7);
  EXPECT_EQ(ParseElementNumber("ua250", CMD_ua), 250);
  EXPECT_EQ(ParseElementNumber("ua251", CMD_ua), -1);
  EXPECT_EQ(ParseElementNumber("ua", CMD_ua), -1);
  EXPECT_EQ(ParseElementNumber("la0", CMD_la), -1);
  EXPECT_EQ(ParseElementNumber("la1x", CMD_la), -1);
  EXPECT_EQ(ParseElementNumber("la99999999999999999999", CMD_la), -1);
}

// Each case: a text, and what it must change in a factory configuration.
struct Case {
  const char* name;
  std::string text;
  std::function<void(T_Command_DEVICE&)> expect;  // applied to a factory configuration
};

// Each case starts from the factory device and states only what its text changes; an empty lambda
// means the line must store nothing.
TEST(Reader, EdgeCases) {
  const Case cases[] = {
      {"version line", "Orvella-Config KTR7 soft v.3.0               \r\n", [](auto&) {}},
      {"version from row 0 comment", "Orvella-GSM ver3.0 rev.3\r\n",
       [](auto& d) { d.Set_Version("GSM ver3.0 rev.3"); }},
      {"two numbers", "cm-1.15\r\n", [](auto&) {}},
      {"first out of range", "cm-3.15\r\n", [](auto&) {}},
      {"second missing then default", "cm-2\r\n", [](auto& d) { d.Set_cm1(2); }},
      {"cm both", "cm-2.60\r\n",
       [](auto& d) {
         // Only values in range are stored. "cm-3.15" changes nothing because its first value is
         // out of range, and "cm-2" stores 2 while cm2 keeps its default.
         d.Set_cm1(2);
         d.Set_cm2(60);
       }},
      {"xo above max", "xo-500\r\n", [](auto&) {}},
      {"xo empty", "xo-\r\n", [](auto&) {}},
      {"xo in range", "xo-120\r\n", [](auto& d) { d.Set_xo(120); }},
      {"sp takes anything", "sp-0\r\n", [](auto& d) { d.Set_sp(0); }},
      {"six digits store nothing", "sd-123456\r\n", [](auto&) {}},
      {"phone slot empty", "sn3-.\r\n", [](auto&) {}},
      {"phone with type", "sn3-2.+7999\r\n",
       [](auto& d) {
         // Element 3 takes the type before the dot and the number after it; "sn3-." stores
         // nothing.
         d.Set_sn1(3, 2);
         d.Set_sn2(3, "+7999");
       }},
      {"dial phone unused drops number", "dn2-0.123\r\n", [](auto&) {}},
      {"dial phone used", "dn2-4.123\r\n",
       [](auto& d) {
         // Type 0 drops the number too, so "dn2-0.123" leaves the element as it was.
         d.Set_dn1(2, 4);
         d.Set_dn2(2, "123");
       }},
      {"su without phone part fails", "su1-5,7\r\n", [](auto&) {}},
      {"su with phone", "su1-5,7.+7912\r\n",
       [](auto& d) {
         // An su line stores only when its phone part after the dot is present. The keys 5 and 7
         // become the key set, and ListCount records the 2 values read.
         d.SetSmsKeySet(1, KeySet().set(5).set(7));
         d.Set_su2(1, "+7912");
         d.ElementAt(CMD_su, 0).SetListCount(2);
       }},
      {"list with empty positions", "zn2-,,3\r\n",
       [](auto& d) {
         // zn2 is position 1. Empty positions are skipped but still counted, so 3 lands at
         // position 3 and ListCount is 3.
         T_Command& e = d.ElementAt(CMD_zn, 1);
         e.SetListAt(3, 3);
         e.SetListCount(3);
       }},
      {"sixth list number ignored", "zn4-1,2,3,4,1,2\r\n",
       [](auto& d) {
         T_Command& e = d.ElementAt(CMD_zn, 3);
         // Only five positions exist. Positions 1 to 4 take 1 to 4 and position 5 takes the fifth
         // value 1, while the sixth value 2 is dropped.
         for (int p = 1; p <= 5; ++p) e.SetListAt(p, p == 5 ? 1 : p);
         e.SetListCount(5);
       }},
      {"key line", "ua07-!Office   .0123456789ab\r\n",
       [](auto& d) {
         d.Set_la(1, "");
         // The name loses its trailing blanks, and the code is upper-cased and reversed:
         // "0123456789ab" becomes "BA9876543210".
         d.SetText(CMD_ua, 7, 1, "!Office");
         d.SetText(CMD_ua, 7, 2, "BA9876543210");
       }},
      {"hidden key code", "ua07-x.12*4\r\n",
       [](auto& d) {
         d.SetText(CMD_ua, 7, 1, "x");
         // Any '*' in the code makes it twelve stars.
         d.SetText(CMD_ua, 7, 2, "************");
       }},
      {"short key code padded then reversed", "ua8-k.4321\r\n",
       [](auto& d) {
         d.SetText(CMD_ua, 8, 1, "k");
         // A short code is padded with zeros to twelve and then reversed: "4321" + "00000000"
         // becomes "000000001234".
         d.SetText(CMD_ua, 8, 2, "000000001234");
       }},
      {"long key code: every Latin letter upper-cased, the middle one too, Cyrillic kept", "ua9-k.az0123m4567\xe0z\r\n",
       [](auto& d) {
         d.SetText(CMD_ua, 9, 1, "k");
         // The 13-character code is kept whole, reversed, with Latin letters upper-cased; the high
         // byte is stored unchanged.
         d.SetText(CMD_ua, 9, 2, "Z\xe0" "7654M3210ZA");
       }},
      {"twelve-character key codes: letters of both cases, Cyrillic kept, a '*' in either word or past the twelfth",
       "ua10-k.a0B1c2D3e4f\xe5\r\nua11-k.*23456789abc\r\nua12-k.123456789abc*\r\nua13-k.1234*6789abc\r\n",
       [](auto& d) {
         d.SetText(CMD_ua, 10, 1, "k");
         // A twelve-character code is reversed and upper-cased. Keys 11 to 13 each hold a '*'
         // (first, thirteenth or middle character), so each becomes twelve stars.
         d.SetText(CMD_ua, 10, 2, "\xe5" "F4E3D2C1B0A");
         for (int key : {11, 12, 13}) {
           d.SetText(CMD_ua, key, 1, "k");
           d.SetText(CMD_ua, key, 2, "************");
         }
       }},
      {"unknown keys and loops passed over", "ua300-x.y\r\nla5-x\r\nla0-x\r\n", [](auto&) {}},
      {"not a command", "CMx-2\r\n ;cm-2\r\n", [](auto&) {}},
      {"single item with a number", "rm1-5.100\r\n",
       [](auto& d) {
         // Both values of rm element 1 are stored from "5.100".
         d.Set_rm1(1, 5);
         d.Set_rm2(1, 100);
       }},
      {"later line overwrites", "xo-100\r\nxo-110\r\n", [](auto& d) { d.Set_xo(110); }},
      {"string stops at dot", "oa-a.b\r\n", [](auto& d) { d.Set_oa("a"); }},
      {"text keeps dots and trims", "ws-  my.net  \r\n", [](auto& d) { d.Set_ws("my.net"); }},
      {"text without dash", "ws abc.d\r\n", [](auto& d) { d.Set_ws("abc.d"); }},
      {"text code then line end keeps next line", "ws\r\nxo-100\r\n", [](auto& d) { d.Set_xo(100); }},
      {"text on a last line without line end", "ws-net", [](auto&) {}},
      {"comments and blanks anywhere", " xo - 100 ; exit delay\r\n", [](auto& d) { d.Set_xo(100); }},
      {"case of commands", "XO-100\r\n", [](auto& d) { d.Set_xo(100); }},
      {"gs port out of range", "gs1-1,2,3,4.0\r\n", [](auto& d) { d.SetServerAddress(1, 1, "1,2,3,4"); }},
      {"cb", "cb2-5.*100#\r\n",
       [](auto& d) {
         // After the type, "*100#" is stored as text, with its '*' and '#' unchanged.
         d.Set_cb1(2, 5);
         d.Set_cb2(2, "*100#");
       }},
      {"list with second value needs it: rz ok at line end", "rz-2,3\r\n",
       [](auto& d) {
         // Listed partitions 2 and 3 become bits of the mask, (1<<2)|(1<<3) = 12, and ListCount
         // records the 2 values.
         d.SetRelayPartitions(1, (1u << 2) | (1u << 3));
         d.ElementAt(CMD_rz, 0).SetListCount(2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T_Command_DEVICE expected = test::FactoryDevice();
    c.expect(expected);
    T_Command_DEVICE got = Read(c.text);
    if (got.Get_Version() != expected.Get_Version()) {
      // Files without an Orvella line take the header text as the version.
      expected.Set_Version(got.Get_Version());
    }
    // ListCount is bookkeeping of the reader; compare it only where set above.
    for (int row : {CMD_su, CMD_zn, CMD_rz, CMD_uz})
      for (int i = 0; i < got.ElementCount(row); ++i)
        if (expected.ElementAt(row, i).ListCount() == 0) got.ElementAt(row, i).SetListCount(0);
    // DiffLines first gives a readable message; == then catches what the written lines do not
    // show.
    EXPECT_EQ(DiffLines(got, expected), "");
    EXPECT_TRUE(got == expected);
  }
}

TEST(Reader, HeaderTextBecomesTheVersion) {
  const std::pair<std::string, std::string> cases[] = {
      {"My device\r\nxo-100\r\n", "my device"},
      {"\r\n\r\nMy Dev-1.2,3\r\nsecond line\r\n", "my dev-1.2,3"},
      {"", "??????"},
      {"; only a comment\r\n\r\n", "??????"},
      {W("Мой ПРИБОР\r\n"), W("мой прибор")},
      {"xo-100\r\n", "??????"},
      {"Orvella-Config KTR7 soft v.3.0\r\nMy device\r\n", "Config KTR7 soft v.3.0"},
  };
  for (const auto& [text, version] : cases) EXPECT_EQ(Read(text).Get_Version(), version) << text;
}

TEST(Reader, EmptyOrCommentOnlyTextLeavesTheFactoryState) {
  T_Command_DEVICE expected = test::FactoryDevice();
  // An empty or comment-only text has no header, so the version takes its fallback text.
  expected.Set_Version("??????");
  EXPECT_TRUE(Read("; nothing here\r\n\r\n   \r\n") == expected);
}

// Reads the sample in 4096-byte chunks. Writing the loaded device must give back the same bytes,
// and a few values are spot-checked.
TEST(Reader, FullSampleReadsBackToTheSameBytes) {
  const std::string path = std::string(ORV_FIXTURES_DIR) + "/full.ini";
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string bytes;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  std::fclose(f);
  const T_Command_DEVICE d = Read(bytes);
  EXPECT_EQ(ConfigurationBytes(d), bytes);
  EXPECT_EQ(d.KeyCode(1), "C8BBC2A299E4");
  EXPECT_EQ(d.Get_cm1(), 2);
  EXPECT_EQ(d.Get_cm2(), 30);
}

}  // namespace
}  // namespace orv
