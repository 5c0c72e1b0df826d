// Arbitrary bytes through the reader, then the writer, then the reader again:
// no crash, no sanitizer report, and the second reading of the writer's own
// output must be stable.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orv::T_Command_DEVICE device;
  orv::LoadConfigurationText(device, std::string(reinterpret_cast<const char*>(data), size));
  const std::string once = orv::ConfigurationBytes(device);
  orv::T_Command_DEVICE again;
  orv::LoadConfigurationText(again, once);
  const std::string twice = orv::ConfigurationBytes(again);
  orv::T_Command_DEVICE third;
  orv::LoadConfigurationText(third, twice);
  // Normalising is idempotent after the first pass.
  if (orv::ConfigurationBytes(third) != twice) std::abort();
  return 0;
}
