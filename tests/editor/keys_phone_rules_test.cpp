// The rules of the keys page and of the three phone pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/rules/AllRules.h"
#include "editor/rules/KeysRules.h"
#include "editor/rules/PhoneRules.h"
#include "model/Cp1251.h"
#include "support/Devices.h"

namespace orv::rules {
namespace {

// Tests the rules of the Keys page and of the SMS, SMS-K and GSM phone pages on devices built by
// test::FactoryDevice and changed through setters. Key codes are checked directly with
// Check_Code_Double and Check_Code_NoPart, and through FailingSubChecks over one page or over all
// pages, whose failures carry the sub-check number, row, column and grid control. A random test
// and a 250-key test check that a whole check run reports the same duplicates as the pairwise
// function. The three constants are a code with four nonzero digits, twelve asterisks and twelve
// zeros; the last two, like the empty code, count as no code in both key checks.
const std::string kFourDigits = "123400000000";
const std::string kMasked(12, '*');
const std::string kZeros(12, '0');

// Check_Code_Double returns the lowest other key that holds the same code, or 0 if there is none;
// with key 0 it compares the given code against every key. For example, with codes on keys 200, 9
// and 4, asking about key 200 gives 4.
TEST(KeyCodes, DuplicatesAreFoundLowestKeyFirstAndOnlyForRealCodes) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> codes;
    int key;
    std::string code;  // used with key 0
    int expected;
  };
  const std::vector<Case> cases = {
      {"stored code of key 3 found on key 7", {{3, kFourDigits}, {7, kFourDigits}}, 3, "", 7},
      {"stored code of key 7 found on key 3", {{3, kFourDigits}, {7, kFourDigits}}, 7, "", 3},
      {"given code compared with every key", {{3, kFourDigits}, {7, kFourDigits}}, 0, kFourDigits, 3},
      {"a key alone with its code", {{3, kFourDigits}}, 3, "", 0},
      {"lowest of three", {{200, "ABCDEF012345"}, {9, "ABCDEF012345"}, {4, "ABCDEF012345"}}, 200, "", 4},
      {"masked codes never match", {{2, kMasked}, {5, kMasked}}, 2, "", 0},
      {"a masked code is never looked for", {{2, kMasked}}, 0, kMasked, 0},
      {"twelve zeros never match", {{2, kZeros}, {5, kZeros}}, 5, "", 0},
      {"twelve zeros are never looked for", {{2, kZeros}}, 0, kZeros, 0},
      {"empty codes never match", {}, 1, "", 0},
      {"an empty code is never looked for", {}, 0, "", 0},
      {"codes differing in one digit", {{1, "123400000000"}, {2, "123500000000"}}, 1, "", 0},
  };
  for (const Case& c : cases) {
    T_Command_DEVICE d = test::FactoryDevice();
    for (const auto& [key, code] : c.codes) d.SetKeyCode(key, code);
    EXPECT_EQ(Check_Code_Double(d, c.key, c.code), c.expected) << c.name;
  }
}

TEST(KeyCodes, OnlyARealCodeNeedsAPartition) {
  struct Case {
    std::string code;
    PartitionSet parts;
    bool noPart;
  };
  // A real code with an empty partition set is the only case reported; any set bit, here bit 3,
  // clears it, and masked, zero and empty codes never need a partition.
  const std::vector<Case> cases = {
      {kFourDigits, 0, true}, {kFourDigits, 1u << 3, false}, {kMasked, 0, false}, {kZeros, 0, false},
      {"", 0, false},         {"BC9A78563412", 0, true},
  };
  for (const Case& c : cases) {
    T_Command_DEVICE d = test::FactoryDevice();
    d.SetKeyCode(12, c.code);
    d.SetKeyPartitions(12, c.parts);
    EXPECT_EQ(Check_Code_NoPart(d, 12), c.noPart) << c.code << " parts " << int(c.parts);
  }
}

TEST(KeysRules, FactoryKeysPassAndTheFirstFailingKeyIsReportedWithItsCell) {
  T_Command_DEVICE d = test::FactoryDevice();
  // The factory configuration must pass every Keys sub-check before any code is changed.
  EXPECT_TRUE(FailingSubChecks(RulesOfPage(PageId::Keys), d).empty());

  d.SetKeyCode(5, "555500000000");
  d.SetKeyPartitions(5, 0);         // key 5: a code without a partition
  d.SetKeyCode(3, "777700000000");  // keys 3 and 9 share a code
  d.SetKeyCode(9, "777700000000");
  // Failures come in sub-check order: key 3's duplicate is number 6, key 5's missing partition is
  // 9 and key 9's duplicate is 18.
  const std::vector<Failure> failures = FailingSubChecks(RulesOfPage(PageId::Keys), d);
  ASSERT_EQ(failures.size(), 3u);  // key 3 (duplicate), key 5 (no partition), key 9 (duplicate)
  EXPECT_EQ(failures[0].Check.Number, 6);  // per key: 2 * key - 1 partitions, 2 * key duplicates
  EXPECT_EQ(failures[0].Check.Row, 3);
  EXPECT_EQ(failures[0].Check.Column, 3);
  EXPECT_EQ(failures[0].Check.Control, "SG_Keys");
  EXPECT_EQ(failures[0].Message, W("Для двух или более пользователей заданы одинаковые коды управления"));
  EXPECT_EQ(failures[0].Recommendation, W("Следует удалить дублирующиеся коды управления"));
  // This rule offers no default, which is why the SetDefault answer below changes nothing.
  EXPECT_FALSE(failures[0].Check.OffersDefault());
  EXPECT_EQ(failures[1].Check.Number, 9);
  EXPECT_EQ(failures[1].Check.Row, 5);
  EXPECT_EQ(failures[1].Check.Column, 4);
  EXPECT_EQ(failures[2].Check.Number, 18);
  // Two sub-checks per key make the page's list exactly 2 * kKeys long.
  EXPECT_EQ(RulesOfPage(PageId::Keys).size(), 2u * kKeys);
  EXPECT_EQ(failures[1].Message, W(" К коду управления не привязано не одного раздела"));
  EXPECT_EQ(failures[1].Recommendation, W("Следует удалить код управления или указать управляемые разделы"));

  // The protocol stops at key 3 and leaves the configuration as it was.
  const T_Command_DEVICE before = d;
  // asked counts the calls to Ask; one call shows that the run ends at the first failure although
  // three fail.
  int asked = 0;
  CheckHooks hooks;
  hooks.Ask = [&](const Failure&) {
    ++asked;
    return Answer::SetDefault;  // not offered: the check still fails
  };
  EXPECT_FALSE(RunPageCheck(RulesOfPage(PageId::Keys), d, hooks));
  EXPECT_EQ(asked, 1);
  // Comparing the whole device shows that the SetDefault answer wrote nothing.
  EXPECT_TRUE(d == before);
}

// The rows of the Keys page whose duplicate rule (column 3) fails.
std::vector<int> FailingDuplicateRows(const std::vector<Failure>& failures) {
  std::vector<int> rows;
  for (const Failure& f : failures)
    if (f.Check.Page == PageId::Keys && f.Check.Column == 3) rows.push_back(f.Check.Row);
  return rows;
}

// A whole check run finds the same duplicate keys as comparing each key with
// every other: over random codes drawn from a small pool (so that codes repeat,
// and zeros, masked and empty codes mix in), and after the codes change
// between runs on the same configuration.
TEST(KeysRules, ACheckRunFindsEveryDuplicateKeyAsComparingEachPair) {
  const std::vector<std::string> pool = {kFourDigits, "BC9A78563412", "000000000001", kMasked, kZeros,
                                         "",          "ABCDEF012345"};
  unsigned seed = 12345;
  // A linear congruential generator with a fixed seed draws the same codes in every run; the shift
  // drops the low bits.
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  T_Command_DEVICE d = test::FactoryDevice();
  for (int round = 0; round < 40; ++round) {
    // Few keys with codes in some rounds, every key in others.
    const int used = round % 2 == 0 ? 1 + static_cast<int>(next() % 6) : kKeys;
    for (int key = 1; key <= kKeys; ++key) {
      // Keys past used get an empty code, which clears what the previous round left on the same
      // device.
      d.SetKeyCode(key, key <= used ? pool[next() % pool.size()] : std::string());
      // About one used key in three gets a code of its own, 100000 + key followed by six zeros,
      // for example "100007000000" for key 7.
      if (key <= used && next() % 3 == 0) d.SetKeyCode(key, std::to_string(100000 + key) + "000000");
    }
    std::vector<int> expected;
    // The expected rows come from the pairwise function, key by key in ascending order, the order
    // in which rows are compared.
    for (int key = 1; key <= kKeys; ++key)
      if (Check_Code_Double(d, key) != 0) expected.push_back(key);
    EXPECT_EQ(FailingDuplicateRows(FailingSubChecks(RulesOfPage(PageId::Keys), d)), expected) << "round " << round;
    // Running every page must give the same Keys duplicates as running the Keys page alone.
    EXPECT_EQ(FailingDuplicateRows(FailingSubChecksOfAllPages(d)), expected) << "round " << round;
  }
}

// 250 keys with codes of their own but two: both of those keys are named.
TEST(KeysRules, TwoEqualCodesAmong250KeysFailOnBothKeys) {
  struct Case {
    int first, second;
  };
  // The pairs cover both ends and the middle of the range 1..250.
  for (const Case c : {Case{1, 2}, Case{1, 250}, Case{17, 250}, Case{249, 250}}) {
    T_Command_DEVICE d = test::FactoryDevice();
    for (int key = 1; key <= kKeys; ++key) {
      // 100000000000 + key gives each key a twelve-digit code of its own, for example
      // "100000000017" for key 17; each key also gets a partition, so only duplicates can fail.
      d.SetKeyCode(key, std::to_string(100000000000 + key));
      d.SetKeyPartitions(key, 1u);
    }
    d.SetKeyCode(c.second, d.KeyCode(c.first));
    EXPECT_EQ(FailingDuplicateRows(FailingSubChecksOfAllPages(d)), (std::vector<int>{c.first, c.second}))
        << c.first << " and " << c.second;
    // Fixing one code clears both in the next run.
    d.SetKeyCode(c.second, "999999999999");
    EXPECT_TRUE(FailingDuplicateRows(FailingSubChecksOfAllPages(d)).empty());
  }
}

TEST(PhoneRules, APhoneInUseNeedsANumber) {
  struct Case {
    const char* name;
    PageId page;
    std::function<void(T_Command_DEVICE&)> change;
    int failingRow;  // 0: passes
    const char* grid;
  };
  KeySet key7;
  key7.set(7);
  // In each case one phone is in use (a nonzero first value, or a key for SMS-K) or unused, with
  // an empty number; only a phone in use fails, on its row in column 1.
  const std::vector<Case> cases = {
      {"SMS phone 4 alarms without number", PageId::SMS,
       [](T_Command_DEVICE& d) {
         d.Set_sn1(4, 1);
         d.Set_sn2(4, "");
       },
       4, "SG_SMS"},
      {"SMS phone 4 unused without number", PageId::SMS,
       [](T_Command_DEVICE& d) {
         d.Set_sn1(4, 0);
         d.Set_sn2(4, "");
       },
       0, "SG_SMS"},
      {"SMS phone 9 low balance with number", PageId::SMS,
       [](T_Command_DEVICE& d) {
         d.Set_sn1(9, 8);
         d.Set_sn2(9, "+7999");
       },
       0, "SG_SMS"},
      {"SMS-K phone 2 with a key and no number", PageId::SMSK,
       [&](T_Command_DEVICE& d) {
         d.SetSmsKeySet(2, key7);
         d.Set_su2(2, "");
       },
       2, "SG_SMSK"},
      {"SMS-K phone 2 without keys or number", PageId::SMSK,
       [](T_Command_DEVICE& d) {
         d.SetSmsKeySet(2, {});
         d.Set_su2(2, "");
       },
       0, "SG_SMSK"},
      {"GSM phone 6 dialled without number", PageId::GSM,
       [](T_Command_DEVICE& d) {
         d.Set_dn1(6, 1);
         d.Set_dn2(6, "");
       },
       6, "SG_GSM"},
      {"GSM phone 6 unused without number", PageId::GSM,
       [](T_Command_DEVICE& d) {
         d.Set_dn1(6, 0);
         d.Set_dn2(6, "");
       },
       0, "SG_GSM"},
  };
  for (const Case& c : cases) {
    T_Command_DEVICE d = test::FactoryDevice();
    c.change(d);
    const std::vector<Failure> failures = FailingSubChecks(RulesOfPage(c.page), d);
    if (c.failingRow == 0) {
      EXPECT_TRUE(failures.empty()) << c.name;
      continue;
    }
    // Exactly one failure also shows that the factory settings of the other phones pass.
    ASSERT_EQ(failures.size(), 1u) << c.name;
    EXPECT_EQ(failures[0].Check.Row, c.failingRow) << c.name;
    EXPECT_EQ(failures[0].Check.Column, 1) << c.name;
    EXPECT_EQ(failures[0].Check.Control, c.grid) << c.name;
    EXPECT_EQ(failures[0].Message, W("Не заданы номера для задействованных телефонов.")) << c.name;
    EXPECT_EQ(failures[0].Recommendation, W("Необходимо задать номера для используемых телефонов")) << c.name;
  }
}

TEST(PhoneRules, VoiceOnlyPhonesNeedTheFullSetOfMessageKinds) {
  struct Case {
    std::vector<int> modes;  // phones 1.. in these dialling modes, the rest unused
    bool passes;
  };
  const std::vector<Case> cases = {
      {{}, true},           {{1, 2, 3}, true},  // no voice-only phone: the rule does not apply
      {{1}, true},          {{5, 4}, true},     // 4 covers everything that 5 lacks
      {{4, 5}, true},       {{5, 6}, false},    // no duty messages, no alarms
      {{5, 6, 7}, false},                       // no alarms
      {{5, 6, 7, 1}, true}, {{7, 3}, true},     // 3: arming, disarming, alarms; 7: duty
      {{6, 2}, false},                          // no arming
      {{5, 6, 2}, true},    {{7, 1}, false},    // neither arming nor disarming
  };
  for (const Case& c : cases) {
    T_Command_DEVICE d = test::FactoryDevice();
    for (int phone = 1; phone <= kPhones; ++phone) {
      // Phones past the listed modes get mode 0 and an empty number.
      const int mode = phone <= static_cast<int>(c.modes.size()) ? c.modes[phone - 1] : 0;
      d.Set_dn1(phone, mode);
      // Every phone in use gets a number such as "+79163" for phone 3, so the number rule stays
      // quiet and only the full-set rule can fail.
      d.Set_dn2(phone, mode ? "+7916" + std::to_string(phone) : "");
    }
    std::string name;
    for (int m : c.modes) name += std::to_string(m) + " ";
    EXPECT_EQ(GsmFullSet(d), c.passes) << name;
    const std::vector<Failure> failures = FailingSubChecks(RulesOfPage(PageId::GSM), d);
    // The page fails exactly when GsmFullSet is false, with one failure reported at row 1, column
    // 2.
    ASSERT_EQ(failures.size(), c.passes ? 0u : 1u) << name;
    if (!c.passes) {
      EXPECT_EQ(failures[0].Check.Row, 1);
      EXPECT_EQ(failures[0].Check.Column, 2);
      EXPECT_EQ(failures[0].Message,
                W("Не задан полный набор телефонов для передачи сообщений дозвоном без соединения (ГОЛОС)."));
    }
  }
}

}  // namespace
}  // namespace orv::rules
