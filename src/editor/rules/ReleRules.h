#pragma once
// Check_Rele: the run time of a relay whose mode has one. The relay-mode
// groups are named in model/OptionCatalogues.h, the repair of a relay row in
// RowRules.h.

#include "editor/rules/SubCheck.h"

namespace orv::rules {

const SubChecks& ReleRules();

}  // namespace orv::rules
