#pragma once
// Check_Shleifs: for each loop in turn its alarm delay, a second control loop
// on its partition, and a key controlling the partition of a control loop;
// then the exit delay. The loop-type groups are named in
// model/OptionCatalogues.h, the repair of a loop row in RowRules.h.

#include "editor/rules/SubCheck.h"

namespace orv::rules {

const SubChecks& ShleifRules();

}  // namespace orv::rules
