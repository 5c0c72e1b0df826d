#pragma once
// Check_LAN: the Ethernet addresses or the Wi-Fi network name by mode, then
// the LAN servers and the DNS server whatever the mode.

#include "editor/rules/SubCheck.h"

namespace orv::rules {

const SubChecks& LANRules();

}  // namespace orv::rules
