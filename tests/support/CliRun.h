#pragma once
// Runs orvcfg-cli as a user does: exit status, standard output and standard
// error of one run.

#include <string>

namespace orv::test {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// args: the shell words after the program's name (quote them as the shell needs).
CliRun RunCli(const std::string& args);

// A shell word for any text.
std::string ShellQuoted(const std::string& text);

}  // namespace orv::test
