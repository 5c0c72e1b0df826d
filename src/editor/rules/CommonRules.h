#pragma once
// Check_Common: balance control of both SIM cards, the remote-control
// password and the file key.

#include "editor/rules/SubCheck.h"

namespace orv::rules {

const SubChecks& CommonRules();

}  // namespace orv::rules
