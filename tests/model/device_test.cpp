/*
 * Exercises T_Command_DEVICE, the whole configuration made of command-table elements, through its
 * typed getters and setters. The tests cover the factory values after ResetToDefaults, and the
 * key, loop, relay and SMS helpers that pack names, types, codes and partition sets into element
 * values. They also cover setters that refuse or coerce a value, and indices outside range that
 * read zero or nullptr and change nothing. The fixture resets the device before every test, so
 * each test starts from factory values.
 */
#include <gtest/gtest.h>

#include "model/Cp1251.h"
#include "model/T_Command_DEVICE.h"

namespace orv {
namespace {

class Device : public ::testing::Test {
 protected:
  void SetUp() override { d.ResetToDefaults(); }
  T_Command_DEVICE d;
};

// Sets bit p for each partition p, so Parts({1, 3}) is binary 1010, which is 10. The cast is
// needed because the | result is unsigned.
PartitionSet Parts(std::initializer_list<int> ps) {
  PartitionSet s = 0;
  for (int p : ps) s = static_cast<PartitionSet>(s | (1u << p));
  return s;
}

TEST_F(Device, FactoryValues) {
  EXPECT_EQ(d.Get_Version(), "Config KTR7 soft v.3.0");
  EXPECT_EQ(d.Get_sa(), "000,000,000,000");
  EXPECT_EQ(d.Get_sa2(), 162);
  EXPECT_EQ(d.Get_sc(), "tavros");
  const int types[] = {1, 4, 2, 2}, delays[] = {90, 0, 0, 0};
  // The four loops have factory types 1, 4, 2, 2 and delays 90, 0, 0, 0, and all four are in
  // partition 1.
  for (int loop = 1; loop <= 4; ++loop) {
    EXPECT_EQ(d.Get_lm1(loop), types[loop - 1]);
    EXPECT_EQ(d.Get_lm2(loop), delays[loop - 1]);
    EXPECT_EQ(d.LoopPartition(loop), 1);
  }
  EXPECT_EQ(d.Get_rm1(1), 4);
  EXPECT_EQ(d.Get_rm2(1), 90);
  EXPECT_EQ(d.RelayPartitions(1), Parts({1}));
  EXPECT_EQ(d.Get_ez(), 1);
  EXPECT_EQ(d.KeyPartitions(1), Parts({1}));
  // Keys 1 and 250, the two ends of the key range, both start in partition 1.
  EXPECT_EQ(d.KeyPartitions(250), Parts({1}));
  EXPECT_EQ(d.Get_xo(), 90);
  EXPECT_EQ(d.Get_ms(), 1);
  EXPECT_EQ(d.ServerPort(2, 3), 10001);
  EXPECT_EQ(d.KeyCode(1), "");
}

TEST_F(Device, ResetUndoesEveryChange) {
  T_Command_DEVICE fresh;
  fresh.ResetToDefaults();
  d.Set_xo(5);
  d.SetKeyName(9, "x");
  d.SetSmsKeySet(2, KeySet().set(7));
  d.AssignLoopToPartition(2, 3);
  d.SetKeyPartitions(250, Parts({2, 3, 4}));
  d.ElementAt(CMD_su, 1).SetListCount(3);
  d.ResetToDefaults();
  // Per ResetKeepsIdentityAndListCount, a reset keeps the list count, so the count of 3 set above
  // survives it. It is put back to 0 by hand before the device is compared with a fresh one.
  d.ElementAt(CMD_su, 1).SetListCount(0);
  EXPECT_EQ(d, fresh);
}

TEST_F(Device, KeyNameTypeAndCode) {
  // The key's type and name share value 1 of its ua element. Type 1 adds a leading '!', type 2 a
  // leading '*' and type 0 no mark. The text is capped at ten characters, so a marked name keeps
  // nine.
  d.SetKeyType(5, 1);
  d.SetKeyName(5, "Office");
  EXPECT_EQ(d.Text(CMD_ua, 5, 1), "!Office");
  EXPECT_EQ(d.KeyName(5), "Office");
  EXPECT_EQ(d.KeyType(5), 1);

  d.SetKeyType(6, 2);
  d.SetKeyName(6, "ABCDEFGHIJKL");
  EXPECT_EQ(d.Text(CMD_ua, 6, 1), "*ABCDEFGHI");
  EXPECT_EQ(d.KeyName(6), "ABCDEFGHI");

  d.SetKeyName(7, "ABCDEFGHIJKL");  // no mark: ten characters of the name
  EXPECT_EQ(d.KeyName(7), "ABCDEFGHIJ");
  d.SetKeyType(7, 2);  // the mark pushes the last character out
  EXPECT_EQ(d.Text(CMD_ua, 7, 1), "*ABCDEFGHI");
  d.SetKeyType(7, 0);
  EXPECT_EQ(d.Text(CMD_ua, 7, 1), "ABCDEFGHI");

  // The key code is padded with '0' to twelve characters. An empty code stays empty, and a
  // sixteen-character code is kept whole.
  d.SetKeyCode(3, "ABC");
  EXPECT_EQ(d.KeyCode(3), "ABC000000000");
  d.SetKeyCode(3, "");
  EXPECT_EQ(d.KeyCode(3), "");
  d.SetKeyCode(3, "0123456789ABCDEF");
  EXPECT_EQ(d.KeyCode(3), "0123456789ABCDEF");
}

TEST_F(Device, KeyLabels) {
  // The label pads the key number to three digits and adds the name in quotes only when one is
  // set.
  d.SetKeyName(7, "Office");
  EXPECT_EQ(d.KeyLabel(7), W("Ключ №007(\"Office\")"));
  EXPECT_EQ(d.KeyLabel(42), W("Ключ №042"));
  EXPECT_EQ(d.KeyLabel(250), W("Ключ №250"));
}

TEST_F(Device, PartitionSetsKeepAscendingOrderAndIgnoreUnusedBits) {
  // Key k is stored in uz element k - 1, as an ascending list of partition numbers ended by 0.
  d.SetKeyPartitions(4, Parts({1, 3}));
  EXPECT_EQ(d.ElementAt(CMD_uz, 3).ListAt(1), 1);
  EXPECT_EQ(d.ElementAt(CMD_uz, 3).ListAt(2), 3);
  EXPECT_EQ(d.ElementAt(CMD_uz, 3).ListAt(3), 0);
  EXPECT_EQ(d.KeyPartitions(4), Parts({1, 3}));
  // Bit 0 and bit 6 fall outside the partitions written, so only 2 and 4 are kept, and they are
  // stored in ascending order.
  d.SetRelayPartitions(1, static_cast<PartitionSet>(Parts({4, 2}) | 1u | (1u << 6)));
  EXPECT_EQ(d.RelayPartitions(1), Parts({2, 4}));
  // A stored list with values up to 7 reads them; larger values are ignored.
  T_Command& e = d.ElementAt(CMD_uz, 0);
  e.ClearList();
  e.SetListAt(1, 7);
  e.SetListAt(2, 8);
  EXPECT_EQ(d.KeyPartitions(1), Parts({7}));
}

TEST_F(Device, LoopsInPartitions) {
  // Element p - 1 of zn lists the loops of partition p, with loop n at position n and 0 where the
  // loop is absent. Moving loop 3 to partition 2 clears position 3 of partition 1's list.
  EXPECT_EQ(d.LoopPartition(3), 1);
  d.AssignLoopToPartition(3, 2);
  EXPECT_EQ(d.LoopPartition(3), 2);
  const T_Command& p1 = d.ElementAt(CMD_zn, 0);
  EXPECT_EQ(p1.ListAt(1), 1);
  EXPECT_EQ(p1.ListAt(2), 2);
  EXPECT_EQ(p1.ListAt(3), 0);
  EXPECT_EQ(p1.ListAt(4), 4);
  // Partition 0 takes the loop out of every partition. Loop 5 and loop 0 are outside the four
  // loops, so the call does nothing and the read gives 0.
  d.AssignLoopToPartition(3, 0);
  EXPECT_EQ(d.LoopPartition(3), 0);
  d.AssignLoopToPartition(5, 1);
  EXPECT_EQ(d.LoopPartition(5), 0);
  EXPECT_EQ(d.LoopPartition(0), 0);
}

TEST_F(Device, LoopInAFullPartitionEndsInNone) {
  T_Command& p2 = d.ElementAt(CMD_zn, 1);
  // With all five positions of partition 2 holding 9, loop 2 finds no free place. It still leaves
  // partition 1, so it ends in no partition.
  for (int pos = 1; pos <= 5; ++pos) p2.SetListAt(pos, 9);
  d.AssignLoopToPartition(2, 2);
  EXPECT_EQ(d.LoopPartition(2), 0);
}

TEST_F(Device, SmsKeySetKeepsTheFirstFive) {
  KeySet keys;
  for (int k : {2, 4, 6, 8, 10, 12}) keys.set(k);
  // Six keys are given, but the list holds five positions, so only the five lowest are stored, in
  // ascending order.
  d.SetSmsKeySet(1, keys);
  const int stored[] = {2, 4, 6, 8, 10};
  for (int pos = 1; pos <= 5; ++pos) EXPECT_EQ(d.ElementAt(CMD_su, 0).ListAt(pos), stored[pos - 1]);
  EXPECT_EQ(KeySetText(d.SmsKeySet(1)), "2,4,6,8,10");
  // Phone 10 is outside the phones and reads as an empty set.
  EXPECT_TRUE(d.SmsKeySet(10).none());
}

TEST_F(Device, CheckedSetters) {
  struct Case {
    const char* name;
    std::function<void(std::int32_t)> set;
    std::function<std::int32_t()> get;
    std::int32_t value, expected;
  };
  const Case cases[] = {
      {"cm accepts 2", [&](int v) { d.Set_cm1(v); }, [&] { return d.Get_cm1(); }, 2, 2},
      {"cm refuses 3", [&](int v) { d.Set_cm1(v); }, [&] { return d.Get_cm1(); }, 3, 1},
      {"cm refuses 0", [&](int v) { d.Set_cm1(v); }, [&] { return d.Get_cm1(); }, 0, 1},
      {"rc refuses 3", [&](int v) { d.Set_rc(v); }, [&] { return d.Get_rc(); }, 3, 2},
      {"rc accepts 0", [&](int v) { d.Set_rc(v); }, [&] { return d.Get_rc(); }, 0, 0},
      {"mc refuses -1", [&](int v) { d.Set_mc(v); }, [&] { return d.Get_mc(); }, -1, 0},
      {"pr refuses 2", [&](int v) { d.Set_pr(v); }, [&] { return d.Get_pr(); }, 2, 0},
      {"ie stores 0 above 2", [&](int v) { d.Set_ie(v); }, [&] { return d.Get_ie(); }, 3, 0},
      {"ie accepts 2", [&](int v) { d.Set_ie(v); }, [&] { return d.Get_ie(); }, 2, 2},
      {"ms 2 stored as 1", [&](int v) { d.Set_ms(v); }, [&] { return d.Number(CMD_ms, 0, 1); }, 2, 1},
      {"ms refuses 3", [&](int v) { d.Set_ms(v); }, [&] { return d.Get_ms(); }, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.ResetToDefaults();
    c.set(c.value);
    EXPECT_EQ(c.get(), c.expected);
  }
}

TEST_F(Device, FlagsReadNonZeroOrExactlyOne) {
  // ci reads any non-zero value as true, while se reads true only for exactly 1. Set_se(true)
  // writes 1.
  d.SetNumber(CMD_ci, 0, 1, 5);
  EXPECT_TRUE(d.Get_ci());
  d.SetNumber(CMD_se, 0, 1, 5);
  EXPECT_FALSE(d.Get_se());
  d.Set_se(true);
  EXPECT_EQ(d.Number(CMD_se, 0, 1), 1);
  d.SetNumber(CMD_rf, 0, 1, 1);
  EXPECT_TRUE(d.Get_rf());
}

TEST_F(Device, OutOfRangeElementsNeverFail) {
  // Each call names an element outside its range, so the device must still equal a freshly reset
  // one. The reads that follow give empty text, 0 or nullptr.
  d.Set_la(0, "x");
  d.Set_la(5, "x");
  d.SetKeyName(251, "x");
  d.SetKeyCode(0, "x");
  d.SetKeyPartitions(300, 2);
  d.SetServerAddress(3, 1, "x");
  d.SetServerPort(1, 4, 5);
  d.SetLanServerPort(0, 5);
  T_Command_DEVICE fresh;
  fresh.ResetToDefaults();
  EXPECT_EQ(d, fresh);
  EXPECT_EQ(d.Get_la(5), "");
  EXPECT_EQ(d.KeyName(251), "");
  EXPECT_EQ(d.KeyType(0), 0);
  EXPECT_EQ(d.KeyPartitions(0), 0);
  EXPECT_EQ(d.ServerPort(3, 1), 0);
  EXPECT_EQ(d.Get_sn1(10), 0);
  // xo has only element 0, so asking for element 1 gives nullptr, as does row 99.
  EXPECT_EQ(d.Element(CMD_xo, 1), nullptr);
  EXPECT_EQ(d.Element(99, 0), nullptr);
}

TEST_F(Device, ServersMapToTheirElements) {
  // In the calls shown, server 2 entry 1 lands in gs element 4 and LAN server 3 lands in element
  // 9.
  d.SetServerAddress(2, 1, "a");
  d.SetLanServerAddress(3, "b");
  EXPECT_EQ(d.Text(CMD_gs, 4, 1), "a");
  EXPECT_EQ(d.Text(CMD_gs, 9, 1), "b");
}

TEST_F(Device, NamesFromCatalogues) {
  EXPECT_EQ(d.LoopTypeName(1), W("охранный с задержкой"));
  EXPECT_EQ(d.RelayModeName(1), W("СИРЕНА-1(охрана)"));
  // Type 8 is within the loop limits but reads as an empty name.
  d.Set_lm1(2, 8);
  EXPECT_EQ(d.LoopTypeName(2), "");
}

}  // namespace
}  // namespace orv
