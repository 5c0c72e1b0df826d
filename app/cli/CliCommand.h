#pragma once
// Sub-commands of orvcfg-cli register themselves here; main() dispatches.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace orv::cli {

// Exit codes shared by the sub-commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;

struct CliCommand {
  std::string name;
  std::string usage;  // the arguments after the name
  std::function<int(const std::vector<std::string>& args)> run;
};

std::vector<CliCommand>& Commands();

struct RegisterCommand {
  explicit RegisterCommand(CliCommand command) { Commands().push_back(std::move(command)); }
};

// Reports wrong usage on standard error; returns kExitUsage.
int UsageError(const std::string& message);

// Writes bytes to standard output unchanged.
void WriteBytes(const std::string& bytes);

// Whole-file read; false with a message (UTF-8) when the file cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

}  // namespace orv::cli
