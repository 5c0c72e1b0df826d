// The command-line tool as a user runs it: exact bytes on standard output,
// messages on standard error, exit codes.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"

namespace orv {
namespace {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

CliRun Cli(const std::string& args) {
  // Unique names: ctest runs test cases in parallel processes.
  static int counter = 0;
  const auto base = std::filesystem::temp_directory_path() /
                    ("orvcfg_cli_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
  const std::string out = base.string() + ".out", err = base.string() + ".err";
  const std::string cmd = std::string(ORV_CLI_PATH) + " " + args + " >" + out + " 2>" + err + " </dev/null";
  const int raw = std::system(cmd.c_str());
  CliRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

TEST(Cli, DefaultsAreTheFactoryConfigurationByteForByte) {
  const CliRun r = Cli("defaults");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.size(), 616u * 47u);
  EXPECT_EQ(r.out.substr(0, 47), "Orvella-Config KTR7 soft v.3.0" + std::string(15, ' ') + "\r\n");
  EXPECT_EQ(r.out.substr(47, 47), "fe" + std::string(43, ' ') + "\r\n");
  T_Command_DEVICE d;
  d.ResetToDefaults();
  EXPECT_EQ(r.out, ConfigurationBytes(d));
  EXPECT_TRUE(r.err.empty());
}

TEST(Cli, NormalizeWritesTheReaderAndWriterResult) {
  const std::string full = std::string(ORV_FIXTURES_DIR) + "/full.ini";
  CliRun r = Cli("normalize " + full);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Slurp(full));

  const auto path = std::filesystem::temp_directory_path() / ("orvcfg_cli_messy_" + std::to_string(getpid()) + ".ini");
  std::ofstream(path, std::ios::binary) << "; a messy file\r\nXO - 120 ; exit delay\r\nbogus line\r\n";
  r = Cli("normalize " + path.string());
  ASSERT_EQ(r.status, 0);
  T_Command_DEVICE expected;
  LoadConfigurationText(expected, Slurp(path.string()));
  EXPECT_EQ(expected.Get_xo(), 120);
  EXPECT_EQ(r.out, ConfigurationBytes(expected));
  std::filesystem::remove(path);
}

TEST(Cli, FailuresAndUsage) {
  struct Case {
    const char* args;
    int status;
  };
  const Case cases[] = {
      {"normalize /nonexistent/config.ini", 2}, {"normalize", 2}, {"", 2}, {"frobnicate", 2}, {"defaults extra", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(r.err.empty());
  }
  // An unreadable file gives exactly one line.
  const CliRun r = Cli("normalize /nonexistent/config.ini");
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

}  // namespace
}  // namespace orv
