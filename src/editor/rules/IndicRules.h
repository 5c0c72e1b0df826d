#pragma once
// Check_Indic: the duty-message period, the remote indicator time and the SNMP service.

#include "editor/rules/SubCheck.h"

namespace orv::rules {

const SubChecks& IndicRules();

}  // namespace orv::rules
