/*
 * Keeps a loop or relay row consistent with its type or mode when one of its values is edited.
 * Each setter stores the value, then forces the dependent values (delay, run time, partition) to
 * what the type or mode allows. RepairLoopRows reapplies each loop's own type to bring a whole
 * page into line.
 */
#include "editor/rules/RowRules.h"

#include "model/OptionCatalogues.h"

namespace orv::rules {

void ApplyLoopType(T_Command_DEVICE& d, int loop, std::int32_t type) {
  d.Set_lm1(loop, type);
  // For example, a loop set to a delay type with delay 0 gets Limit_lm2(1), while one with delay
  // 30 keeps 30.
  if (!IsDelayLoopType(type))
    d.Set_lm2(loop, 0);
  else if (d.Get_lm2(loop) == 0)
    d.Set_lm2(loop, T_Command_DEVICE::Limit_lm2(1));
  if (IsLoopTypeWithoutPartition(type))
    d.AssignLoopToPartition(loop, 0);
  else if (d.LoopPartition(loop) == 0)
    d.AssignLoopToPartition(loop, 1);
}

void ApplyLoopDelay(T_Command_DEVICE& d, int loop, std::int32_t seconds) {
  d.Set_lm2(loop, IsDelayLoopType(d.Get_lm1(loop)) ? seconds : 0);
}

void ApplyLoopPartition(T_Command_DEVICE& d, int loop, int partition) {
  d.AssignLoopToPartition(loop, IsLoopTypeWithoutPartition(d.Get_lm1(loop)) ? 0 : partition);
}

void RepairLoopRows(T_Command_DEVICE& d) {
  for (int loop = 1; loop <= kLoops; ++loop) ApplyLoopType(d, loop, d.Get_lm1(loop));
}

void ApplyRelayMode(T_Command_DEVICE& d, int relay, std::int32_t mode) {
  d.Set_rm1(relay, mode);
  if (!IsTimedRelayMode(mode))
    d.Set_rm2(relay, 0);
  else if (d.Get_rm2(relay) == 0)
    d.Set_rm2(relay, T_Command_DEVICE::Limit_rm2(1));
  PartitionSet set = 0;
  // The SMS mode ends with an empty set, which clears any partitions the relay had.
  if (!IsSmsRelayMode(mode)) {
    set = d.RelayPartitions(relay);
    // Partition p is bit p (1u << p), so an empty set becomes partition 1.
    if (set == 0) set = PartitionSet(1u << 1);
    // A lock mode keeps only its lowest partition: a set with bits 1 and 3 becomes bit 1 alone.
    if (IsLockRelayMode(mode))
      for (int p = 1; p <= kPartitions; ++p)
        if (set & (1u << p)) {
          set = PartitionSet(1u << p);
          break;
        }
  }
  d.SetRelayPartitions(relay, set);
}

void ApplyRelayTime(T_Command_DEVICE& d, int relay, std::int32_t seconds) {
  d.Set_rm2(relay, IsTimedRelayMode(d.Get_rm1(relay)) ? seconds : 0);
}

}  // namespace orv::rules
