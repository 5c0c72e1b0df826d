// defaults and normalize: the factory configuration, and a file read and
// written back in the writer's own form.

#include <iostream>

#include "CliCommand.h"
#include "CliInput.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"

namespace orv::cli {
namespace {

int Defaults(const std::vector<std::string>& args) {
  if (!args.empty()) return UsageError("defaults takes no arguments");
  T_Command_DEVICE device;
  device.ResetToDefaults();
  return WriteBytes(ConfigurationBytes(device)) ? kExitOk : kExitOutputFailed;
}

int Normalize(const std::vector<std::string>& args) {
  InputArgs input;
  if (!ParseInputArgs(args, input)) return UsageError("normalize needs FILE [--key KEY]");
  T_Command_DEVICE device;
  if (int rc = LoadInputConfiguration(input, device); rc != kExitOk) return rc;
  return WriteBytes(ConfigurationBytes(device)) ? kExitOk : kExitOutputFailed;
}

const RegisterCommand defaults{{"defaults", "", Defaults}};
const RegisterCommand normalize{{"normalize", "FILE [--key KEY]", Normalize}};

}  // namespace
}  // namespace orv::cli
