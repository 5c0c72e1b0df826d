// The rules that repair a loop row or a relay row of the configuration when
// its type, mode, delay or partition is edited: tables of cases from the rows
// as they were to the rows as they must be.

#include <gtest/gtest.h>

#include <cstdint>

#include "editor/rules/AllRules.h"
#include "editor/rules/RowRules.h"
#include "model/T_Command_DEVICE.h"
#include "support/Devices.h"

namespace orv::rules {
namespace {

constexpr std::int32_t kDefaultDelay = 90;  // the factory's alarm delay and relay run time

struct LoopTypeCase {
  const char* name;
  std::int32_t delayBefore;
  int partitionBefore;
  std::int32_t type;
  std::int32_t delayAfter;
  int partitionAfter;
};

TEST(RowRules, LoopTakesATypeAndItsRowIsRepaired) {
  const LoopTypeCase cases[] = {
      {"delay type without a delay gets the default", 0, 2, 1, kDefaultDelay, 2},
      {"fixed-delay type without a delay gets the default", 0, 2, 16, kDefaultDelay, 2},
      {"delay type keeps its delay", 45, 3, 1, 45, 3},
      {"delay type keeps even a delay out of range", 500, 3, 16, 500, 3},
      {"type without a delay drops it", 45, 3, 2, 0, 3},
      {"panic loop drops its delay", 45, 4, 6, 0, 4},
      {"missing partition becomes 1", 0, 0, 2, 0, 1},
      {"control loop on no partition goes on 1", 0, 0, 15, 0, 1},
      {"delay type on no partition gets both", 0, 0, 1, kDefaultDelay, 1},
      {"unused loop leaves its partition", 45, 3, 7, 0, 0},
      {"patrol loop leaves its partition", 0, 2, 14, 0, 0},
      {"patrol loop on no partition stays on none", 0, 0, 14, 0, 0},
  };
  for (const LoopTypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    T_Command_DEVICE d = test::FactoryDevice();
    d.Set_lm2(3, c.delayBefore);
    d.AssignLoopToPartition(3, c.partitionBefore);
    ApplyLoopType(d, 3, c.type);
    EXPECT_EQ(d.Get_lm1(3), c.type);
    EXPECT_EQ(d.Get_lm2(3), c.delayAfter);
    EXPECT_EQ(d.LoopPartition(3), c.partitionAfter);
    for (int other : {1, 2, 4}) {  // the other rows stay as the factory left them
      EXPECT_EQ(d.Get_lm2(other), test::FactoryDevice().Get_lm2(other)) << other;
      EXPECT_EQ(d.LoopPartition(other), test::FactoryDevice().LoopPartition(other)) << other;
    }
  }
}

TEST(RowRules, LoopDelayAndPartitionFollowTheType) {
  struct Case {
    std::int32_t type;
    std::int32_t delay;
    int partition;
    std::int32_t delayStored;
    int partitionStored;
  };
  const Case cases[] = {
      {1, 30, 4, 30, 4}, {16, 180, 2, 180, 2}, {2, 30, 4, 0, 4}, {15, 30, 3, 0, 3}, {7, 30, 4, 0, 0}, {14, 30, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    T_Command_DEVICE d = test::FactoryDevice();
    ApplyLoopType(d, 2, c.type);
    ApplyLoopDelay(d, 2, c.delay);
    ApplyLoopPartition(d, 2, c.partition);
    EXPECT_EQ(d.Get_lm2(2), c.delayStored);
    EXPECT_EQ(d.LoopPartition(2), c.partitionStored);
  }
}

TEST(RowRules, RepairingEveryLoopOfAHandEditedFile) {
  T_Command_DEVICE d = test::FactoryDevice();
  d.Set_lm1(1, 1);  // a delay loop whose delay was lost
  d.Set_lm2(1, 0);
  d.Set_lm1(2, 2);  // a guard loop taken off every partition
  d.AssignLoopToPartition(2, 0);
  d.Set_lm1(3, 14);  // a patrol loop left on a partition, with a delay
  d.Set_lm2(3, 20);
  d.AssignLoopToPartition(3, 4);
  d.Set_lm1(4, 16);  // a loop that is right already
  d.Set_lm2(4, 12);
  d.AssignLoopToPartition(4, 3);
  RepairLoopRows(d);
  EXPECT_EQ(d.Get_lm2(1), kDefaultDelay);
  EXPECT_EQ(d.LoopPartition(2), 1);
  EXPECT_EQ(d.Get_lm2(3), 0);
  EXPECT_EQ(d.LoopPartition(3), 0);
  EXPECT_EQ(d.Get_lm2(4), 12);
  EXPECT_EQ(d.LoopPartition(4), 3);
  // The delay loop repaired with the default passes the loops page's check.
  for (const Failure& f : FailingSubChecksOfAllPages(d)) EXPECT_NE(f.Check.Page, PageId::Shleifs) << f.Check.Number;
}

constexpr PartitionSet Parts(std::initializer_list<int> partitions) {
  PartitionSet set = 0;
  for (int p : partitions) set = static_cast<PartitionSet>(set | (1u << p));
  return set;
}

struct RelayModeCase {
  const char* name;
  std::int32_t timeBefore;
  PartitionSet partsBefore;
  std::int32_t mode;
  std::int32_t timeAfter;
  PartitionSet partsAfter;
};

TEST(RowRules, RelayTakesAModeAndItsRowIsRepaired) {
  const RelayModeCase cases[] = {
      {"timed mode without a time gets the default", 0, Parts({2, 3}), 3, kDefaultDelay, Parts({2, 3})},
      {"timed mode keeps its time", 45, Parts({1}), 5, 45, Parts({1})},
      {"timed mode without partitions drives partition 1", 45, 0, 1, 45, Parts({1})},
      {"lock drops the time and keeps the lowest partition", 45, Parts({2, 4}), 10, 0, Parts({2})},
      {"lock without partitions drives partition 1", 0, 0, 10, 0, Parts({1})},
      {"SMS mode drives no partition and has no time", 45, Parts({1, 2, 3, 4}), 0, 0, 0},
  };
  for (const RelayModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    T_Command_DEVICE d = test::FactoryDevice();
    d.Set_rm2(1, c.timeBefore);
    d.SetRelayPartitions(1, c.partsBefore);
    ApplyRelayMode(d, 1, c.mode);
    EXPECT_EQ(d.Get_rm1(1), c.mode);
    EXPECT_EQ(d.Get_rm2(1), c.timeAfter);
    EXPECT_EQ(d.RelayPartitions(1), c.partsAfter);
  }
}

TEST(RowRules, RelayTimeOnlyForATimedMode) {
  for (std::int32_t mode : {0, 1, 2, 3, 4, 5, 10}) {
    SCOPED_TRACE(mode);
    T_Command_DEVICE d = test::FactoryDevice();
    ApplyRelayMode(d, 1, mode);
    ApplyRelayTime(d, 1, 33);
    EXPECT_EQ(d.Get_rm2(1), mode >= 1 && mode <= 5 ? 33 : 0);
  }
}

}  // namespace
}  // namespace orv::rules
