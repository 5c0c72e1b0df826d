#pragma once
// The rules of every page, and the whole check in the order of Check_All.

#include <array>
#include <vector>

#include "editor/rules/SubCheck.h"

namespace orv::rules {

// The page's own sub-checks (empty for a page that has none yet).
const SubChecks& RulesOfPage(PageId page);

// The whole check of a page, in order: the sub-checks of its fields
// (FieldRules.h), then its own. The window's validation protocol runs each
// list in turn and stops at the first that fails.
std::array<const SubChecks*, 2> ChecksOfPage(PageId page);

// Every failing sub-check of every page in the order of Check_All, without
// stopping and without changing the configuration (orvcfg-cli check).
std::vector<Failure> FailingSubChecksOfAllPages(const T_Command_DEVICE& device);

}  // namespace orv::rules
