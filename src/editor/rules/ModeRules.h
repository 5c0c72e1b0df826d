#pragma once
// Check_Mode: the SIM switching attempts and the delay before returning to the main SIM card.

#include "editor/rules/SubCheck.h"

namespace orv::rules {

const SubChecks& ModeRules();

}  // namespace orv::rules
