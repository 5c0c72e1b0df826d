#include "support/CliRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace orv::test {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

CliRun RunCli(const std::string& args) {
  // Unique names: ctest runs test cases in parallel processes.
  static int counter = 0;
  const auto base = std::filesystem::temp_directory_path() /
                    ("orvcfg_clirun_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
  const std::string out = base.string() + ".out", err = base.string() + ".err";
  const std::string cmd = std::string(ORV_CLI_PATH) + " " + args + " >" + out + " 2>" + err + " </dev/null";
  const int raw = std::system(cmd.c_str());
  CliRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

std::string ShellQuoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

}  // namespace orv::test
