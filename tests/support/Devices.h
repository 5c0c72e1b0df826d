#pragma once
// The configurations tests start from.

#include "model/T_Command_DEVICE.h"

namespace orv::test {

// The factory configuration.
inline T_Command_DEVICE FactoryDevice() {
  T_Command_DEVICE d;
  d.ResetToDefaults();
  return d;
}

// Factory values plus a file key: a configuration that passes every sub-check.
inline T_Command_DEVICE PassingDevice() {
  T_Command_DEVICE d = FactoryDevice();
  d.Set_ks(1, "key");
  return d;
}

}  // namespace orv::test
