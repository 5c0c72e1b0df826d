// export and import: a configuration as a JSON document and back to
// config.ini bytes; import of an export gives exactly normalize's bytes.
// schema: the JSON Schema of that document.

#include <iostream>

#include "CliCommand.h"
#include "CliInput.h"
#include "files/SafeSave.h"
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
  return WriteBytes(ConfigurationJson(device)) ? kExitOk : kExitOutputFailed;
}

int Import(const std::vector<std::string>& args) {
  std::string file;
  std::optional<std::string> out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size() && !out && !args[i + 1].empty()) {
      out = args[++i];
    } else if (file.empty() && !args[i].empty() && args[i][0] != '-') {
      file = args[i];
    } else {
      return UsageError("import needs JSON [-o OUT]");
    }
  }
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
    std::cerr << "orvcfg-cli: " << file << ": " << error << "\n";
    return kExitUnreadable;
  }
  if (!out) return WriteBytes(bytes) ? kExitOk : kExitOutputFailed;
  const SaveError saved = SaveFileSafely(*out, bytes);
  if (saved != SaveError::None) {
    std::cerr << "orvcfg-cli: cannot write " << *out << ": " << Cp1251ToUtf8(SaveErrorStatement(saved)) << ". "
              << Cp1251ToUtf8(SaveErrorRecommendation(saved)) << "\n";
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
