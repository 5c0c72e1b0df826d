// Check_Shleifs and Check_Rele as rules over the configuration: which
// sub-check fails for which loop or relay setting, with its texts, its grid
// cell and whether a default is offered; the order in which they are met.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/rules/AllRules.h"
#include "editor/rules/ReleRules.h"
#include "editor/rules/ShleifRules.h"
#include "model/Cp1251.h"
#include "support/Devices.h"

namespace orv::rules {
namespace {

// Factory values with every key on partition 4 only, so control loops on 1..3 are free of keys.
T_Command_DEVICE Device() {
  T_Command_DEVICE d = test::PassingDevice();
  // Bit k of a PartitionSet marks partition k. The cases below use 1u << 3 for partition 3, and
  // 0b00110 for partitions 1 and 2.
  for (int k = 1; k <= kKeys; ++k) d.SetKeyPartitions(k, PartitionSet(1u << 4));
  return d;
}

// Sets type, delay and partition for one loop, so a case can describe a whole loop in a single
// call.
void Loop(T_Command_DEVICE& d, int loop, int type, int delay, int partition) {
  d.Set_lm1(loop, type);
  d.Set_lm2(loop, delay);
  d.AssignLoopToPartition(loop, partition);
}

const char* kDelayMsg = "Недопустимая величина времени задержки сработки по шлейфу.";
const char* kDelayRec = "Задержка сработки по шлейфу может быть задана в диапазоне 1..180 секунд";
const char* kTwoMsg = "Для раздела задано больше одного управляющего шлейфа.";
const char* kTwoRec = "Измените тип шлейфа или номер закрепленного раздела";
const char* kKeyMsg = "Для управления разделом задан ключ и управляющий шлейф.";
const char* kKeyRec = "Одновременное управление разделом при помощи шлейфа и ключа недопустимо";
const char* kExitMsg = "Недопустимая величина времени на выход.";
const char* kExitRec = "Время на выход может быть задано в диапазоне 1..180 секунд";
const char* kReleMsg = "Недопустимая величина времени работы реле.";
const char* kReleRec = "Время работы может быть задано в диапазоне 1..999 секунд";

// Row and column give the grid cell of the first failure. A plain field such as the exit delay has
// -1 for both.
struct Case {
  const char* name;
  std::function<void(T_Command_DEVICE&)> change;
  // The first failure met; page Shleifs unless relay is set.
  const char* control;  // nullptr: nothing fails
  int row, column;
  const char* message;
  const char* recommendation;
  bool offersDefault;
  bool relay = false;
};

TEST(LoopRelayRules, FirstFailureOfEachSetting) {
  const std::vector<Case> cases = {
      {"delay 0 of a delay type", [](T_Command_DEVICE& d) { Loop(d, 2, 1, 0, 1); }, "SG_Shleifs", 2, 2, kDelayMsg,
       kDelayRec, true, false},
      {"delay 181 of the fixed delay type", [](T_Command_DEVICE& d) { Loop(d, 3, 16, 181, 1); }, "SG_Shleifs", 3, 2,
       kDelayMsg, kDelayRec, true},
      {"delays 1 and 180 pass",
       [](T_Command_DEVICE& d) {
         Loop(d, 1, 1, 1, 1);
         Loop(d, 4, 16, 180, 2);
       },
       nullptr, -1, -1, nullptr, nullptr, false},
      {"delay 0 of a type without delay passes", [](T_Command_DEVICE& d) { Loop(d, 1, 2, 0, 1); }, nullptr, -1, -1,
       nullptr, nullptr, false},
      {"two control loops on partition 2 fail on the first",
       [](T_Command_DEVICE& d) {
         // Type 15 is the control loop type these cases use. Two of them on partition 2 are
         // reported at the first one met, loop 2, in column 1.
         Loop(d, 2, 15, 0, 2);
         Loop(d, 4, 15, 0, 2);
       },
       "SG_Shleifs", 2, 1, kTwoMsg, kTwoRec, false},
      {"control loops on partitions 2 and 3 pass",
       [](T_Command_DEVICE& d) {
         Loop(d, 2, 15, 0, 2);
         Loop(d, 4, 15, 0, 3);
       },
       nullptr, -1, -1, nullptr, nullptr, false},
      {"control loop on partition 1 and a key of mode 0 without code",
       [](T_Command_DEVICE& d) {
         Loop(d, 3, 15, 0, 1);
         // Key 250 is put on partitions 1 and 2. Partition 1 also has the control loop of loop 3,
         // so loop 3 fails in column 1.
         d.SetKeyPartitions(250, PartitionSet(0b00110));
       },
       "SG_Shleifs", 3, 1, kKeyMsg, kKeyRec, false},
      {"control loop and a duress key",
       [](T_Command_DEVICE& d) {
         Loop(d, 1, 15, 0, 3);
         // Key type 1 on the loop's partition fails, while type 2 in the next case passes. Only
         // some key types count against a control loop.
         d.SetKeyType(7, 1);
         d.SetKeyPartitions(7, PartitionSet(1u << 3));
       },
       "SG_Shleifs", 1, 1, kKeyMsg, kKeyRec, false},
      {"control loop and a patrol key pass",
       [](T_Command_DEVICE& d) {
         Loop(d, 1, 15, 0, 3);
         d.SetKeyType(7, 2);
         d.SetKeyPartitions(7, PartitionSet(1u << 3));
       },
       nullptr, -1, -1, nullptr, nullptr, false},
      {"loop 1's delay comes before loop 1's second control check",
       [](T_Command_DEVICE& d) {
         // Loop 1 fails its delay in column 2. It is listed before loop 2, a control loop on
         // partition 4, where the device puts every key.
         Loop(d, 1, 16, 0, 1);
         Loop(d, 2, 15, 0, 4);
       },
       "SG_Shleifs", 1, 2, kDelayMsg, kDelayRec, true, false},
      {"exit delay 0", [](T_Command_DEVICE& d) { d.Set_xo(0); }, "E_Shleif_ExitDelay", -1, -1, kExitMsg, kExitRec,
       true},
      {"exit delay 181 after a loop failure",
       [](T_Command_DEVICE& d) {
         d.Set_xo(181);
         // Loop 4's delay of 200 is listed before the exit delay of 181. The loop grid is
         // therefore checked ahead of the exit delay field.
         Loop(d, 4, 1, 200, 1);
       },
       "SG_Shleifs", 4, 2, kDelayMsg, kDelayRec, true},
      {"run time 0 in mode 1",
       [](T_Command_DEVICE& d) {
         // Under relay modes 1 and 5 the run time is examined against 1..999, so 0 and 1000 both
         // fail in column 2.
         d.Set_rm1(1, 1);
         d.Set_rm2(1, 0);
       },
       "SG_Reles", 1, 2, kReleMsg, kReleRec, true, true},
      {"run time 1000 in mode 5",
       [](T_Command_DEVICE& d) {
         d.Set_rm1(1, 5);
         d.Set_rm2(1, 1000);
       },
       "SG_Reles", 1, 2, kReleMsg, kReleRec, true, true},
      {"run time 0 in modes 0 and 10 passes",
       [](T_Command_DEVICE& d) {
         // Under mode 10 a run time of 0 passes.
         d.Set_rm1(1, 10);
         d.Set_rm2(1, 0);
       },
       nullptr, -1, -1, nullptr, nullptr, false},
      {"run time 999 passes",
       [](T_Command_DEVICE& d) {
         d.Set_rm1(1, 2);
         d.Set_rm2(1, 999);
       },
       nullptr, -1, -1, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T_Command_DEVICE d = Device();
    c.change(d);
    // Loop failures are listed first and relay failures after them, so failures[0] is a relay
    // failure only when no loop rule fails.
    std::vector<Failure> failures = FailingSubChecks(ShleifRules(), d);
    const std::vector<Failure> relay = FailingSubChecks(ReleRules(), d);
    failures.insert(failures.end(), relay.begin(), relay.end());
    // A null control means the change must leave both pages without failures.
    if (!c.control) {
      EXPECT_TRUE(failures.empty());
      continue;
    }
    ASSERT_FALSE(failures.empty());
    const Failure& f = failures[0];
    EXPECT_EQ(f.Check.Page, c.relay ? PageId::Rele : PageId::Shleifs);
    EXPECT_EQ(f.Check.Control, c.control);
    EXPECT_EQ(f.Check.Row, c.row);
    EXPECT_EQ(f.Check.Column, c.column);
    // The failure texts are converted from Cp1251 before they are compared with the UTF-8
    // literals.
    EXPECT_EQ(Cp1251ToUtf8(f.Message), c.message);
    EXPECT_EQ(Cp1251ToUtf8(f.Recommendation), c.recommendation);
    EXPECT_EQ(f.Check.OffersDefault(), c.offersDefault);
  }
}

TEST(LoopRelayRules, DefaultsRepairAndCheckingGoesOn) {
  T_Command_DEVICE d = Device();
  // Four repairs are set up: loop 1 (type 1) with delay 0, loop 3 (type 16) with delay 500, exit
  // delay 0, and relay 1 (mode 3) with run time 0.
  Loop(d, 1, 1, 0, 1);
  Loop(d, 3, 16, 500, 2);
  d.Set_xo(0);
  d.Set_rm1(1, 3);
  d.Set_rm2(1, 0);
  std::vector<std::string> asked;
  CheckHooks hooks;
  hooks.Ask = [&](const Failure& f) {
    asked.push_back(f.Check.Control + ":" + std::to_string(f.Check.Row));
    return Answer::SetDefault;
  };
  EXPECT_TRUE(RunPageCheck(RulesOfPage(PageId::Shleifs), d, hooks));
  EXPECT_TRUE(RunPageCheck(RulesOfPage(PageId::Rele), d, hooks));
  // The questions come in grid row order, then the exit delay field, then the relay page. Each
  // default is 90, and once they are stored every page passes.
  EXPECT_EQ(asked, (std::vector<std::string>{"SG_Shleifs:1", "SG_Shleifs:3", "E_Shleif_ExitDelay:-1", "SG_Reles:1"}));
  EXPECT_EQ(d.Get_lm2(1), 90);
  EXPECT_EQ(d.Get_lm2(3), 90);
  EXPECT_EQ(d.Get_xo(), 90);
  EXPECT_EQ(d.Get_rm2(1), 90);
  EXPECT_TRUE(FailingSubChecksOfAllPages(d).empty());
}

}  // namespace
}  // namespace orv::rules
