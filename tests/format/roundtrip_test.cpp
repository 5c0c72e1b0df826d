// Writing any configuration and reading it back gives the same configuration,
// as long as texts avoid the characters the format reserves; and the reader
// survives any bytes.

#include <gtest/gtest.h>

#include <random>

#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "support/RandomConfig.h"

namespace orv {
namespace {

void ClearListCounts(T_Command_DEVICE& d) {
  for (int row = 0; row < kCommandCount; ++row)
    for (int i = 0; i < d.ElementCount(row); ++i) d.ElementAt(row, i).SetListCount(0);
}

TEST(RoundTrip, RandomConfigurationsSurviveWriteAndRead) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    T_Command_DEVICE original = test::RandomConfig(seed).Make();
    const std::string bytes = ConfigurationBytes(original);
    T_Command_DEVICE back;
    LoadConfigurationText(back, bytes);
    ClearListCounts(back);
    ClearListCounts(original);
    ASSERT_TRUE(back == original) << "seed " << seed;
  }
}

TEST(RoundTrip, OutOfRangeSecondNumberIsNotWritten) {
  T_Command_DEVICE d;
  d.ResetToDefaults();
  d.SetServerPort(1, 2, 70000);
  d.Set_lm2(3, 181);
  T_Command_DEVICE back;
  LoadConfigurationText(back, ConfigurationBytes(d));
  // The missing value reads as 0: below the port's minimum it becomes the
  // default, while 0 is a valid loop delay.
  EXPECT_EQ(back.ServerPort(1, 2), 10001);
  EXPECT_EQ(back.Get_lm2(3), 0);
}

// Normalising any input is stable after one pass: what the writer produced
// from hostile bytes reads back to the same bytes.
// The first line in which two files differ, empty when they are equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "";
  const std::size_t start = a.rfind('\n', i == 0 ? 0 : i - 1);
  const std::size_t from = start == std::string::npos ? 0 : start + 1;
  return "[" + a.substr(from, 60) + "] vs [" + b.substr(from, 60) + "]";
}

void ExpectStable(const std::string& input) {
  T_Command_DEVICE d;
  LoadConfigurationText(d, input);
  const std::string once = ConfigurationBytes(d);
  T_Command_DEVICE again;
  LoadConfigurationText(again, once);
  ASSERT_EQ(FirstDifference(ConfigurationBytes(again), once), "");
}

TEST(HostileInput, RandomBytesNeverBreakTheReader) {
  std::mt19937 rng(7);
  for (int i = 0; i < 200; ++i) {
    std::string bytes(std::uniform_int_distribution<int>(0, 4000)(rng), '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    ExpectStable(bytes);
  }
}

TEST(HostileInput, MutatedSampleLinesNeverBreakTheReader) {
  const std::string base = "xo-100\r\nua7-!Name   .0123456789AB\r\nzn1-1,2\r\nsu2-1,2.+7\r\nws-a.b.c\r\ncm-2.30\r\n";
  std::mt19937 rng(11);
  for (int i = 0; i < 2000; ++i) {
    std::string s = base;
    for (int k = 0; k < 4; ++k) {
      const std::size_t pos = rng() % s.size();
      switch (rng() % 3) {
        case 0:
          s[pos] = "-.,;$\r\n 0a\0"[rng() % 11];
          break;
        case 1:
          s.erase(pos, 1);
          break;
        default:
          s.insert(pos, 1, "-.,;$\r\n 9z"[rng() % 10]);
      }
    }
    ExpectStable(s);
  }
}

TEST(HostileInput, HugeLinesAndFilesAreReadToTheEnd) {
  // A megabyte-long line of digits (a word), then a command that must still be read.
  std::string text = "xo-" + std::string(1 << 20, '7') + "\r\nel-500\r\nom-12\r\n";
  T_Command_DEVICE d;
  LoadConfigurationText(d, text);
  EXPECT_EQ(d.Get_xo(), 90);
  EXPECT_EQ(d.Get_om(), 12);

  // Twenty megabytes of NUL bytes and comments, with one command at the very end.
  std::string big(20u << 20, '\0');
  for (std::size_t i = 0; i < big.size(); i += 4096) big[i] = (i / 4096) % 2 ? ';' : '\n';
  big += "\r\nxo-33\r\n";
  LoadConfigurationText(d, big);
  EXPECT_EQ(d.Get_xo(), 33);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(RoundTrip, FactoryConfigurationReadsBackUnchanged) {
  T_Command_DEVICE d;
  d.ResetToDefaults();
  T_Command_DEVICE back;
  LoadConfigurationText(back, ConfigurationBytes(d));
  ClearListCounts(back);
  EXPECT_TRUE(back == d);
  EXPECT_EQ(back.Get_sa2(), 162);
}

}  // namespace
}  // namespace orv
