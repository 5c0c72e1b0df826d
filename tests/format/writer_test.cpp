#include <gtest/gtest.h>

#include "format/ConfigWriter.h"
#include "model/Cp1251.h"

namespace orv {
namespace {

std::string Padded(const std::string& s) { return s + std::string(s.size() < 45 ? 45 - s.size() : 0, ' '); }

class Writer : public ::testing::Test {
 protected:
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

TEST_F(Writer, KeyLines) {
  d.SetKeyType(12, 1);
  d.SetKeyName(12, "Office");
  d.SetKeyCode(12, "0123456789AB");
  EXPECT_EQ(LineOf("ua12"), Padded("ua12-!Office   .BA9876543210"));
  d.SetKeyName(200, W("Длинное имя"));
  EXPECT_EQ(LineOf("ua200"), Padded("ua200-" + W("Длинное им") + "."));
}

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

TEST_F(Writer, FormatElementLine) {
  EXPECT_EQ(FormatElementLine(d, CMD_fe, 0), "fe");
  EXPECT_EQ(FormatElementLine(d, CMD_gs, 8), "gs9-.10001");
  EXPECT_EQ(FormatElementLine(d, 0, 0), "");
  EXPECT_EQ(FormatElementLine(d, 65, 0), "");
  EXPECT_EQ(FormatElementLine(d, CMD_xo, 3), "");
}

TEST_F(Writer, BytesEndEveryLineWithCrLf) {
  const std::string bytes = ConfigurationBytes(d);
  EXPECT_EQ(bytes.size(), 616u * 47u);
  EXPECT_EQ(bytes.substr(45, 2), "\r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

}  // namespace
}  // namespace orv
