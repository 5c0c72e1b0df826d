#pragma once
// Check_Rele: the run time of a relay whose mode has one. Also the relay-mode
// groups the Relays page works with.

#include <cstdint>

#include "editor/rules/SubCheck.h"

namespace orv::rules {

// Modes 1..5 (guard modes) have a run time and a set of partitions.
bool IsTimedRelayMode(std::int32_t mode);
// Mode 10 (lock) has exactly one partition and no run time.
inline constexpr std::int32_t kLockRelayMode = 10;

const SubChecks& ReleRules();

}  // namespace orv::rules
