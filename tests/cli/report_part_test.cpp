// orvcfg-cli report runs the report part, orvcfg-report, found from the
// tool's own folder: in the build tree beside it, when installed in
// ../libexec/orvcfg (which comes first). Each row lays the programs out in a
// temporary folder as hard links (or copies), never symbolic links, so the
// tool really runs from that place; a missing part is told, exit status 1.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// A placed copy of orvcfg-cli, run as RunCli runs the built one.
test::CliRun RunTool(const std::string& tool, std::vector<std::string> args, const test::TempFolder& scratch) {
  args.insert(args.begin(), tool);
  return test::RunProgram(args, scratch.path().string());
}

void Place(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  std::error_code ec;
  fs::create_hard_link(from, to, ec);
  if (ec) fs::copy_file(from, to);
}

fs::path BuiltPart() { return fs::path(ORV_CLI_PATH).parent_path() / "orvcfg-report"; }

// A program under the part's name that must never be run.
void PlaceStray(const fs::path& to) {
  fs::create_directories(to.parent_path());
  test::WriteBytes(to.string(), "#!/bin/sh\necho stray part run >&2\nexit 7\n");
  fs::permissions(to, fs::perms::owner_all);
}

std::string Fixture(const std::string& name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

bool IsPdf(const std::string& path) { return test::ReadBytes(path).rfind("%PDF-", 0) == 0; }

// The dynamic libraries a program needs, as ldd lists them.
std::string Ldd(const std::string& program, const test::TempFolder& scratch) {
  const std::string out = scratch / "ldd.txt";
  const int raw = std::system(("ldd '" + program + "' > '" + out + "' 2>&1").c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << test::ReadBytes(out);
  return test::ReadBytes(out);
}

TEST(CliReportPart, TheToolLoadsNoQtLibraryAndThePartDoes) {
  test::TempFolder dir;
  const std::string tool = Ldd(ORV_CLI_PATH, dir);
  EXPECT_NE(tool.find("libc.so"), std::string::npos) << tool;
  EXPECT_EQ(tool.find("libQt"), std::string::npos) << tool;
  if (!fs::exists(BuiltPart())) GTEST_SKIP() << "built without Qt: no report part";
  EXPECT_NE(Ldd(BuiltPart().string(), dir).find("libQt6Gui"), std::string::npos);
}

TEST(CliReportPart, FoundInTheBuildTreeAndInTheInstalledLayout) {
  if (!fs::exists(BuiltPart())) GTEST_SKIP() << "built without Qt: no report part";
  struct Case {
    const char* what;
    std::vector<std::string> cli;   // where orvcfg-cli lies (relative to the folder)
    std::vector<std::string> part;  // where the real part lies
    std::vector<std::string> stray;
  };
  const Case cases[] = {
      {"installed layout", {"bin/orvcfg-cli"}, {"libexec/orvcfg/orvcfg-report"}, {}},
      {"installed part comes before one beside the tool",
       {"bin/orvcfg-cli"},
       {"libexec/orvcfg/orvcfg-report"},
       {"bin/orvcfg-report"}},
      {"build-tree layout: beside the tool", {"app/orvcfg-cli"}, {"app/orvcfg-report"}, {}},
      {"another prefix, deeper", {"opt/x/bin/orvcfg-cli"}, {"opt/x/libexec/orvcfg/orvcfg-report"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder dir;
    for (const std::string& p : c.cli) Place(ORV_CLI_PATH, dir.path() / p);
    for (const std::string& p : c.part) Place(BuiltPart(), dir.path() / p);
    for (const std::string& p : c.stray) PlaceStray(dir.path() / p);
    const std::string out = dir / "report.pdf";
    const test::CliRun r = RunTool(dir / c.cli[0], {"report", Fixture("full.ini"), "-o", out}, dir);
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err.find("stray"), std::string::npos) << r.err;
    EXPECT_TRUE(IsPdf(out));
  }
}

TEST(CliReportPart, TheBuildTreeToolRunsItsPart) {
  if (!fs::exists(BuiltPart())) GTEST_SKIP() << "built without Qt: no report part";
  test::TempFolder dir;
  // Run through a symbolic link from elsewhere: the tool's real folder counts.
  fs::create_symlink(ORV_CLI_PATH, dir.path() / "orvcfg-cli");
  const std::string out = dir / "report.pdf";
  const test::CliRun r = RunTool(dir / "orvcfg-cli", {"report", Fixture("full.ini"), "-o", out}, dir);
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_TRUE(IsPdf(out));
}

TEST(CliReportPart, ThePartGivesItsExitStatusAndMessages) {
  if (!fs::exists(BuiltPart())) GTEST_SKIP() << "built without Qt: no report part";
  test::TempFolder dir;
  Place(ORV_CLI_PATH, dir.path() / "bin/orvcfg-cli");
  Place(BuiltPart(), dir.path() / "libexec/orvcfg/orvcfg-report");
  const std::string missing = dir / "missing.ini";
  const test::CliRun r = RunTool(dir / "bin/orvcfg-cli", {"report", missing, "-o", dir / "out.pdf"}, dir);
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.err, "orvcfg-cli: cannot read " + missing + ": No such file or directory\n");
  EXPECT_FALSE(fs::exists(dir / "out.pdf"));
}

TEST(CliReportPart, AMissingPartIsToldAndTheTargetLeftAlone) {
  struct Case {
    const char* what;
    std::vector<std::string> args;  // after "report"; OUT is dir/out.pdf
    int exit;
    std::string errStart;
  };
  const Case cases[] = {
      {"no part anywhere",
       {Fixture("full.ini")},
       1,
       "orvcfg-cli: no PDF output: the report part orvcfg-report is not installed"},
      {"wrong usage is told first", {}, 2, "orvcfg-cli: report needs FILE [--key KEY] -o OUT.pdf\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder dir;
    Place(ORV_CLI_PATH, dir.path() / "bin/orvcfg-cli");
    // A folder of that name is no program.
    fs::create_directories(dir.path() / "libexec/orvcfg/orvcfg-report");
    const std::string out = dir / "out.pdf";
    test::WriteBytes(out, "old report");
    std::vector<std::string> args{"report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (c.exit != 2) args.insert(args.end(), {"-o", out});
    const test::CliRun r = RunTool(dir / "bin/orvcfg-cli", args, dir);
    EXPECT_EQ(r.exit, c.exit) << r.err;
    EXPECT_EQ(r.err.substr(0, c.errStart.size()), c.errStart);
    EXPECT_EQ(test::ReadBytes(out), "old report");
  }
}

}  // namespace
}  // namespace orv
