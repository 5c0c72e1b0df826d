/*
 * Checks the command table that CommandAt and CommandLimit read, and how T_Command elements take
 * their values from it. Each row gives a code, an element index range, two value kinds and, for
 * each value, a min, default and max. Empty rows have an empty Code. Lookups outside a row, a
 * value slot or the three limits read zero, and writes to such places are dropped. The last test
 * ties the table to the reader's fuzz dictionary, so that each code appears there as a quoted
 * entry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "model/CommandTable.h"
#include "model/T_Command.h"

namespace orv {
namespace {

TEST(CommandTable, RowsKeepTheirOrderCodesAndBounds) {
  struct Row {
    int row;
    const char* code;
    int low, high;
    ValueKind k1;
    int min1, def1, max1;
    ValueKind k2;
    int min2, def2, max2;
  };
  const Row rows[] = {
      {CMD_Orvella, "Orvella", 0, 0, ValueKind::Text, 0, 0, 2, ValueKind::None, 0, 0, 0},
      {CMD_fe, "fe", 0, 0, ValueKind::None, 0, 0, 0, ValueKind::None, 0, 0, 0},
      {CMD_ks, "ks", 1, 2, ValueKind::Text, 0, 0, 2, ValueKind::None, 0, 0, 0},
      {CMD_pw, "!!", 0, 0, ValueKind::String, 0, 0, 0, ValueKind::None, 0, 0, 0},
      {CMD_cm, "cm", 0, 0, ValueKind::Number, 1, 1, 2, ValueKind::Number, 1, 15, 120},
      {CMD_sa, "sa", 0, 0, ValueKind::String, 0, 0, 0, ValueKind::Number, 0, 162, 65535},
      {CMD_sp, "sp", 0, 0, ValueKind::Number, -1, 161, 65535, ValueKind::None, 0, 0, 0},
      {CMD_lm, "lm", 1, 4, ValueKind::Number, 1, 7, 16, ValueKind::Number, 0, 90, 180},
      {CMD_rm, "rm", 1, 1, ValueKind::Number, 1, 0, 10, ValueKind::Number, 1, 90, 999},
      {CMD_rz, "rz", 1, 1, ValueKind::List, 1, 1, 4, ValueKind::None, 0, 0, 0},
      {CMD_su, "su", 1, 9, ValueKind::List, 0, 0, 15, ValueKind::String, 0, 0, 0},
      {CMD_ua, "ua", 1, 250, ValueKind::String, 0, 0, 0, ValueKind::String, 0, 0, 0},
      {CMD_gs, "gs", 1, 9, ValueKind::String, 0, 0, 0, ValueKind::Number, 1, 10001, 65535},
      {CMD_gd, "gd", 0, 0, ValueKind::Number, 10, 15, 900, ValueKind::Number, 10, 30, 900},
      {CMD_cb, "cb", 1, 2, ValueKind::Number, 0, 0, 48, ValueKind::String, 0, 0, 0},
      {CMD_dp, "dp", 0, 0, ValueKind::Number, 0, 0, 4, ValueKind::Number, 0, 1, 1},
      {CMD_uz, "uz", 1, 250, ValueKind::List, 1, 1, 4, ValueKind::None, 0, 0, 0},
      {CMD_ws, "ws", 0, 0, ValueKind::Text, 0, 0, 0, ValueKind::None, 0, 0, 0},
      {CMD_ct, "ct", 1, 2, ValueKind::Number, 1, 10, 255, ValueKind::None, 0, 0, 0},
      {CMD_pr, "pr", 0, 0, ValueKind::Number, 0, 0, 1, ValueKind::None, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    // CMD_ constants are row numbers, so each case reads the table row directly.
    const CommandRow& c = CommandAt(r.row);
    EXPECT_EQ(c.Code, r.code);
    EXPECT_EQ(c.IndexLow, r.low);
    EXPECT_EQ(c.IndexHigh, r.high);
    EXPECT_EQ(c.Kind1, r.k1);
    EXPECT_EQ(c.Kind2, r.k2);
    // CommandLimit(row, value, which) takes value 1 or 2 and which 0, 1 or 2 for min, default and
    // max, so these six calls read both triples of the row.
    EXPECT_EQ(CommandLimit(r.row, 1, 0), r.min1);
    EXPECT_EQ(CommandLimit(r.row, 1, 1), r.def1);
    EXPECT_EQ(CommandLimit(r.row, 1, 2), r.max1);
    EXPECT_EQ(CommandLimit(r.row, 2, 0), r.min2);
    EXPECT_EQ(CommandLimit(r.row, 2, 1), r.def2);
    EXPECT_EQ(CommandLimit(r.row, 2, 2), r.max2);
  }
  // Row 0 and row 65 exist but carry no code, which is how callers tell a used row from an unused
  // one.
  EXPECT_TRUE(CommandAt(0).Code.empty());
  EXPECT_TRUE(CommandAt(65).Code.empty());
}

TEST(CommandTable, ElementCounts) {
  // The shown counts equal high - low + 1: ua 1..250 gives 250, gs 1..9 gives 9, and rm 1..1 gives
  // 1 without counting as an array.
  EXPECT_EQ(CommandAt(CMD_xo).ElementCount(), 1);
  EXPECT_EQ(CommandAt(CMD_rm).ElementCount(), 1);
  EXPECT_FALSE(CommandAt(CMD_rm).IsArray());
  EXPECT_EQ(CommandAt(CMD_ua).ElementCount(), 250);
  EXPECT_EQ(CommandAt(CMD_gs).ElementCount(), 9);
  int elements = 0;
  // Empty rows are skipped, so only rows with a code add to the total that must match the element
  // lines of config.ini.
  for (int r = 0; r < kCommandCount; ++r)
    if (!CommandAt(r).Code.empty()) elements += CommandAt(r).ElementCount();
  EXPECT_EQ(elements, 616);  // one line of config.ini per element
}

TEST(CommandTable, LimitOutsideValueOrWhichIsZero) {
  // Min1 of sp is -1, a real limit. Value slot 3, limit index 3, value slot 0 and row 99 all fall
  // outside and read 0.
  EXPECT_EQ(CommandLimit(CMD_sp, 1, 0), -1);
  EXPECT_EQ(CommandLimit(CMD_cm, 3, 1), 0);
  EXPECT_EQ(CommandLimit(CMD_cm, 1, 3), 0);
  EXPECT_EQ(CommandLimit(CMD_cm, 0, 0), 0);
  EXPECT_EQ(CommandLimit(99, 1, 1), 0);
}

TEST(T_CommandTest, FreshElementsHoldTableDefaults) {
  // A new element takes each value from the table default: gs element 1 value 2 is 10001 and sp
  // value 1 is 161. The constructor does not clamp to the minimum, as the rm line shows.
  EXPECT_EQ(T_Command(CMD_xo, 0).Number(1), 90);
  EXPECT_EQ(T_Command(CMD_gs, 1).Number(2), 10001);
  EXPECT_EQ(T_Command(CMD_sp, 0).Number(1), 161);
  EXPECT_EQ(T_Command(CMD_rm, 1).Number(1), 0);  // below Min1, still the default
  const T_Command scratch;
  // A default-built element belongs to row 0 with element index -1, so it cannot pass for a real
  // element.
  EXPECT_EQ(scratch.CommandIndex(), 0);
  EXPECT_EQ(scratch.ElementIndex(), -1);
}

TEST(T_CommandTest, SlotsOutsideRangeReadZeroAndIgnoreWrites) {
  T_Command e(CMD_cm, 0);
  // cm has only two Number values, so slot 3 is outside. List positions start at 1, so 6 and 0 are
  // outside too. None of these writes lands, and the element still equals a fresh one.
  e.SetNumber(3, 77);
  e.SetText(3, "x");
  e.SetListAt(6, 5);
  e.SetListAt(0, 5);
  EXPECT_EQ(e.Number(3), 0);
  EXPECT_EQ(e.Text(3), "");
  EXPECT_EQ(e.ListAt(6), 0);
  EXPECT_EQ(e, T_Command(CMD_cm, 0));
}

TEST(T_CommandTest, ResetKeepsIdentityAndListCount) {
  T_Command e(CMD_su, 4);
  e.SetNumber(1, 3);
  e.SetText(2, "123");
  e.SetListAt(5, 250);
  e.SetListCount(5);
  // The reset sets su's list to 0 and its String value to "", but the command index, element index
  // and list count stay as they were.
  e.ResetToTableDefaults();
  EXPECT_EQ(e.CommandIndex(), CMD_su);
  EXPECT_EQ(e.ElementIndex(), 4);
  EXPECT_EQ(e.ListCount(), 5);
  EXPECT_EQ(e.Number(1), 0);
  EXPECT_EQ(e.Text(2), "");
  EXPECT_EQ(e.ListAt(5), 0);
  T_Command copy;
  // CopyElement gives an equal copy, list count included.
  CopyElement(copy, e);
  EXPECT_EQ(copy, e);
}

// The reader's fuzz target is given the command codes as a dictionary; a code
// added to the table must be added there too.
TEST(CommandTable, TheReaderFuzzDictionaryHoldsEveryCode) {
  // ORV_FIXTURES_DIR is a string literal joined at compile time. The dictionary is two directories
  // above it, under fuzz/.
  std::ifstream in(ORV_FIXTURES_DIR "/../../fuzz/reader.dict");
  ASSERT_TRUE(in) << "fuzz/reader.dict";
  std::set<std::string> values;
  // Blank lines, lines starting with '#' and lines without a quote are skipped. Any other line
  // adds the text between its first and last quote.
  for (std::string line; std::getline(in, line);) {
    const auto open = line.find('"');
    if (line.empty() || line[0] == '#' || open == std::string::npos) continue;
    values.insert(line.substr(open + 1, line.rfind('"') - open - 1));
  }
  for (int row = 0; row < kCommandCount; ++row) {
    const std::string code(CommandAt(row).Code);
    if (code.empty()) continue;
    EXPECT_TRUE(values.count(code)) << code;
  }
}

}  // namespace
}  // namespace orv
