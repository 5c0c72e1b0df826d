#pragma once
// The rules that change the configuration when a row of a grid page is edited:
// a loop row or a relay row takes a new type or mode, and the rest of the row
// is repaired to fit it. The grid pages store their edits through these
// functions and then draw the row from the configuration, so what the page
// shows and what is saved follow one rule. A new repair rule of a grid row
// goes here, with its core test.

#include <cstdint>

#include "model/T_Command_DEVICE.h"

namespace orv::rules {

// Loop `loop` takes `type`. A delay type keeps its alarm delay, or gets the
// default when it has none (0); any other type has none. A type without a
// partition leaves its partition; any other keeps its partition, or gets
// partition 1 when it has none.
void ApplyLoopType(T_Command_DEVICE& d, int loop, std::int32_t type);
// The loop's alarm delay; a type without a delay keeps 0.
void ApplyLoopDelay(T_Command_DEVICE& d, int loop, std::int32_t seconds);
// The loop's partition; a type without a partition stays on none.
void ApplyLoopPartition(T_Command_DEVICE& d, int loop, int partition);
// Every loop repaired to fit its own type (as storing the loops page does).
void RepairLoopRows(T_Command_DEVICE& d);

// Relay `relay` takes `mode`. A timed mode keeps its run time, or gets the
// default when it has none (0); any other mode has none. The SMS mode drives
// no partition; any other drives its partitions, or partition 1 when it has
// none, and the lock only the lowest of them.
void ApplyRelayMode(T_Command_DEVICE& d, int relay, std::int32_t mode);
// The relay's run time; a mode without a run time keeps 0.
void ApplyRelayTime(T_Command_DEVICE& d, int relay, std::int32_t seconds);

}  // namespace orv::rules
