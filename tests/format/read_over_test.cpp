// Reading lines over a loaded configuration: what the reader stores is noted
// per element; nothing else of the configuration changes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"

namespace orv {
namespace {

T_Command_DEVICE Full() {
  std::ifstream in(std::string(ORV_FIXTURES_DIR) + "/full.ini", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  T_Command_DEVICE d;
  LoadConfigurationText(d, s.str());
  return d;
}

TEST(ReadOver, ALineChangesItsElementAlone) {
  const T_Command_DEVICE full = Full();
  struct Case {
    const char* text;
    int row;
    int element;
  };
  const Case cases[] = {
      {"xo-120\r\n", CMD_xo, 0},          {"gs1-example,org.8080\r\n", CMD_gs, 1},
      {"ua007-Guard  .1\r\n", CMD_ua, 7}, {"Orvella-v.4\r\n", CMD_Orvella, 0},
      {"rm1-3.20\r\n", CMD_rm, 1},        {"zn2-,,3\r\n", CMD_zn, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    T_Command_DEVICE d = full;
    const std::vector<StoredElement> stored = ReadOverConfiguration(d, c.text);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Row, c.row);
    EXPECT_EQ(stored[0].ElementNumber, c.element);
    EXPECT_FALSE(stored[0].Replaced[0] || stored[0].Replaced[1]);
    // Every other element, the version text included, is as it was.
    for (int row = 0; row < kCommandCount; ++row)
      for (int pos = 0; pos < d.ElementCount(row); ++pos)
        if (row != c.row || d.ElementAt(row, pos).ElementIndex() != c.element) {
          EXPECT_EQ(d.ElementAt(row, pos), full.ElementAt(row, pos)) << row << " " << pos;
        }
    // And the element is what the same line at the end of the file gives.
    T_Command_DEVICE appended;
    LoadConfigurationText(appended, ConfigurationBytes(full) + c.text);
    EXPECT_EQ(ConfigurationBytes(d), ConfigurationBytes(appended));
  }
}

TEST(ReadOver, LinesThatStoreNothingAreNotNoted) {
  for (const char* text : {"", "bogus-1\r\n", "ua300-x.y\r\n", "la5-x\r\n", "la0-x\r\n", "sd-123456\r\n", "su1-5,7\r\n",
                           "; xo-5\r\n", "cmx-1\r\n", "xo 5\r\n"}) {
    SCOPED_TRACE(text);
    T_Command_DEVICE d = Full();
    EXPECT_TRUE(ReadOverConfiguration(d, text).empty());
    EXPECT_EQ(d, Full());
  }
}

TEST(ReadOver, ValuesReplacedByTheirDefaultsAreNotedWithTheValueRead) {
  struct Case {
    const char* text;
    bool replaced1, replaced2;
    int read1, read2;
  };
  const Case cases[] = {
      {"xo-500\r\n", true, false, 500, 0},
      {"cm-3.15\r\n", true, false, 3, 15},
      {"cm-1.200\r\n", false, true, 1, 200},
      {"xo-0\r\n", true, false, 0, 0},
      // A second value left out reads as 0 and takes its default: not a value given.
      {"cm-2\r\n", false, false, 2, 0},
      // sp has no range rule.
      {"sp-0\r\n", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    T_Command_DEVICE d = Full();
    const std::vector<StoredElement> stored = ReadOverConfiguration(d, c.text);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Replaced[0], c.replaced1);
    EXPECT_EQ(stored[0].Replaced[1], c.replaced2);
    EXPECT_EQ(stored[0].ReadValue[0], c.read1);
    if (c.replaced2) {
      EXPECT_EQ(stored[0].ReadValue[1], c.read2);
    }
  }
}

TEST(ReadOver, SeveralCommandsOnALineAreEachNoted) {
  T_Command_DEVICE d = Full();
  const std::vector<StoredElement> stored = ReadOverConfiguration(d, "xo-100\r\nsd-30\r\n");
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(d.Get_xo(), 100);
  EXPECT_EQ(d.Get_sd(), 30);
}

}  // namespace
}  // namespace orv
