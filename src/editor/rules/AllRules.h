#pragma once
// The rules of every page, and the whole check in the order of Check_All.

#include <vector>

#include "editor/rules/SubCheck.h"

namespace orv::rules {

// The sub-checks of one page (empty for a page that has none yet).
const SubChecks& RulesOfPage(PageId page);

// Every failing sub-check of every page in the order of Check_All, without
// stopping and without changing the configuration (orvcfg-cli check).
std::vector<Failure> FailingSubChecksOfAllPages(const T_Command_DEVICE& device);

}  // namespace orv::rules
