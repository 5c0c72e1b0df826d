#pragma once
// A table row for the page rules: one item broken in a passing configuration
// and the one sub-check that must then fail, with its exact texts.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/rules/AllRules.h"
#include "model/Cp1251.h"
#include "support/Devices.h"

namespace orv::test {

struct RuleFailureCase {
  const char* name;
  std::function<void(T_Command_DEVICE&)> change;
  rules::PageId page;
  int number;
  const char* control;
  const char* message;         // UTF-8
  const char* recommendation;  // UTF-8
  bool offersDefault;
};

// Applies the case's change to `device` (which passes every check) and
// expects exactly the case's sub-check to fail over all pages.
inline void ExpectOnlyThisFailure(const RuleFailureCase& c, T_Command_DEVICE device) {
  SCOPED_TRACE(c.name);
  c.change(device);
  const std::vector<rules::Failure> failures = rules::FailingSubChecksOfAllPages(device);
  ASSERT_EQ(failures.size(), 1u);
  const rules::Failure& f = failures[0];
  EXPECT_EQ(f.Check.Page, c.page);
  EXPECT_EQ(f.Check.Number, c.number);
  EXPECT_EQ(f.Check.Control, c.control);
  EXPECT_EQ(Cp1251ToUtf8(f.Message), c.message);
  EXPECT_EQ(Cp1251ToUtf8(f.Recommendation), c.recommendation);
  EXPECT_EQ(f.Check.OffersDefault(), c.offersDefault);
}

}  // namespace orv::test
