#pragma once
// Check_PK4: the periods of the duty messages and the answer timing of the IP
// link, then the stored forms of the identifier and the four key parts.

#include "editor/rules/SubCheck.h"

namespace orv::rules {

const SubChecks& PK4Rules();

}  // namespace orv::rules
