// The Common and Mode page rules and the validation protocol that runs them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/rules/AllRules.h"
#include "editor/rules/CommonRules.h"
#include "editor/rules/ModeRules.h"
#include "model/Cp1251.h"
#include "support/RuleCases.h"

namespace orv::rules {
namespace {

using FailureCase = test::RuleFailureCase;
using test::PassingDevice;

// The balance texts are shared by the two SIM variants of each balance item, so one message and
// recommendation pair serves sub-checks 1 and 2, another 3 and 4, and another 5 and 6; the Mode
// pair likewise serves both values of its item.
const char* kPeriodMsg = "Недопустимая величина периода проверки баланса";
const char* kPeriodRec = "Период проверки баланса должен находится в диапазоне 1..48 часов, 0 - баланс не проверяется";
const char* kCodeMsg = "Не заданы команды для выполнения контроля баланса";
const char* kCodeRec =
    "При установленном ненулевом периоде контроля баланса должна быть задана команды, соответсвтующая "
    "GSM-оператору, предоставившему SIM-карту";
const char* kThresholdMsg = "Недопустимая величина порога оповещения о недостаточном балансе";
const char* kThresholdRec = "Значение порога оповещения должно находится в диапазоне 1..255 единиц тарификации";
const char* kCountMsg = "Недопустимое число неудачных попыток связи перед переключением на другую SIM-карту";
const char* kCountRec = "Число попыток переключения должно находится в диапазоне 1..20";
const char* kDelayMsg = "Недопустимая величина задержки перед переключением на основную SIM-карту.";
const char* kDelayRec = "Величина задержки должна находится в диапазоне 1..120 минут";

// Each case breaks one item of a passing device and names the single sub-check it must fail: page
// and number, the control focus goes to, both texts, and whether a default is offered. The table
// is built on the first call and then kept for the rest of the run.
const std::vector<FailureCase>& Cases() {
  static const std::vector<FailureCase> cases = {
      {"period 49, SIM 1",
       [](T_Command_DEVICE& d) {
         // Period 49 is one above the 1..48 range. A code is set as well because a nonzero period
         // without a code fails sub-check 3 (see the period 5 case), and this case must fail
         // sub-check 1 alone.
         d.Set_cb1(1, 49);
         d.Set_cb2(1, "*100#");
       },
       PageId::Common, 1, "E_Common_BalanceDelay1", kPeriodMsg, kPeriodRec, true},
      {"period -1, SIM 2", [](T_Command_DEVICE& d) { d.Set_cb1(2, -1); }, PageId::Common, 2, "E_Common_BalanceDelay2",
       kPeriodMsg, kPeriodRec, true},
      {"period 5 without code, SIM 1", [](T_Command_DEVICE& d) { d.Set_cb1(1, 5); }, PageId::Common, 3,
       "E_Common_BalancePhone1", kCodeMsg, kCodeRec, false},
      {"period 1 without code, SIM 2", [](T_Command_DEVICE& d) { d.Set_cb1(2, 1); }, PageId::Common, 4,
       "E_Common_BalancePhone2", kCodeMsg, kCodeRec, false},
      {"threshold 0, SIM 1", [](T_Command_DEVICE& d) { d.Set_ct(1, 0); }, PageId::Common, 5, "E_Common_BalanceVal1",
       kThresholdMsg, kThresholdRec, true},
      {"threshold 256, SIM 2", [](T_Command_DEVICE& d) { d.Set_ct(2, 256); }, PageId::Common, 6, "E_Common_BalanceVal2",
       kThresholdMsg, kThresholdRec, true},
      {"password of 4", [](T_Command_DEVICE& d) { d.Set_pw("1234"); }, PageId::Common, 7, "E_Common_Password",
       "Пароль удаленного управления должен иметь длину 5 символов", "Введите 5 символов пароля управления", false},
      {"password of 1", [](T_Command_DEVICE& d) { d.Set_pw("x"); }, PageId::Common, 7, "E_Common_Password",
       "Пароль удаленного управления должен иметь длину 5 символов", "Введите 5 символов пароля управления", false},
      {"empty file key",
       [](T_Command_DEVICE& d) {
         // Only the first key value is emptied; the second holds text, and sub-check 8 is still
         // expected to fail, so that failure does not depend on the second value being empty too.
         d.Set_ks(1, "");
         d.Set_ks(2, "old");
       },
       PageId::Common, 8, "E_Common_KEY", "Не задан ключ шифрования файла конфигурации",
       "Для защиты информации в приборе следует задать ключ шифрования", false},
      {"attempts 0", [](T_Command_DEVICE& d) { d.Set_ca(0); }, PageId::Mode, 1, "E_Mode_SIM_CountConect", kCountMsg,
       kCountRec, true},
      {"attempts 21", [](T_Command_DEVICE& d) { d.Set_ca(21); }, PageId::Mode, 1, "E_Mode_SIM_CountConect", kCountMsg,
       kCountRec, true},
      {"delay 0 in reserved mode",
       [](T_Command_DEVICE& d) {
         // Mode 2 is where the delay is examined: the same delay 0 under mode 1 is in the passing
         // table below. Both 0 and 121 fall just outside 1..120.
         d.Set_cm1(2);
         d.Set_cm2(0);
       },
       PageId::Mode, 2, "E_Mode_SIMDelay", kDelayMsg, kDelayRec, true},
      {"delay 121 in reserved mode",
       [](T_Command_DEVICE& d) {
         d.Set_cm1(2);
         d.Set_cm2(121);
       },
       PageId::Mode, 2, "E_Mode_SIMDelay", kDelayMsg, kDelayRec, true},
  };
  // A reference to the function-local static is returned, so every caller sees the same table
  // without copying it.
  return cases;
}

TEST(PageRules, EachBrokenItemFailsExactlyItsSubCheckWithItsTexts) {
  // Each case is handed its own fresh PassingDevice(), so a change made by one case never reaches
  // the next.
  for (const FailureCase& c : Cases()) test::ExpectOnlyThisFailure(c, PassingDevice());
}

// A named change that must leave every page without a single failure.
struct PassCase {
  const char* name;
  std::function<void(T_Command_DEVICE&)> change;
};

TEST(PageRules, BoundaryValuesAndSwitchedOffItemsPass) {
  // These are the range ends (periods 48, thresholds 1 and 255, attempts 1 and 20, delay 120, a
  // 5-character password) and the switched-off forms (period 0, empty password, any delay under
  // mode 1), and each must pass.
  const std::vector<PassCase> cases = {
      {"period 0 without code",
       [](T_Command_DEVICE& d) {
         // Period 0 on both SIMs switches balance control off, so no code is needed and sub-checks
         // 3 and 4 stay quiet.
         d.Set_cb1(1, 0);
         d.Set_cb1(2, 0);
       }},
      {"period 48 with code",
       [](T_Command_DEVICE& d) {
         d.Set_cb1(1, 48);
         d.Set_cb2(1, "*100#");
       }},
      {"thresholds 1 and 255",
       [](T_Command_DEVICE& d) {
         d.Set_ct(1, 1);
         d.Set_ct(2, 255);
       }},
      {"password of 5", [](T_Command_DEVICE& d) { d.Set_pw("12345"); }},
      {"empty password", [](T_Command_DEVICE& d) { d.Set_pw(""); }},
      {"attempts 1 and delay 120",
       [](T_Command_DEVICE& d) {
         d.Set_ca(1);
         d.Set_cm1(2);
         d.Set_cm2(120);
       }},
      {"attempts 20", [](T_Command_DEVICE& d) { d.Set_ca(20); }},
      {"delay 0 in symmetric mode",
       [](T_Command_DEVICE& d) {
         d.Set_cm1(1);
         d.Set_cm2(0);
       }},
  };
  for (const PassCase& c : cases) {
    // SCOPED_TRACE adds the case name to any expectation that fails inside this loop iteration.
    SCOPED_TRACE(c.name);
    T_Command_DEVICE d = PassingDevice();
    c.change(d);
    EXPECT_TRUE(FailingSubChecksOfAllPages(d).empty());
  }
}

TEST(PageRules, AllFailuresComeInCheckAllOrderModeFirstCommonLast) {
  // Starts from ResetToDefaults rather than PassingDevice. The five expected failures map as
  // follows: attempts 0 gives Mode 1, delay 500 under mode 2 gives Mode 2, SIM 2 period 7 with no
  // code gives Common 4, the 2-character password gives Common 7, and the empty file key gives
  // Common 8.
  T_Command_DEVICE d;
  d.ResetToDefaults();  // no file key
  d.Set_ca(0);
  d.Set_cm1(2);
  d.Set_cm2(500);
  d.Set_pw("12");
  d.Set_cb1(2, 7);
  std::vector<std::pair<PageId, int>> got;
  // Only page and number are kept, so the comparison checks the order of the failures and not
  // their texts.
  for (const Failure& f : FailingSubChecksOfAllPages(d)) got.emplace_back(f.Check.Page, f.Check.Number);
  const std::vector<std::pair<PageId, int>> want = {
      {PageId::Mode, 1}, {PageId::Mode, 2}, {PageId::Common, 4}, {PageId::Common, 7}, {PageId::Common, 8}};
  EXPECT_EQ(got, want);
}

// The protocol over the Common page: a recorded operator answers each failure.
struct Recorded {
  // The sub-check number of each failure put to the operator, in the order it was asked.
  std::vector<int> asked;
  // The sub-checks redrawn after a stored default; a Fix or Stop answer adds nothing here.
  std::vector<int> redrawn;
  // The controls focus was sent to.
  std::vector<std::string> wentTo;
};

// The queue sits behind a shared_ptr, so every copy of the hooks draws from one list and each
// answer is used once. Once the answers run out, every further question gets Stop. The Recorded
// object is captured by reference and must outlive the hooks.
CheckHooks Answering(std::vector<Answer> answers, Recorded& r) {
  auto queue = std::make_shared<std::vector<Answer>>(std::move(answers));
  return CheckHooks{[queue, &r](const Failure& f) {
                      r.asked.push_back(f.Check.Number);
                      if (queue->empty()) return Answer::Stop;
                      Answer a = queue->front();
                      // The answer is removed from the front, so answers are given in the order
                      // they were listed.
                      queue->erase(queue->begin());
                      return a;
                    },
                    [&r](const SubCheck& c) { r.redrawn.push_back(c.Number); },
                    [&r](const SubCheck& c) { r.wentTo.push_back(c.Control); }};
}

TEST(ValidationProtocol, DefaultStoresTableDefaultAndGoesOnToTheNextSubCheck) {
  T_Command_DEVICE d = PassingDevice();
  // Period 49 on SIM 1 fails sub-check 1, and threshold 0 on SIM 2 fails sub-check 6.
  d.Set_cb1(1, 49);
  d.Set_cb2(1, "*100#");
  d.Set_ct(2, 0);
  Recorded r;
  // Both failures receive SetDefault: each one stores its default, is redrawn, and checking goes
  // on to the next sub-check. Because nothing was left failing, the run returns true.
  EXPECT_TRUE(RunPageCheck(CommonRules(), d, Answering({Answer::SetDefault, Answer::SetDefault}, r)));
  EXPECT_EQ(r.asked, (std::vector<int>{1, 6}));
  EXPECT_EQ(r.redrawn, (std::vector<int>{1, 6}));
  EXPECT_TRUE(r.wentTo.empty());
  // The stored defaults are 0 for the period and 10 for the threshold.
  EXPECT_EQ(d.Get_cb1(1), 0);
  EXPECT_EQ(d.Get_ct(2), 10);
  EXPECT_EQ(d.Get_cb2(1), "*100#");  // only the faulty value changes
}

TEST(ValidationProtocol, FixGoesToTheControlAndStops) {
  T_Command_DEVICE d = PassingDevice();
  d.Set_cb1(1, 5);
  d.Set_pw("12");
  const T_Command_DEVICE before = d;
  Recorded r;
  // The Fix answer to sub-check 3 sends focus to its control and ends the run with false. The
  // password failure, sub-check 7, is therefore never asked, and the device is left exactly as it
  // was.
  EXPECT_FALSE(RunPageCheck(CommonRules(), d, Answering({Answer::Fix}, r)));
  EXPECT_EQ(r.asked, (std::vector<int>{3}));
  EXPECT_EQ(r.wentTo, (std::vector<std::string>{"E_Common_BalancePhone1"}));
  EXPECT_TRUE(d == before);
}

TEST(ValidationProtocol, ClosingStopsWithoutGoingAnywhere) {
  T_Command_DEVICE d = PassingDevice();
  d.Set_ca(0);
  const T_Command_DEVICE before = d;
  Recorded r;
  // A Stop answer returns false without sending focus anywhere and without changing the device.
  EXPECT_FALSE(RunPageCheck(ModeRules(), d, Answering({Answer::Stop}, r)));
  EXPECT_TRUE(r.wentTo.empty());
  EXPECT_TRUE(d == before);
}

TEST(ValidationProtocol, DefaultAnswerToAFixOnlySubCheckChangesNothing) {
  T_Command_DEVICE d = PassingDevice();
  d.Set_ks(1, "");
  const T_Command_DEVICE before = d;
  Recorded r;
  // Sub-check 8 offers no default (false in its table row), so a SetDefault answer stores nothing
  // and redraws nothing, and the run still reports failure.
  EXPECT_FALSE(RunPageCheck(CommonRules(), d, Answering({Answer::SetDefault}, r)));
  EXPECT_TRUE(r.redrawn.empty());
  EXPECT_TRUE(d == before);
}

TEST(ValidationProtocol, ModeDefaultsAreThreeAttemptsAndFifteenMinutes) {
  T_Command_DEVICE d = PassingDevice();
  d.Set_ca(0);
  d.Set_cm1(2);
  d.Set_cm2(0);
  Recorded r;
  // Attempts 0 fails Mode 1 and delay 0 under mode 2 fails Mode 2. Their defaults, 3 and 15, bring
  // both back into range, so the run passes.
  EXPECT_TRUE(RunPageCheck(ModeRules(), d, Answering({Answer::SetDefault, Answer::SetDefault}, r)));
  EXPECT_EQ(d.Get_ca(), 3);
  EXPECT_EQ(d.Get_cm2(), 15);
}

// A list of kept rows followed by a series made as it is walked: every row
// comes in order with its own values, a failure keeps its row after the walk
// moves on, two walks at once do not disturb each other, and the protocol's
// stored defaults apply to the row that offered them.
TEST(ValidationProtocol, SeriesRowsComeInOrderAfterTheKeptRows) {
  // A named callable struct rather than a lambda, so that target<OddElement>() can reach inside a
  // row's std::function and set which element that row reads. An element passes while its first
  // number under CMD_dn is even.
  struct OddElement {  // passes unless the element's first number is odd
    int Element = 0;
    bool operator()(const T_Command_DEVICE& d) const { return d.Number(CMD_dn, Element, 1) % 2 == 0; }
  };
  // The kept row sets no Row or Column, and the walk below shows both as -1.
  SubChecks list = {{.Number = 1, .Control = "kept", .Passes = [](const T_Command_DEVICE&) { return true; }}};
  SubCheck pattern{.Control = "series", .Column = 2, .Passes = OddElement{}};
  pattern.Message = [](const T_Command_DEVICE&) { return std::string("odd"); };
  // The second pattern differs only in its column, 5 instead of 2. The series alternates between
  // the two patterns.
  SubCheck other = pattern;
  other.Column = 5;
  // Four series rows follow the kept row. Index 0 takes the first pattern, index 1 the second,
  // index 2 the first again and index 3 the second, giving columns 2, 5, 2, 5. The callback gives
  // row index i the number 10+i, row i+1, element i+1, and a default that zeroes that element.
  list.SetSeries(4, {pattern, other}, [](int index, SubCheck& c) {
    c.Number = 10 + index;
    c.Row = index + 1;
    // target returns the OddElement held by this row's own std::function, since both patterns hold
    // one. Setting it changes only this row: the failures below read elements 2 and 4 separately.
    c.Passes.target<OddElement>()->Element = index + 1;
    c.SetDefault = [index](T_Command_DEVICE& d) { d.SetNumber(CMD_dn, index + 1, 1, 0); };
  });
  // One kept row plus four series rows.
  ASSERT_EQ(list.size(), 5u);

  std::vector<std::string> walked;
  for (const SubCheck& c : list) {
    std::string inner;
    // An inner walk runs over the same list while the outer walk is in progress. Each inner result
    // must equal the full list, so two walks at once do not disturb each other.
    for (const SubCheck& n : list) inner += std::to_string(n.Number) + ",";
    walked.push_back(c.Control + " " + std::to_string(c.Number) + " " + std::to_string(c.Row) + " " +
                     std::to_string(c.Column) + " " + inner);
  }
  const std::string all = "1,10,11,12,13,";
  EXPECT_EQ(walked, (std::vector<std::string>{"kept 1 -1 -1 " + all, "series 10 1 2 " + all, "series 11 2 5 " + all,
                                              "series 12 3 2 " + all, "series 13 4 5 " + all}));

  T_Command_DEVICE d = PassingDevice();
  // Elements 2 and 4 get 3, which is odd, and elements 1 and 3 get 2. So the rows for index 1
  // (number 11, column 5) and index 3 (number 13) fail.
  for (int e = 1; e <= 4; ++e) d.SetNumber(CMD_dn, e, 1, e == 2 || e == 4 ? 3 : 2);
  const std::vector<Failure> failures = FailingSubChecks(list, d);
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0].Check.Number, 11);
  EXPECT_EQ(failures[0].Check.Row, 2);
  EXPECT_EQ(failures[0].Check.Column, 5);
  EXPECT_EQ(failures[0].Message, "odd");
  EXPECT_EQ(failures[1].Check.Number, 13);
  // The Failure keeps its own copy of the sub-check, which still reads element 2 after the walk
  // has moved on.
  EXPECT_FALSE(failures[0].Check.Passes(d));  // the copy still checks element 2

  Recorded r;
  // Each SetDefault zeroes the element of the row that offered it, elements 2 and 4. Element 1
  // keeps its 2.
  EXPECT_TRUE(RunPageCheck(list, d, Answering({Answer::SetDefault, Answer::SetDefault}, r)));
  EXPECT_EQ(r.asked, (std::vector<int>{11, 13}));
  EXPECT_EQ(d.Number(CMD_dn, 2, 1), 0);
  EXPECT_EQ(d.Number(CMD_dn, 4, 1), 0);
  EXPECT_EQ(d.Number(CMD_dn, 1, 1), 2);
}

}  // namespace
}  // namespace orv::rules
