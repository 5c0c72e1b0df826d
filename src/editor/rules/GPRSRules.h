#pragma once
// Check_GPRS: the six GPRS servers' addresses and ports, examined only while GPRS is on.

#include "editor/rules/SubCheck.h"

namespace orv::rules {

const SubChecks& GPRSRules();

// The three server rows of SIM 1 equal those of SIM 2 (address and port, row by row).
bool GPRSServersEqual(const T_Command_DEVICE& device);

}  // namespace orv::rules
