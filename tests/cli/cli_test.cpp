// The command-line tool as a user runs it: exact bytes on standard output,
// messages on standard error, exit codes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

using test::CliRun;
using test::RunCli;

TEST(Cli, DefaultsAreTheFactoryConfigurationByteForByte) {
  const CliRun r = RunCli({"defaults"});
  ASSERT_EQ(r.exit, 0) << r.err;
  // The size matches 616 lines of 47 bytes, and the next two checks show the first two of them:
  // the header, 30 characters plus 15 spaces, and "fe" plus 43 spaces, each 45 characters followed
  // by CRLF.
  EXPECT_EQ(r.out.size(), 616u * 47u);
  EXPECT_EQ(r.out.substr(0, 47), "Orvella-Config KTR7 soft v.3.0" + std::string(15, ' ') + "\r\n");
  EXPECT_EQ(r.out.substr(47, 47), "fe" + std::string(43, ' ') + "\r\n");
  // A device reset in this process and written through ConfigurationBytes must give the very bytes
  // the tool printed, so the tool and the library agree on the factory configuration.
  T_Command_DEVICE d;
  d.ResetToDefaults();
  EXPECT_EQ(r.out, ConfigurationBytes(d));
  EXPECT_TRUE(r.err.empty());
}

TEST(Cli, NormalizeWritesTheReaderAndWriterResult) {
  const std::string full = std::string(ORV_FIXTURES_DIR) + "/full.ini";
  CliRun r = RunCli({"normalize", full});
  ASSERT_EQ(r.exit, 0) << r.err;
  // The full fixture comes back unchanged, so it is already in the form normalize writes.
  EXPECT_EQ(r.out, test::ReadBytes(full));

  // The process id in the name keeps test runs that happen at the same time from sharing one file.
  const auto path = std::filesystem::temp_directory_path() / ("orvcfg_cli_messy_" + std::to_string(getpid()) + ".ini");
  // A comment line, an upper-case key with spaces round the dash, a trailing comment and a line
  // that is no setting at all; normalize must still exit 0.
  std::ofstream(path, std::ios::binary) << "; a messy file\r\nXO - 120 ; exit delay\r\nbogus line\r\n";
  r = RunCli({"normalize", path.string()});
  ASSERT_EQ(r.exit, 0);
  T_Command_DEVICE expected;
  // The expected bytes come from loading the same text through the library reader rather than from
  // a fixed string; the XO value of 120 shows the reader took the messy line.
  LoadConfigurationText(expected, test::ReadBytes(path.string()));
  EXPECT_EQ(expected.Get_xo(), 120);
  EXPECT_EQ(r.out, ConfigurationBytes(expected));
  std::filesystem::remove(path);
}

TEST(Cli, FailuresAndUsage) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // Each case is refused with status 2: an unreadable file, a missing operand, no sub-command, an
  // unknown sub-command and an extra argument.
  const Case cases[] = {
      {{"normalize", "/nonexistent/config.ini"}, 2},
      {{"normalize"}, 2},
      {{}, 2},
      {{"frobnicate"}, 2},
      {{"defaults", "extra"}, 2},
  };
  for (const Case& c : cases) {
    // The trace label joins the first two arguments, or stays empty for the case without
    // arguments.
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

// A copy of the full sample whose key 250 has the code of key `first`.
std::string WithEqualKeyCodes(int first) {
  std::string text = test::ReadBytes(std::string(ORV_FIXTURES_DIR) + "/full.ini");
  auto codeAt = [&text](int key) {
    // A key line starts after a CRLF with "ua", the key number padded to two digits, and a dash:
    // key 7 gives "\r\nua07-", key 250 gives "\r\nua250-".
    const std::string head = "\r\nua" + std::string(key < 10 ? "0" : "") + std::to_string(key) + "-";
    return text.find('.', text.find(head)) + 1;  // the code follows the first "."
  };
  // The 12 bytes at key first's code overwrite the 12 at key 250's, so the file keeps its length
  // and two keys now share one code.
  text.replace(codeAt(250), 12, text.substr(codeAt(first), 12));
  return text;
}

class CliManyFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the process id and the test's name, so each test of the fixture gets a
    // folder of its own.
    dir_ = std::filesystem::temp_directory_path() / ("orvcfg_cli_many_" + std::to_string(getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "out");
    Put("good.ini", test::ReadBytes(std::string(ORV_FIXTURES_DIR) + "/full.ini"));
    Put("dup.ini", WithEqualKeyCodes(17));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Binary mode keeps the CRLF line ends exactly as given.
  void Put(const std::string& name, const std::string& bytes) { std::ofstream(dir_ / name, std::ios::binary) << bytes; }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

// The two keys sharing a code fail, each with the duplicate rule's line, as
// when the file is checked alone; the full sample passes.
TEST_F(CliManyFiles, TwoEqualCodesAmong250KeysGiveTwoLines) {
  const std::string line =
      "Ключи\tSG_Keys\tДля двух или более пользователей заданы одинаковые коды управления\t"
      "Следует удалить дублирующиеся коды управления\n";
  const CliRun dup = test::RunCliLine("check " + Path("dup.ini"));
  EXPECT_EQ(dup.exit, 1);
  // One copy of the rule's line for each of the two keys, 17 and 250.
  EXPECT_EQ(dup.out, line + line);
  const CliRun good = test::RunCliLine("check " + Path("good.ini"));
  EXPECT_EQ(good.exit, 0);
  EXPECT_EQ(good.out, "");
}

TEST_F(CliManyFiles, CheckOfSeveralFilesNamesEachLineAndGivesTheWorstStatus) {
  const CliRun dup = test::RunCliLine("check " + Path("dup.ini"));
  ASSERT_EQ(dup.exit, 1);
  // Each line of the file checked alone, with the file's name and a tab in front.
  auto prefixed = [](const std::string& name, const std::string& lines) {
    std::string out;
    for (std::size_t at = 0; at < lines.size();) {
      // end is one past each newline, so every line is prefixed with its newline kept; the text
      // must end in a newline.
      const std::size_t end = lines.find('\n', at) + 1;
      out += name + "\t" + lines.substr(at, end - at);
      at = end;
    }
    return out;
  };
  struct Case {
    std::vector<std::string> files;
    int status;
    std::string out;
    std::string errStart;
  };
  // The status is the worst over all files: dup.ini twice prints its lines twice, and with
  // missing.ini among them the status is 2 although dup.ini alone gives 1, while dup.ini's lines
  // still appear; an unreadable .cry gives 3.
  const std::vector<Case> cases = {
      {{"good.ini", "good.ini"}, 0, "", ""},
      {{"good.ini", "dup.ini"}, 1, prefixed(Path("dup.ini"), dup.out), ""},
      {{"dup.ini", "good.ini", "dup.ini"},
       1,
       prefixed(Path("dup.ini"), dup.out) + prefixed(Path("dup.ini"), dup.out),
       ""},
      {{"dup.ini", "missing.ini", "good.ini"},
       2,
       prefixed(Path("dup.ini"), dup.out),
       "orvcfg-cli: cannot read " + Path("missing.ini") + ": No such file or directory\n"},
      {{"good.ini", "locked.cry"}, 3, "", "orvcfg-cli: cannot read " + Path("locked.cry")},
  };
  for (const Case& c : cases) {
    std::string args = "check";
    for (const std::string& f : c.files) args += " " + Path(f);
    SCOPED_TRACE(args);
    const CliRun r = test::RunCliLine(args);
    EXPECT_EQ(r.exit, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
    // An empty errStart accepts any standard error.
    EXPECT_EQ(r.err.substr(0, c.errStart.size()), c.errStart);
  }
}

TEST_F(CliManyFiles, NormalizeOfSeveralFilesWritesEachIntoTheFolder) {
  Put("messy.ini", "; a messy file\r\nXO - 120 ; exit delay\r\n");
  const std::string out = Path("out");
  CliRun r = test::RunCliLine("normalize " + Path("good.ini") + " " + Path("messy.ini") + " " + Path("dup.ini") +
                              " -o " + out);
  ASSERT_EQ(r.exit, 0) << r.err;
  for (const char* name : {"good.ini", "messy.ini", "dup.ini"}) {
    SCOPED_TRACE(name);
    // Each file written into the folder holds the same bytes that normalize of that one file
    // prints.
    EXPECT_EQ(test::ReadBytes(out + "/" + name), test::RunCliLine("normalize " + Path(name)).out);
  }
  EXPECT_EQ(test::ReadBytes(out + "/good.ini"), test::ReadBytes(Path("good.ini")));

  struct Case {
    std::string args;
    int status;
    std::string errStart;
  };
  // Several inputs need -o; an input named like one already written there collides; a missing
  // input is refused even with --force; a folder that does not exist gives 1; -o without a value
  // names both problems.
  const std::vector<Case> cases = {
      {Path("good.ini") + " " + Path("messy.ini"), 2, "orvcfg-cli: normalize needs"},
      {Path("good.ini") + " " + Path("out/good.ini") + " -o " + out, 2,
       "orvcfg-cli: two inputs would both be written to"},
      {Path("missing.ini") + " " + Path("good.ini") + " -o " + out + " --force", 2,
       "orvcfg-cli: cannot read " + Path("missing.ini")},
      {Path("good.ini") + " -o " + Path("no/such/folder"), 1,
       "orvcfg-cli: cannot write " + Path("no/such/folder/good.ini")},
      {Path("good.ini") + " -o", 2, "orvcfg-cli: -o needs a value; normalize needs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    r = test::RunCliLine("normalize " + c.args);
    EXPECT_EQ(r.exit, c.status) << r.err;
    EXPECT_EQ(r.err.substr(0, c.errStart.size()), c.errStart);
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace orv
