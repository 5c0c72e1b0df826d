#pragma once
// Runs orvcfg-cli (or another program) as a child process with exactly the
// given argument bytes (no shell in between), standard input from /dev/null, and standard output and
// error captured. A run that takes more than ten seconds is killed, so a test
// that would block fails instead of hanging the suite.

#include <string>
#include <vector>

namespace orv::test {

// Where standard output goes: captured, a full device, or closed.
enum class Stdout { kCaptured, kFull, kClosed };

struct CliRun {
  int exit = -1;  // -1: killed or did not exit
  bool timedOut = false;
  double seconds = 0;
  std::string out, err;
};

// Runs the program command[0] with the arguments after it, as RunCli runs
// orvcfg-cli (a placed copy of the tool, or the tool under another user).
// scratch: an existing folder of the calling test for the captured output.
CliRun RunProgram(const std::vector<std::string>& command, const std::string& scratch, Stdout out = Stdout::kCaptured);
// scratch: as for RunProgram.
CliRun RunCli(const std::vector<std::string>& args, const std::string& scratch, Stdout out = Stdout::kCaptured);
// The same with a temporary folder of its own (ctest runs test cases in parallel processes).
CliRun RunCli(const std::vector<std::string>& args);

// The arguments written as one line of shell words: blanks separate words, and
// text in single quotes (as ShellQuoted writes it) is one word taken exactly.
// No shell runs: the words are split here and passed on as RunCli passes them.
CliRun RunCliLine(const std::string& words);
std::vector<std::string> ShellWords(const std::string& words);
// A single-quoted shell word for any text.
std::string ShellQuoted(const std::string& text);

}  // namespace orv::test
