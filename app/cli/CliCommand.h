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
// The output (standard output, or the report's file) could not be written.
inline constexpr int kExitOutputFailed = 1;

struct CliCommand {
  std::string name;
  std::string usage;  // the arguments after the name
  std::function<int(const std::vector<std::string>& args)> run;
};

std::vector<CliCommand>& Commands();

struct RegisterCommand {
  explicit RegisterCommand(CliCommand command) { Commands().push_back(std::move(command)); }
};

// Reports wrong usage on standard error in one line (the problem recorded by
// SetUsageProblem, then `message`), followed by a line pointing to --help;
// returns kExitUsage.
int UsageError(const std::string& message);

// Records the particular problem of wrong usage (an unknown option, a missing
// value), which the next UsageError names; the first one recorded is kept.
void SetUsageProblem(const std::string& problem);

// Writes bytes to standard output unchanged and flushes them. False, after a
// one-line message on standard error, when they could not all be written.
bool WriteBytes(const std::string& bytes);

// A plain configuration file read whole (see ReadPlainFile), or standard
// input for "-" (with the same cap); false with a one-line message naming the
// file and the reason when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Standard streams that were closed when the program started are opened on
// the null device for reading only: no file the program opens can take their
// place, and writing to a closed standard output still fails.
// On Windows they are also put in binary mode, so that every byte is written
// as it is (no LF becomes CR LF).
void GuardStandardStreams();

// On Windows, when standard output is a console: writes the bytes there as
// UTF-16 (UTF-8 text as it is, other bytes as code page 1251), sets ok, and
// returns true. False (nothing done) elsewhere: the bytes go out unchanged.
bool WriteToConsole(const std::string& bytes, bool& ok);

// The program's arguments as the file system's bytes: argv itself on POSIX
// systems; on Windows the UTF-16 command line in UTF-8, so that any file name
// reaches the commands whole whatever the console's code page, with "*" and
// "?" in file arguments expanded to the names that match.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace orv::cli
