#pragma once
// Check_Shleifs: for each loop in turn its alarm delay, a second control loop
// on its partition, and a key controlling the partition of a control loop;
// then the exit delay. Also the loop-type groups the Zones page works with.

#include <cstdint>

#include "editor/rules/SubCheck.h"

namespace orv::rules {

// Types with an alarm delay: 1 and 16.
bool IsDelayLoopType(std::int32_t type);
// Types without a partition: 7 ("не используется") and 14 ("ПАТРУЛЬ").
bool IsLoopTypeWithoutPartition(std::int32_t type);
inline constexpr std::int32_t kControlLoopType = 15;

const SubChecks& ShleifRules();

}  // namespace orv::rules
