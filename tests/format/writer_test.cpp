/*
 * Tests WriteConfiguration, which turns a device into one text line per element, padded with
 * blanks to 45 characters, and ConfigurationBytes, which joins those lines with CR LF. A fixture
 * resets the device to factory defaults before each test, and LineOf picks a written line by its
 * prefix. The tests fix the factory line count and shapes, how keys and values are written,
 * numbers, lists and texts of every length, and that the bytes always equal the lines joined with
 * CR LF.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sstream>

#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"

namespace orv {
namespace {

// Pads with blanks to 45 characters and leaves longer strings whole: "pr-0" gets 41 blanks.
std::string Padded(const std::string& s) { return s + std::string(s.size() < 45 ? 45 - s.size() : 0, ' '); }

class Writer : public ::testing::Test {
 protected:
  // Every test starts from factory defaults, so each expected line differs from the factory one
  // only by what the test sets.
  void SetUp() override { d.ResetToDefaults(); }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    WriteConfiguration(d, lines);
    return lines;
  }
  // The written line that starts with the given prefix.
  std::string LineOf(const std::string& prefix) const {
    for (const std::string& l : Lines())
      if (l.rfind(prefix, 0) == 0) return l;
    return "<none>";
  }
  T_Command_DEVICE d;
};

// The factory file has 616 lines, each exactly 45 wide. It opens with the version line, then "fe",
// then ks2 before ks1, and ends with pr-0.
TEST_F(Writer, FactoryConfigurationStartsAndCounts) {
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 616u);
  EXPECT_EQ(lines[0], Padded("Orvella-Config KTR7 soft v.3.0"));
  EXPECT_EQ(lines[1], "fe" + std::string(43, ' '));
  EXPECT_EQ(lines[2], Padded("ks2-"));
  EXPECT_EQ(lines[3], Padded("ks1-"));
  for (const auto& l : lines) EXPECT_EQ(l.size(), 45u) << l;
  EXPECT_EQ(lines.back(), Padded("pr-0"));
}

// Empty parts still keep their separators, as in "sn1-." and "gs1-.10001", and zn1 lists its four
// values.
TEST_F(Writer, FactoryLinesOfSpecialShapes) {
  const std::pair<const char*, const char*> cases[] = {
      {"rm", "rm-4.90"},
      {"rz", "rz-1"},
      {"zn1", "zn1-1,2,3,4"},
      {"zn2", "zn2-"},
      {"cm", "cm-1.15"},
      {"sa", "sa-000,000,000,000.162"},
      {"sn1", "sn1-."},
      {"su1", "su1-."},
      {"cb1", "cb1-0."},
      {"gs1", "gs1-.10001"},
      {"lm1", "lm1-1.90"},
      {"uz250", "uz250-1"},
      {"ct2", "ct2-10"},
      {"gd", "gd-15.30"},
      {"ws", "ws-"},
      {"ua01", "ua01-          ."},
      {"ua100", "ua100-         ."},
  };
  for (const auto& [prefix, line] : cases) EXPECT_EQ(LineOf(prefix), Padded(line)) << prefix;
}

// The key type 1 shows as a leading '!'. The name is padded to ten characters and the code
// reversed, while a longer name is cut to its first ten characters.
TEST_F(Writer, KeyLines) {
  d.SetKeyType(12, 1);
  d.SetKeyName(12, "Office");
  d.SetKeyCode(12, "0123456789AB");
  EXPECT_EQ(LineOf("ua12"), Padded("ua12-!Office   .BA9876543210"));
  d.SetKeyName(200, W("Длинное имя"));
  EXPECT_EQ(LineOf("ua200"), Padded("ua200-" + W("Длинное им") + "."));
}

// A type is written only with its number or text: "sn1-." and "cb1-0." until one is set. Port 0,
// cm2 of 0 and an empty partition set are left out, and a negative number keeps its minus after
// the dash: "xo--5".
TEST_F(Writer, ValueRules) {
  d.Set_sn1(1, 3);
  EXPECT_EQ(LineOf("sn1"), Padded("sn1-."));  // no number: no type either
  d.Set_sn2(1, "+79990001122");
  EXPECT_EQ(LineOf("sn1"), Padded("sn1-3.+79990001122"));
  d.Set_cb1(1, 7);
  EXPECT_EQ(LineOf("cb1"), Padded("cb1-0."));
  d.Set_cb2(1, "*100#");
  EXPECT_EQ(LineOf("cb1"), Padded("cb1-7.*100#"));
  d.SetServerAddress(1, 1, "10,0,0,1");
  d.SetServerPort(1, 1, 0);
  EXPECT_EQ(LineOf("gs1"), Padded("gs1-10,0,0,1"));
  d.SetRelayPartitions(1, (1u << 1) | (1u << 3));
  EXPECT_EQ(LineOf("rz"), Padded("rz-1,3"));
  d.SetRelayPartitions(1, 0);
  EXPECT_EQ(LineOf("rz"), Padded("rz-"));
  d.Set_cm2(0);
  EXPECT_EQ(LineOf("cm"), Padded("cm-1"));
  d.Set_xo(-5);
  EXPECT_EQ(LineOf("xo"), Padded("xo--5"));
}

// A line longer than 45 is written whole and gets no padding: "ga1-" plus 60 characters.
TEST_F(Writer, LongLinesAreNotCut) {
  const std::string apn(60, 'a');
  d.Set_ga(1, apn);
  EXPECT_EQ(LineOf("ga1"), "ga1-" + apn);
}

TEST_F(Writer, KsIsWrittenLastElementFirst) {
  d.Set_ks(1, "one");
  d.Set_ks(2, "two");
  const auto lines = Lines();
  EXPECT_EQ(lines[2], Padded("ks2-two"));
  EXPECT_EQ(lines[3], Padded("ks1-one"));
}

// Gives the unpadded line for a row and a 0-based position, so gs position 8 is "gs9". Row 0, row
// 65, or a position past xo's single element give "".
TEST_F(Writer, FormatElementLine) {
  EXPECT_EQ(FormatElementLine(d, CMD_fe, 0), "fe");
  EXPECT_EQ(FormatElementLine(d, CMD_gs, 8), "gs9-.10001");
  EXPECT_EQ(FormatElementLine(d, 0, 0), "");
  EXPECT_EQ(FormatElementLine(d, 65, 0), "");
  EXPECT_EQ(FormatElementLine(d, CMD_xo, 3), "");
}

TEST_F(Writer, BytesEndEveryLineWithCrLf) {
  const std::string bytes = ConfigurationBytes(d);
  // 616 * 47 = 28952 bytes; the first CR LF sits at 45 and 46, right after the first padded line.
  EXPECT_EQ(bytes.size(), 616u * 47u);
  EXPECT_EQ(bytes.substr(45, 2), "\r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

// The element's own line, as the list of lines gives it, for one changed value.
TEST_F(Writer, NumbersListsAndTextsOfEveryLength) {
  struct Case {
    const char* what;
    std::function<void(T_Command_DEVICE&)> change;
    const char* prefix;
    std::string line;
  };
  const std::string t15(15, 'x'), t16(16, 'y'), t17(17, 'z'), t7(7, 'q');
  const Case cases[] = {
      {"one digit", [](auto& d) { d.Set_ca(7); }, "ca", "ca-7"},
      {"two digits", [](auto& d) { d.Set_ca(42); }, "ca", "ca-42"},
      {"three digits", [](auto& d) { d.Set_ca(100); }, "ca", "ca-100"},
      {"five digits", [](auto& d) { d.Set_ca(10000); }, "ca", "ca-10000"},
      {"largest", [](auto& d) { d.Set_ca(INT_MAX); }, "ca", "ca-2147483647"},
      {"smallest", [](auto& d) { d.Set_ca(INT_MIN); }, "ca", "ca--2147483648"},
      {"minus one", [](auto& d) { d.Set_ca(-1); }, "ca", "ca--1"},
      {"minus ten", [](auto& d) { d.Set_ca(-10); }, "ca", "ca--10"},
      {"list with gaps", [](auto& d) { d.SetRelayPartitions(1, (1u << 2) | (1u << 4)); }, "rz", "rz-2,4"},
      {"list of one value", [](auto& d) { d.SetKeyPartitions(250, 1u << 3); }, "uz250", "uz250-3"},
      {"list of wide values",
       [](auto& d) {
         // Positions 2 and 4 stay cleared and are not written, so the gaps close: "zn1-12,-7,3".
         T_Command& e = d.ElementAt(CMD_zn, 0);
         e.ClearList();
         e.SetListAt(1, 12);
         e.SetListAt(3, -7);
         e.SetListAt(5, 3);
       },
       "zn1", "zn1-12,-7,3"},
      {"list of five", [](auto& d) { for (int i = 1; i <= 5; ++i) d.ElementAt(CMD_zn, 0).SetListAt(i, 10 - i); },
       "zn1", "zn1-9,8,7,6,5"},
      {"empty list", [](auto& d) { d.ElementAt(CMD_zn, 0).ClearList(); }, "zn1", "zn1-"},
      {"text of 7", [&](auto& d) { d.Set_ga(1, t7); }, "ga1", "ga1-" + t7},
      {"text of 15", [&](auto& d) { d.Set_ga(1, t15); }, "ga1", "ga1-" + t15},
      {"text of 16", [&](auto& d) { d.Set_ga(1, t16); }, "ga1", "ga1-" + t16},
      {"text of 17", [&](auto& d) { d.Set_ga(1, t17); }, "ga1", "ga1-" + t17},
      {"key name of 15, code of 7",
       [&](auto& d) {
         // Position 2 is ua03. The 15-character name is cut to 10, and the 7-character code is
         // reversed without padding.
         d.SetKeyName(3, t15);
         d.ElementAt(CMD_ua, 2).SetText(2, "1234567");
       },
       "ua03", "ua03-" + t15.substr(0, 10) + ".7654321"},
      {"key code of 17",
       [](auto& d) {
         d.SetKeyName(4, "a");
         // A 17-character code is reversed whole, not cut to twelve.
         d.ElementAt(CMD_ua, 3).SetText(2, "0123456789abcdefg");
       },
       "ua04", "ua04-a         .gfedcba9876543210"},
  };
  for (const Case& c : cases) {
    T_Command_DEVICE changed;
    changed.ResetToDefaults();
    c.change(changed);
    std::vector<std::string> lines;
    WriteConfiguration(changed, lines);
    std::string found = "<none>";
    for (const std::string& l : lines)
      if (l.rfind(std::string(c.prefix) + "-", 0) == 0) found = l;
    EXPECT_EQ(found, Padded(c.line)) << c.what;
  }
}

// The bytes are the lines with CR LF, line by line, whatever the lines are:
// short, exactly as wide as the padding, longer, long enough to outgrow the
// room the file is written in, or of an element whose number is not the one
// its place in the table gives.
TEST_F(Writer, BytesAreTheLinesWithCrLf) {
  struct Case {
    const char* what;
    std::function<void(T_Command_DEVICE&)> change;
  };
  const auto sample = [] {
    std::ifstream in(std::string(ORV_FIXTURES_DIR) + "/full.ini", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  const Case cases[] = {
      {"factory", [](auto&) {}},
      {"full sample", [&](auto& d) { LoadConfigurationText(d, sample); }},
      {"44, 45 and 46 characters",
       [](auto& d) {
         // With "ga1-" these make 44, 45 and 46 characters, around the padding width.
         d.Set_ga(1, std::string(40, 'a'));  // "ga1-" + 40
         d.Set_ga(2, std::string(41, 'b'));
         d.Set_ga(3, std::string(42, 'c'));
       }},
      {"a list up to the line's width",
       [](auto& d) {
         T_Command& e = d.ElementAt(CMD_uz, 249);  // "uz250-" + 39
         // Five seven-digit values and four commas make the 39 characters.
         for (int i = 1; i <= 5; ++i) e.SetListAt(i, 1234567);
       }},
      {"zeros among one-digit values",
       [](auto& d) {
         d.ElementAt(CMD_zn, 0).SetListAt(1, 5);
         d.ElementAt(CMD_zn, 0).SetListAt(2, 0);
       }},
      {"one-digit list values above 7, a negative one",
       [](auto& d) {
         // Each inner array fills positions 1 to 5 of one uz element.
         const int values[][5] = {{8, 0, 9, 1, 0}, {7, 7, 7, 7, 7}, {0, 0, 0, 0, 8}, {3, -1, 0, 2, 0}};
         for (int k = 0; k < 4; ++k)
           for (int i = 1; i <= 5; ++i) d.ElementAt(CMD_uz, k).SetListAt(i, values[k][i - 1]);
       }},
      {"key codes of 0, 11, 12 and 13 characters",
       [](auto& d) {
         const char* codes[] = {"", "0123456789A", "0123456789AB", "0123456789ABC"};
         for (int k = 0; k < 4; ++k) {
           d.ElementAt(CMD_ua, k).SetText(1, "Key");
           d.ElementAt(CMD_ua, k).SetText(2, codes[k]);
         }
       }},
      {"every text long",
       [](auto& d) {
         // Texts of 200 to 206 and 100 characters in every element make bytes far larger than 616
         // * 47.
         for (int row = 0; row < kCommandCount; ++row)
           for (int pos = 0; pos < d.ElementCount(row); ++pos) {
             d.ElementAt(row, pos).SetText(1, std::string(200 + pos % 7, 't'));
             d.ElementAt(row, pos).SetText(2, std::string(100, 'u'));
           }
       }},
      {"element numbers not their places",
       [](auto& d) {
         // Index 77 at position 5, 9 at position 1, and -1 or 5 elsewhere, none matching its
         // place.
         d.ElementAt(CMD_uz, 5).SetElementIndex(77);
         d.ElementAt(CMD_cb, 1).SetElementIndex(9);
         d.ElementAt(CMD_ks, 0).SetElementIndex(-1);
         d.ElementAt(CMD_gs, 2).SetElementIndex(-1);
         d.ElementAt(CMD_ca, 0).SetElementIndex(5);
       }},
  };
  for (const Case& c : cases) {
    T_Command_DEVICE changed;
    changed.ResetToDefaults();
    c.change(changed);
    std::vector<std::string> lines;
    WriteConfiguration(changed, lines);
    std::string joined;
    // The expected bytes are built by plain joining, whatever the lines hold.
    for (const std::string& l : lines) joined += l + "\r\n";
    EXPECT_EQ(ConfigurationBytes(changed), joined) << c.what;
  }
}

// The line takes the element's own number, not its place: uz77 and cb9. The gs element with -1 is
// left out entirely, so 615 lines of 47 bytes remain.
TEST_F(Writer, ElementNumbersNotTheirPlacesAreWrittenAsTheyAre) {
  d.ElementAt(CMD_uz, 5).SetElementIndex(77);
  d.ElementAt(CMD_cb, 1).SetElementIndex(9);
  d.ElementAt(CMD_gs, 2).SetElementIndex(-1);
  const std::string bytes = ConfigurationBytes(d);
  EXPECT_NE(bytes.find(Padded("uz77-1") + "\r\n"), std::string::npos);
  EXPECT_NE(bytes.find(Padded("cb9-0.") + "\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("gs3-"), std::string::npos);
  EXPECT_EQ(bytes.size(), 615u * 47u);
}

}  // namespace
}  // namespace orv
