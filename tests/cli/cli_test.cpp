// The command-line tool as a user runs it: exact bytes on standard output,
// messages on standard error, exit codes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/TempFolder.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "support/CliRun.h"

namespace orv {
namespace {

using test::CliRun;
using test::RunCli;

std::string Slurp(const std::string& path) { return test::ReadBytes(path); }

TEST(Cli, DefaultsAreTheFactoryConfigurationByteForByte) {
  const CliRun r = RunCli({"defaults"});
  ASSERT_EQ(r.exit, 0) << r.err;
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
  CliRun r = RunCli({"normalize", full});
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.out, Slurp(full));

  const auto path = std::filesystem::temp_directory_path() / ("orvcfg_cli_messy_" + std::to_string(getpid()) + ".ini");
  std::ofstream(path, std::ios::binary) << "; a messy file\r\nXO - 120 ; exit delay\r\nbogus line\r\n";
  r = RunCli({"normalize", path.string()});
  ASSERT_EQ(r.exit, 0);
  T_Command_DEVICE expected;
  LoadConfigurationText(expected, Slurp(path.string()));
  EXPECT_EQ(expected.Get_xo(), 120);
  EXPECT_EQ(r.out, ConfigurationBytes(expected));
  std::filesystem::remove(path);
}

TEST(Cli, FailuresAndUsage) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"normalize", "/nonexistent/config.ini"}, 2},
      {{"normalize"}, 2},
      {{}, 2},
      {{"frobnicate"}, 2},
      {{"defaults", "extra"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string() : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    const CliRun r = RunCli(c.args);
    EXPECT_EQ(r.exit, c.status);
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(r.err.empty());
  }
  // An unreadable file gives exactly one line.
  const CliRun r = RunCli({"normalize", "/nonexistent/config.ini"});
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

}  // namespace
}  // namespace orv
