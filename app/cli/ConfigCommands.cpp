// defaults and normalize: the factory configuration, and a file read and
// written back in the writer's own form.

#include <filesystem>
#include <iostream>
#include <set>

#include "CliCommand.h"
#include "CliInput.h"
#include "files/FsPath.h"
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
  std::string name = PathBytesOf(FsPath(file).filename());
  if (IsCryFileName(name)) name.replace(name.size() - 4, 4, ".ini");
  return name;
}

// True when something (a file, a folder, a link, even a dangling one) is at path.
bool Occupied(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// True when both paths name one file (an input written over by its output).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

// Outputs that would replace a file are refused before anything is written,
// unless --force: an input among them would lose its comments and unknown
// lines, and an existing file of that name may be another configuration.
bool OutputsAreFree(const FilesArgs& files) {
  bool free = true;
  for (const std::string& file : files.files) {
    const std::filesystem::path target = FsPath(*files.outDir) / FsPath(OutputName(file));
    if (!Occupied(target)) continue;
    free = false;
    std::string what = "exists";
    for (const std::string& input : files.files)
      if (SameFile(target, FsPath(input))) what = "is the input " + input;
    std::cerr << "orvcfg-cli: " << PathBytesOf(target) << " " << what << ": give --force to replace it\n";
  }
  return free;
}

int Normalize(const std::vector<std::string>& args) {
  const char* usage = "normalize needs FILE [--key KEY], or FILE... [--key KEY] -o DIR [--force]";
  FilesArgs files;
  if (!ParseFilesArgs(args, files, true)) return UsageError(usage);
  if (!files.outDir) {
    if (files.files.size() != 1 || files.force) return UsageError(usage);
    T_Command_DEVICE device;
    if (int rc = LoadInputConfiguration({files.files[0], files.key, {}}, device); rc != kExitOk) return rc;
    const std::string bytes = ConfigurationBytes(device);
    if (!FitsReadingCap("standard output", bytes)) return kExitOutputFailed;
    return WriteBytes(bytes) ? kExitOk : kExitOutputFailed;
  }
  if (IsStandardStream(*files.outDir)) return UsageError("-o takes a folder: without -o the output is standard output");
  for (const std::string& file : files.files)
    if (IsStandardStream(file)) return UsageError("standard input has no name to be written under in DIR");
  // Each output is DIR/NAME; two inputs must not write the same one.
  std::set<std::string> names;
  for (const std::string& file : files.files)
    if (!names.insert(OutputName(file)).second)
      return UsageError("two inputs would both be written to " + *files.outDir + "/" + OutputName(file));
  if (!files.force && !OutputsAreFree(files)) {
    std::cerr << "orvcfg-cli: nothing written\n";
    return kExitUsage;
  }
  int worst = kExitOk;
  for (const std::string& file : files.files) {
    T_Command_DEVICE device;
    if (int rc = LoadInputConfiguration({file, files.key, {}}, device); rc != kExitOk) {
      worst = WorstExit(worst, rc);
      continue;
    }
    const std::string target = PathBytesOf(FsPath(*files.outDir) / FsPath(OutputName(file)));
    const std::string bytes = ConfigurationBytes(device);
    if (!FitsReadingCap(target, bytes)) {
      worst = WorstExit(worst, kExitOutputFailed);
      continue;
    }
    std::string reason;
    if (!WriteFileReplacing(target, bytes, reason)) {
      std::cerr << "orvcfg-cli: cannot write " << target << ": " << reason << "\n";
      worst = WorstExit(worst, kExitOutputFailed);
    }
  }
  return worst;
}

const RegisterCommand defaults{{"defaults", "", Defaults}};
const RegisterCommand normalize{
    {"normalize", "FILE [--key KEY] | FILE... [--key KEY] -o DIR [--force]", Normalize}};

}  // namespace
}  // namespace orv::cli
