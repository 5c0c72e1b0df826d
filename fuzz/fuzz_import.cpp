// Arbitrary bytes as the JSON document of import: no crash, no sanitizer
// report, a reason for every refusal, and a document that is taken exports
// to one that imports to the same configuration bytes.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "format/ConfigJson.h"
#include "format/ConfigWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  orv::T_Command_DEVICE device;
  std::string error;
  if (!orv::ReadConfigurationJson(json, device, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  orv::T_Command_DEVICE back;
  if (!orv::ReadConfigurationJson(orv::ConfigurationJson(device), back, error)) std::abort();
  if (orv::ConfigurationBytes(back) != orv::ConfigurationBytes(device)) std::abort();
  return 0;
}
