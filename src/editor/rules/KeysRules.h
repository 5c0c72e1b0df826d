#pragma once
// The rules of the "Ключи" page: every real code controls at least one
// partition and no two keys share a code. A real code is one that is not
// empty, not twelve "0" (no code) and not twelve "*" (a masked code).

#include <string>
#include <string_view>

#include "editor/rules/SubCheck.h"

namespace orv::rules {

bool IsRealKeyCode(std::string_view code);
// The lowest key (1..250) other than `key` whose stored code equals the code,
// or 0. With key 0 the code is given and every key is compared; with a key
// number that key's stored code is used and the key itself is skipped.
int Check_Code_Double(const T_Command_DEVICE& device, int key, const std::string& code = {});
// The key has a real code and no partition.
bool Check_Code_NoPart(const T_Command_DEVICE& device, int key);

// Per key 1..250 in order: first the partition rule (column 4), then the
// duplicate rule (column 3) of grid SG_Keys, row = key number.
const SubChecks& KeysRules();

}  // namespace orv::rules
