// export and import: a configuration as a JSON document and back to
// config.ini bytes; import of an export gives exactly normalize's bytes.
// schema: the JSON Schema of that document.

#include <iostream>

#include "CliCommand.h"
#include "CliInput.h"
#include "files/ReplaceFile.h"
#include "format/ConfigJson.h"
#include "format/ConfigSchema.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"
#include "model/T_Command_DEVICE.h"

namespace orv::cli {
namespace {

int Export(const std::vector<std::string>& args) {
  InputArgs input;
  const bool parsed = ParseInputArgs(args, input, true);
  if (!parsed || input.rest != std::vector<std::string>{"--json"})
    return UsageError("export needs FILE [--key KEY] --json");
  T_Command_DEVICE device;
  if (int rc = LoadInputConfiguration(input, device); rc != kExitOk) return rc;
  // A document import could not read back is not written.
  const std::string json = ConfigurationJson(device);
  if (!FitsReadingCap("standard output", json)) return kExitOutputFailed;
  return WriteBytes(json) ? kExitOk : kExitOutputFailed;
}

int Import(const std::vector<std::string>& args) {
  ParsedOptions options;
  if (!ParseOptions(args, {{"-o", true}}, options) || options.operands.size() != 1)
    return UsageError("import needs JSON [-o OUT]");
  const std::string file = options.operands[0];
  std::optional<std::string> out;
  if (const std::string* o = options.Value("-o"); o && !IsStandardStream(*o)) out = *o;
  if (file.empty()) return UsageError("import needs JSON [-o OUT]");
  if (out && IsCryFileName(*out))
    return UsageError("OUT is named .cry, but only plain configurations are written: give OUT another name");

  std::string json, error;
  if (!ReadWholeFile(file, json, error)) {
    std::cerr << "orvcfg-cli: " << error << "\n";
    return kExitUnreadable;
  }
  T_Command_DEVICE device;
  std::string bytes;
  if (!ReadConfigurationJson(json, device, error, &bytes)) {
    std::cerr << "orvcfg-cli: " << InputName(file) << ": " << error << "\n";
    return kExitUnreadable;
  }
  if (!FitsReadingCap(out ? *out : "standard output", bytes)) return kExitOutputFailed;
  if (!out) return WriteBytes(bytes) ? kExitOk : kExitOutputFailed;
  // An output that is not a regular file, or another user's link in a shared folder, is refused.
  std::string reason;
  if (!WriteFileReplacing(*out, bytes, reason)) {
    std::cerr << "orvcfg-cli: cannot write " << *out << ": " << reason << "\n";
    return kExitOutputFailed;
  }
  return kExitOk;
}

int Schema(const std::vector<std::string>& args) {
  if (!args.empty()) return UsageError("schema takes no arguments");
  return WriteBytes(ConfigurationSchema()) ? kExitOk : kExitOutputFailed;
}

const RegisterCommand exportCommand{{"export", "FILE [--key KEY] --json", Export}};
const RegisterCommand importCommand{{"import", "JSON [-o OUT]", Import}};
const RegisterCommand schemaCommand{{"schema", "", Schema}};

}  // namespace
}  // namespace orv::cli
