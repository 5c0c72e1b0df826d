// Comparing configurations: what the file holds counts, how it was written
// does not; each differing element gives one change in its display form.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "format/ConfigDiff.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"

namespace orv {
namespace {

std::string FullText() {
  std::ifstream in(std::string(ORV_FIXTURES_DIR) + "/full.ini", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

T_Command_DEVICE Read(const std::string& text) {
  T_Command_DEVICE d;
  LoadConfigurationText(d, text);
  return d;
}

TEST(ConfigDiff, AConfigurationAndItsNormalFormAreEqual) {
  const T_Command_DEVICE full = Read(FullText());
  EXPECT_TRUE(CompareConfigurations(full, full).empty());
  EXPECT_TRUE(CompareConfigurations(full, Read(ConfigurationBytes(full))).empty());

  // Spacing, comments, letter case, order, repeated lines and list positions
  // left empty do not count.
  const std::string messy =
      "; a hand-made file\r\n  XO - 120 ; exit delay\r\nzn2-,,3\r\nbogus\r\nxo-100\r\nxo-120\r\n"
      "sn1-3\r\nCM-2.30\r\nrz-1,2,\r\n";
  const T_Command_DEVICE m = Read(messy);
  EXPECT_TRUE(CompareConfigurations(m, Read(ConfigurationBytes(m))).empty());
  EXPECT_TRUE(CompareConfigurations(Read(ConfigurationBytes(m)), m).empty());
}

struct Case {
  const char* line;  // appended to the full sample (UTF-8); a later line wins
  const char* element;
  const char* oldValue;
  const char* newValue;
};

TEST(ConfigDiff, EachSingleChangeGivesOneLineInDisplayForm) {
  const Case cases[] = {
      // a number
      {"xo-120", "xo", "60", "120"},
      {"cm-2.45", "cm", "2 / 30", "2 / 45"},
      // a text
      {"oa-Склад-4", "oa", "Склад_3", "Склад-4"},
      {"ks1-Ключ2027", "ks1", "Ключ2026", "Ключ2027"},
      // lists: partition sets and plain lists
      {"rz-1,3", "rz", "1-2", "1,3"},
      {"zn1-1", "zn1", "1,2", "1"},
      {"su1-31,82.+79162000000", "su1", "31,82,129,132,244 / +79162000000", "31,82 / +79162000000"},
      // addresses with dots, the port after ":"
      {"gs1-195,016,045,011.10001", "gs1", "195.016.045.010:10001", "195.016.045.011:10001"},
      {"sa-192,168,010,021.162", "sa", "192.168.010.020:162", "192.168.010.021:162"},
      {"ip1-192,168,001,051", "ip1", "192.168.001.050", "192.168.001.051"},
      {"ga1-internet,beeline,ru", "ga1", "internet.mts.ru", "internet.beeline.ru"},
      // identifier, cipher key and MAC in their grouped forms
      {"gi-1A2B3C4D5E6A", "gi", "1A2B-3C4D-5E6F", "1A2B-3C4D-5E6A"},
      {"gk1-DBC311CD5679AA26", "gk1", "DB-C3-11-CD-56-79-AA-25", "DB-C3-11-CD-56-79-AA-26"},
      {"ma-0050C2A1B2C4", "ma", "0050-C2A1-B2C3", "0050-C2A1-B2C4"},
      // a key: name, type and code (the file holds the code backwards)
      {"ua02-!Польз002  .8CFD3FC2DEBB", "ua2", "Польз002 / Постановка/Снятие / BBED2CF3DFC8",
       "Польз002 / Принуждение / BBED2CF3DFC8"},
      {"ua02-Польз002  .8CFD3FC2DEBA", "ua2", "Польз002 / Постановка/Снятие / BBED2CF3DFC8",
       "Польз002 / Постановка/Снятие / ABED2CF3DFC8"},
      // option codes by their catalogue names
      {"lm1-2.30", "lm1", "охранный с задержкой / 30", "охранный без задержки / 30"},
      {"rm-10.120", "rm", "СИРЕНА-2(охрана) / 120", "ЗАМОК / 120"},
      {"sn1-4.+79991000000", "sn1", "ТРЕВОЖНЫЕ / +79991000000", "ВСЕ / +79991000000"},
      {"dp-1.1", "dp", "v.34 / 1", "v.32 / 1"},
      {"ds-2", "ds", "Звонок без соединения (ГОЛОС), затем с соединением (CSD)",
       "Только звонок без соединения (ГОЛОС)"},
      // a phone emptied: its type is no longer written
      {"sn2-.", "sn2", "ТРЕВОЖНЫЕ+СЛУЖЕБНЫЕ / +79991007919", " / "},
  };
  const std::string full = FullText();
  const T_Command_DEVICE base = Read(full);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const T_Command_DEVICE changed = Read(full + Utf8ToCp1251(c.line) + "\r\n");
    const std::vector<ElementChange> changes = CompareConfigurations(base, changed);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(ElementName(changes[0].Row, changes[0].ElementNumber), c.element);
    EXPECT_EQ(Cp1251ToUtf8(changes[0].OldValue), c.oldValue);
    EXPECT_EQ(Cp1251ToUtf8(changes[0].NewValue), c.newValue);
    // The other way round, old and new swap.
    const std::vector<ElementChange> back = CompareConfigurations(changed, base);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].OldValue, changes[0].NewValue);
    EXPECT_EQ(back[0].NewValue, changes[0].OldValue);
  }
}

TEST(ConfigDiff, ChangesComeInTheWritersOrder) {
  const std::string full = FullText();
  const std::vector<ElementChange> changes =
      CompareConfigurations(Read(full), Read(full + "ua10-x\r\nxo-100\r\nua9-y\r\nks2-z\r\nks1-w\r\ncm-1.30\r\n"));
  std::vector<std::string> names;
  for (const ElementChange& c : changes) names.push_back(ElementName(c.Row, c.ElementNumber));
  EXPECT_EQ(names, (std::vector<std::string>{"ks1", "ks2", "cm", "xo", "ua9", "ua10"}));
}

TEST(ConfigDiff, ValuesTheDisplayFormsMergeStillShowHowTheyDiffer) {
  // The network name shows "," as "."; a name with a real "." differs all the same.
  const std::vector<ElementChange> changes = CompareConfigurations(Read("ws-a.b\r\n"), Read("ws-a,b\r\n"));
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].OldValue, "a.b");
  EXPECT_EQ(changes[0].NewValue, "a,b");
}

TEST(ConfigDiff, DescriptionsComeFromTheCommandTable) {
  EXPECT_EQ(ItemDescription(CMD_cm), "Режим выбора SIM карт");
  EXPECT_EQ(ItemDescription(CMD_el), "Время работы внешнего  индикатора");
  EXPECT_EQ(ElementName(CMD_rm, 1), "rm");
  EXPECT_EQ(ElementName(CMD_ua, 250), "ua250");
  EXPECT_EQ(ElementName(CMD_pw, 0), "!!");
}

}  // namespace
}  // namespace orv
