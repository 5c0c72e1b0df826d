// defaults and normalize: the factory configuration, and a file read and
// written back in the writer's own form.

#include <filesystem>
#include <iostream>
#include <set>

#include "CliCommand.h"
#include "CliInput.h"
#include "files/ReplaceFile.h"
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

// The name of FILE's output in DIR: its own name, an enciphered file's with
// ".ini" for ".cry", since what is written is plain text.
std::string OutputName(const std::string& file) {
  std::string name = std::filesystem::path(file).filename().string();
  if (IsCryFileName(name)) name.replace(name.size() - 4, 4, ".ini");
  return name;
}

int Normalize(const std::vector<std::string>& args) {
  const char* usage = "normalize needs FILE [--key KEY], or FILE... [--key KEY] -o DIR";
  FilesArgs files;
  if (!ParseFilesArgs(args, files, true)) return UsageError(usage);
  if (!files.outDir) {
    if (files.files.size() != 1) return UsageError(usage);
    T_Command_DEVICE device;
    if (int rc = LoadInputConfiguration({files.files[0], files.key, {}}, device); rc != kExitOk) return rc;
    return WriteBytes(ConfigurationBytes(device)) ? kExitOk : kExitOutputFailed;
  }
  // Each output is DIR/NAME; two inputs must not write the same one.
  std::set<std::string> names;
  for (const std::string& file : files.files)
    if (!names.insert(OutputName(file)).second)
      return UsageError("two inputs would both be written to " + *files.outDir + "/" + OutputName(file));
  int worst = kExitOk;
  for (const std::string& file : files.files) {
    T_Command_DEVICE device;
    if (int rc = LoadInputConfiguration({file, files.key, {}}, device); rc != kExitOk) {
      worst = WorstExit(worst, rc);
      continue;
    }
    const std::string target = (std::filesystem::path(*files.outDir) / OutputName(file)).string();
    std::string reason;
    if (!WriteFileReplacing(target, ConfigurationBytes(device), reason)) {
      std::cerr << "orvcfg-cli: cannot write " << target << ": " << reason << "\n";
      worst = WorstExit(worst, kExitOutputFailed);
    }
  }
  return worst;
}

const RegisterCommand defaults{{"defaults", "", Defaults}};
const RegisterCommand normalize{{"normalize", "FILE [--key KEY] | FILE... [--key KEY] -o DIR", Normalize}};

}  // namespace
}  // namespace orv::cli
