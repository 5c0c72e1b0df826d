// orvcfg-cli as a well-kept tool: files a text editor saved in another
// encoding, batch outputs that would replace files, lines that set would take
// only in part, the reading cap on what is written, and the conventions of
// options ("--", "-", --key=KEY, the key from a file or the environment,
// --version, --help on every sub-command, one-line usage errors).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <string>
#include <vector>

#include "files/ReadFile.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"
#include "support/CliRun.h"
#include "support/CryWriter.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using test::RunCli;

// Every fixture path is built from the ORV_FIXTURES_DIR macro; full.ini is the sample from which
// most expected outputs here are derived.
const std::string kFixtures = ORV_FIXTURES_DIR;
const std::string kFull = kFixtures + "/full.ini";

// Runs a shell line with the tool as "$CLI" (for standard input and the environment).
CliRun RunShell(const std::string& line, const test::TempFolder& dir) {
  // The tool's path is put in single quotes as the shell variable CLI, so case lines can use $CLI
  // with redirections and environment assignments; the shell runs in dir.
  return test::RunProgram({"/bin/sh", "-c", "CLI='" ORV_CLI_PATH "'; " + line}, dir.path().string());
}

// Computed through the tool itself, so each test compares one path against another rather than
// against stored bytes.
std::string NormalizedFull() { return RunCli({"normalize", kFull}).out; }

// Counts newline characters, so a text without a final newline counts one fewer than its visible
// lines.
std::size_t Lines(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += c == '\n' ? 1 : 0;
  return n;
}

TEST(CliEncodings, EditorSavesAreReadConvertedAndTold) {
  const std::string expected = NormalizedFull();
  const CliRun checkOriginal = RunCli({"check", kFull});
  // Each fixture is the full sample saved in another encoding. Each must normalize to exactly the
  // cp1251 output of the original, with a single warning line on stderr.
  for (const char* name : {"full-utf8.ini", "full-utf8-bom.ini", "full-utf16le.ini"}) {
    SCOPED_TRACE(name);
    const std::string file = kFixtures + "/" + name;
    const CliRun n = RunCli({"normalize", file});
    EXPECT_EQ(n.exit, 0);
    EXPECT_EQ(n.out, expected);  // code page 1251, the version line recognised
    EXPECT_EQ(Lines(n.err), 1u) << n.err;
    EXPECT_NE(n.err.find(" text: read converted to code page 1251"), std::string::npos) << n.err;

    // Exit 0 with empty output means the converted text equals the original configuration.
    const CliRun d = RunCli({"diff", kFull, file});
    EXPECT_EQ(d.exit, 0) << d.out;
    EXPECT_EQ(d.out, "");
    const CliRun c = RunCli({"check", file});
    // check of the converted file must end with the same status and report as the original,
    // whatever that status is.
    EXPECT_EQ(c.exit, checkOriginal.exit);
    EXPECT_EQ(c.out, checkOriginal.out);

    // set writes code page 1251 back over the file.
    test::TempFolder dir;
    // A copy is used because set writes over its input.
    test::WriteBytes(dir / "u.ini", test::ReadBytes(file));
    const CliRun s = RunCli({"set", dir / "u.ini", "xo-100"});
    ASSERT_EQ(s.exit, 0) << s.err;
    // The expected bytes come from the library: load the original, set xo to 100 and write it. So
    // set writes cp1251, not the input's encoding.
    T_Command_DEVICE want;
    LoadConfigurationText(want, test::ReadBytes(kFull));
    want.Set_xo(100);
    EXPECT_EQ(test::ReadBytes(dir / "u.ini"), ConfigurationBytes(want));
  }
}

TEST(CliEncodings, ATextWithACharacterOutsideCp1251IsRefusedWithThePlace) {
  test::TempFolder dir;
  const std::string utf8 = test::ReadBytes(kFixtures + "/full-utf8.ini");
  const std::size_t third = utf8.find('\n', utf8.find('\n') + 1) + 1;
  // The Cyrillic word has cp1251 bytes and the snowman does not, so only U+2603 may be named.
  test::WriteBytes(dir / "snow.ini", utf8.substr(0, third) + "oa-Склад ☃\r\n" + utf8.substr(third));
  // out.ini is filled beforehand, so the final check can show that a refused read writes no
  // output.
  test::WriteBytes(dir / "out.ini", "old");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"normalize", dir / "snow.ini"}, {"check", dir / "snow.ini"},
        {"set", dir / "snow.ini", "xo-100", "-o", dir / "out.ini"}}) {
    SCOPED_TRACE(args[0]);
    const CliRun r = RunCli(args);
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "");
    // Only the first line of stderr is compared; further lines are allowed.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "orvcfg-cli: cannot read " + (dir / "snow.ini") +
                  ": it is UTF-8 text, and its line 3 holds the character U+2603, which code page 1251 does not have");
  }
  EXPECT_EQ(test::ReadBytes(dir / "out.ini"), "old");
}

class CliBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The comment and the unknown line make a.ini differ from its normal form, so a replaced file
    // can be told from the original.
    a_ = test::ReadBytes(kFull) + "; a comment\r\nzz unknown line\r\n";
    test::WriteBytes(dir_ / "a.ini", a_);
    test::WriteBytes(dir_ / "b.ini", "xo-120\r\n");
  }
  test::TempFolder dir_;
  std::string a_;
};

TEST_F(CliBatch, AnOutputThatWouldReplaceAFileIsRefusedUnlessForced) {
  test::TempFolder other;
  test::WriteBytes(other / "a.ini", "an unrelated file");
  // An enciphered file with key k whose output is named a.ini, meeting the unrelated a.ini in the
  // other folder.
  test::WriteBytes(dir_ / "a.cry", test::BuildCryFile(test::LayoutFor(W("xo-90\r\n"), "k")));
  fs::create_symlink(other / "nowhere.ini", dir_ / "link");
  fs::create_directory(dir_ / "out");
  // out/b.ini is a link to a file that does not exist; it has no bytes to read back, so it is
  // checked after the loop.
  fs::create_symlink(other / "nowhere.ini", dir_ / "out/b.ini");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string told;  // in the message
    std::string path;  // the file left as it was
    std::string bytes;
  };
  const Case cases[] = {
      {"both inputs in their own folder",
       {"normalize", dir_ / "a.ini", dir_ / "b.ini", "-o", dir_.path().string()},
       "is the input " + (dir_ / "a.ini"),
       dir_ / "a.ini",
       a_},
      {"an unrelated file of the output's name",
       {"normalize", dir_ / "a.cry", "--key", "k", "-o", other.path().string()},
       (other / "a.ini") + " exists",
       other / "a.ini",
       "an unrelated file"},
      {"a dangling link", {"normalize", dir_ / "b.ini", "-o", dir_ / "out"}, (dir_ / "out/b.ini") + " exists", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun r = RunCli(c.args);
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find(c.told + ": give --force to replace it"), std::string::npos) << r.err;
    // An empty path marks the dangling-link case, which has nothing to read.
    if (!c.path.empty()) {
      EXPECT_EQ(test::ReadBytes(c.path), c.bytes);
    }
  }
  // b.ini is the second input of the first case. It is still unchanged, so the tool checks every
  // output before writing any.
  EXPECT_EQ(test::ReadBytes(dir_ / "b.ini"), "xo-120\r\n");  // not written before the refusal either
  EXPECT_TRUE(fs::is_symlink(dir_ / "out/b.ini"));
  // The dangling link's target must not have been created through it.
  EXPECT_FALSE(fs::exists(other / "nowhere.ini"));

  // --force replaces them.
  const CliRun forced = RunCli({"normalize", dir_ / "a.ini", dir_ / "b.ini", "-o", dir_.path().string(), "--force"});
  EXPECT_EQ(forced.exit, 0) << forced.err;
  // With --force, a.ini is replaced by the full sample's normal form, dropping its comment and
  // unknown line.
  EXPECT_EQ(test::ReadBytes(dir_ / "a.ini"), NormalizedFull());
}

// Links where an output goes, with a second user: in a sticky folder that
// anyone may write, another user's link is not followed (as the kernel's
// protected-symlinks rule would refuse it), one's own is; a dangling link is
// refused, not replaced by a file.
TEST(CliOutputs, LinksWhereAnOutputGoes) {
  // Only the superuser can give a link to another owner; without it the test is skipped rather
  // than failed.
  if (::geteuid() != 0) GTEST_SKIP() << "making another user's link needs the superuser";
  test::TempFolder dir;
  fs::create_directory(dir / "shared");
  // All permissions plus the sticky bit make a folder that anyone may write.
  fs::permissions(dir / "shared", fs::perms::all | fs::perms::sticky_bit);
  test::WriteBytes(dir / "victim.ini", "victim");
  test::WriteBytes(dir / "mine.ini", "mine");
  fs::create_symlink(dir / "victim.ini", dir / "shared/theirs.ini");
  // The link goes to uid and gid 65534, which is not the user running the test (the superuser).
  ASSERT_EQ(::lchown((dir / "shared/theirs.ini").c_str(), 65534, 65534), 0);
  fs::create_symlink(dir / "mine.ini", dir / "shared/mine.ini");
  fs::create_symlink(dir / "gone.ini", dir / "dangling.ini");
  fs::create_directory(dir / "batch");
  // full.ini is the name normalize gives kFull's output, so the batch case writes through another
  // user's link even with --force.
  fs::create_symlink(dir / "victim.ini", dir / "batch/full.ini");
  ASSERT_EQ(::lchown((dir / "batch/full.ini").c_str(), 65534, 65534), 0);
  fs::permissions(dir / "batch", fs::perms::all | fs::perms::sticky_bit);

  struct Case {
    const char* what;
    std::vector<std::string> args;
    int exit;
    std::string told;
  };
  // These refusals end with exit 1, while the refusals in CliBatch end with exit 2.
  const Case cases[] = {
      {"set through another user's link",
       {"set", kFull, "xo-100", "-o", dir / "shared/theirs.ini"},
       1,
       "a symbolic link of another user in a shared folder, not followed"},
      {"normalize --force through another user's link",
       {"normalize", kFull, "-o", dir / "batch", "--force"},
       1,
       "a symbolic link of another user in a shared folder, not followed"},
      {"a dangling link", {"set", kFull, "xo-100", "-o", dir / "dangling.ini"}, 1, "a symbolic link to nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun r = RunCli(c.args);
    EXPECT_EQ(r.exit, c.exit);
    EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
  }
  // victim.ini, the target of both foreign links, must keep its bytes.
  EXPECT_EQ(test::ReadBytes(dir / "victim.ini"), "victim");
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.ini"));
  EXPECT_FALSE(fs::exists(dir / "gone.ini"));

  // One's own link in the shared folder is followed, and stays a link.
  const CliRun own = RunCli({"set", kFull, "xo-100", "-o", dir / "shared/mine.ini"});
  EXPECT_EQ(own.exit, 0) << own.err;
  // The write goes through the link into mine.ini instead of replacing the link with a file.
  EXPECT_TRUE(fs::is_symlink(dir / "shared/mine.ini"));
  EXPECT_NE(test::ReadBytes(dir / "mine.ini"), "mine");
}

// A write the system refuses says the system's reason, in one language.
TEST(CliOutputs, AFailedWriteSaysTheSystemsReason) {
  // setpriv runs the tool as uid 65534 with no supplementary groups, so the folder permissions set
  // below apply to it.
  if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0)
    GTEST_SKIP() << "needs the superuser and setpriv to write as another user";
  test::TempFolder dir;
  fs::create_directory(dir / "closed");
  // Others may list and enter closed but not write in it, so neither creating new.ini nor
  // replacing old.ini is allowed.
  fs::permissions(dir / "closed", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
  test::WriteBytes(dir / "closed/old.ini", "old");
  // The temporary folder and the sample gain read access for others, so the unprivileged tool
  // fails only at the write.
  fs::permissions(dir.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(kFull, fs::perms::others_read, fs::perm_options::add);
  for (const std::string& out : {dir / "closed/new.ini", dir / "closed/old.ini"}) {
    SCOPED_TRACE(out);
    const CliRun r = test::RunProgram({"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                       ORV_CLI_PATH, "set", kFull, "xo-100", "-o", out},
                                      dir.path().string());
    EXPECT_EQ(r.exit, 1);
    // The whole of stderr is one line ending with strerror(EACCES) as the test process gives it.
    EXPECT_EQ(r.err, "orvcfg-cli: cannot write " + out + ": " + std::strerror(EACCES) + "\n");
  }
  EXPECT_EQ(test::ReadBytes(dir / "closed/old.ini"), "old");
}

TEST(CliSet, ALineIsTakenWholeOrRefused) {
  test::TempFolder dir;
  const std::string full = test::ReadBytes(kFull);
  test::WriteBytes(dir / "site.ini", full);
  struct Case {
    std::string line;
    std::string told;
  };
  // Each line is read short of its end, holds ";" or "$", or would not read back as written. Each
  // must end with exit 2 and leave the file as it was.
  const Case cases[] = {
      {"oa-ул. Ленина, д.5", "is read only in part"},
      {"oa-ул; Ленина", "holds \";\""},
      {"oa-ул$Ленина", "holds \"$\""},
      {"Orvella-", "would not read back as written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const CliRun r = RunCli({"set", dir / "site.ini", c.line});
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
    EXPECT_EQ(test::ReadBytes(dir / "site.ini"), full);
  }
  // Every element line of the full sample is taken whole: setting it changes nothing.
  std::vector<std::string> lines{"set", dir / "site.ini"};
  // Parsing starts after the first line; each CRLF-ended line after it becomes one set argument.
  std::size_t start = full.find('\n') + 1;
  while (start < full.size()) {
    const std::size_t end = full.find("\r\n", start);
    std::string line = full.substr(start, end - start);
    // Trailing spaces are trimmed, and lines equal to "fe" and empty lines are left out.
    line.erase(line.find_last_not_of(' ') + 1);
    // The file is cp1251 and the arguments are given in UTF-8, like the other set lines in these
    // tests.
    if (line != "fe" && !line.empty()) lines.push_back(Cp1251ToUtf8(line));
    start = end + 2;
  }
  // More than 500 arguments shows that the loop did split the sample.
  ASSERT_GT(lines.size(), 500u);
  // All lines go to one set run. Because the result must equal the normal form, each line was
  // taken whole and changed nothing.
  const CliRun all = RunCli(lines, dir.path().string());
  EXPECT_EQ(all.exit, 0) << all.err.substr(0, 500);
  EXPECT_EQ(test::ReadBytes(dir / "site.ini"), NormalizedFull());
}

TEST(CliCap, NoOutputLargerThanTheReadingCap) {
  test::TempFolder dir;
  // An input just under the cap whose output, with the factory lines, is over it.
  std::string big = "oa-" + std::string(kPlainFileLimit - 100, 'A') + "\r\n";
  test::WriteBytes(dir / "big.ini", big);
  test::WriteBytes(dir / "small.ini", "xo-1\r\n");
  fs::create_directory(dir / "out");
  const CliRun toStdout = RunCli({"normalize", dir / "big.ini"});
  EXPECT_EQ(toStdout.exit, 1);
  EXPECT_EQ(toStdout.out, "");
  EXPECT_NE(toStdout.err.find("more than the " + std::to_string(kPlainFileLimit)), std::string::npos);
  // The JSON export is refused as well, since import could not read back a text that large.
  const CliRun json = RunCli({"export", dir / "big.ini", "--json"});  // import could not read it back
  EXPECT_EQ(json.exit, 1);
  EXPECT_EQ(json.out, "");
  // In a batch, one output over the cap makes the exit 1, yet the other inputs are still written.
  const CliRun toDir = RunCli({"normalize", dir / "big.ini", dir / "small.ini", "-o", dir / "out"});
  EXPECT_EQ(toDir.exit, 1);
  EXPECT_FALSE(fs::exists(dir / "out/big.ini"));
  EXPECT_TRUE(fs::exists(dir / "out/small.ini"));  // the others are still done
}

TEST(CliOptions, ConventionsOfWellKeptTools) {
  test::TempFolder dir;
  const std::string expected = NormalizedFull();
  test::WriteBytes(dir / "-x.ini", test::ReadBytes(kFull));
  // The key holds a space, so the cases test quoting through --key=, a key file and ORVCFG_KEY.
  test::WriteBytes(dir / "c.cry", test::BuildCryFile(test::LayoutFor(test::ReadBytes(kFull), "sec ret")));
  // The key file has a second line; the cases expect normal output, so only the first line without
  // its CRLF is taken as the key.
  test::WriteBytes(dir / "key.txt", "sec ret\r\nsecond line\r\n");
  // The export serves both as the expected output of the export case and as the input of the
  // import cases.
  const std::string json = RunCli({"export", kFull, "--json"}).out;
  test::WriteBytes(dir / "full.json", json);
  struct Case {
    const char* what;
    std::string line;  // shell words; $CLI is the tool
    int exit;
    std::string out;
  };
  const std::string d = dir.path().string();
  // Each case is one shell line. "diff - -" asks for standard input twice and must be refused with
  // exit 2, as must "-o -" for report.
  const Case cases[] = {
      {"-- ends the options", "cd '" + d + "' && $CLI normalize -- -x.ini", 0, expected},
      {"- reads standard input", "$CLI normalize - < '" + kFull + "'", 0, expected},
      {"check of standard input", "$CLI check - < '" + kFull + "'", 0, ""},
      {"diff with standard input as one side", "$CLI diff - '" + kFull + "' < '" + kFull + "'", 0, ""},
      {"diff of standard input against itself", "$CLI diff - - < '" + kFull + "'", 2, ""},
      {"export of standard input", "$CLI export - --json < '" + kFull + "'", 0, json},
      {"import of standard input", "$CLI import - < '" + d + "/full.json'", 0, expected},
      {"import -o -", "cd '" + d + "' && $CLI import full.json -o -", 0, expected},
      {"set with -o -", "cd '" + d + "' && $CLI set - xo-60 -o - < '" + kFull + "'", 0, expected},
      {"--key=KEY", "$CLI normalize '" + d + "/c.cry' '--key=sec ret'", 0, expected},
      {"--key-file", "$CLI normalize '" + d + "/c.cry' --key-file '" + d + "/key.txt'", 0, expected},
      {"ORVCFG_KEY", "ORVCFG_KEY='sec ret' $CLI normalize '" + d + "/c.cry'", 0, expected},
      {"--key does not take -o", "$CLI set '" + d + "/-x.ini' xo-60 --key -o x.ini", 2, ""},
      {"report -o - is refused", "cd '" + d + "' && $CLI report '" + kFull + "' -o -", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun r = RunShell(c.line, dir);
    EXPECT_EQ(r.exit, c.exit) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
  // "-o -" means standard output, so no file named "-" may appear in the folder.
  EXPECT_FALSE(fs::exists(dir / "-"));  // -o - is standard output, never a file named "-"
}

TEST(CliOptions, UsageErrorsAreOneLineNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // Each case names its problem on the first line of stderr, and the first five also begin with
  // the sub-command's needs.
  const Case cases[] = {
      {{"normalize", kFull, "--frob"}, "orvcfg-cli: unknown option --frob; normalize needs"},
      {{"check", kFull, "-q"}, "orvcfg-cli: unknown option -q; check needs"},
      {{"set", kFull, "xo-1", "--key"}, "orvcfg-cli: --key needs a value; set needs"},
      {{"normalize", kFull, "--key=a", "--key", "b"}, "orvcfg-cli: --key is given twice"},
      {{"normalize", kFull, "--key=a", "--key-file", kFull}, "orvcfg-cli: give the key once"},
      {{"--frob"}, "orvcfg-cli: unknown option --frob"},
      {{"frob"}, "orvcfg-cli: unknown sub-command frob"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const CliRun r = RunCli(c.args);
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, c.line.size()), c.line) << r.err;
    // Exactly two lines: the problem, then the pointer to --help.
    EXPECT_EQ(Lines(r.err), 2u) << r.err;
    // rfind from size() - 2 skips the final newline, so the text after the found newline is the
    // whole last line.
    EXPECT_EQ(r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1), "see orvcfg-cli --help for the usage of every sub-command\n");
  }
}

TEST(CliOptions, VersionAndHelpOfEverySubCommand) {
  for (const char* option : {"--version", "-V"}) {
    const CliRun r = RunCli({option});
    EXPECT_EQ(r.exit, 0);
    // ORV_PROGRAM_VERSION_TEXT is a macro; both spellings must print the same one line.
    EXPECT_EQ(r.out, "orvcfg-cli " ORV_PROGRAM_VERSION_TEXT "\n");
  }
  const CliRun help = RunCli({"--help"});
  ASSERT_EQ(help.exit, 0);
  // One fixed order, whatever the linker did.
  std::vector<std::string> listed;
  // Each usage line in --help contains "  orvcfg-cli "; start at +13 skips those 13 characters,
  // and the word up to the next space or newline is the sub-command.
  for (std::size_t at = help.out.find("  orvcfg-cli "); at != std::string::npos;
       at = help.out.find("  orvcfg-cli ", at + 1)) {
    const std::size_t start = at + 13;
    listed.push_back(help.out.substr(start, help.out.find_first_of(" \n", start) - start));
  }
  const std::vector<std::string> order{"defaults", "normalize", "decrypt", "check", "diff", "set", "export", "import"};
  // Only the first eight listed names must match this order; more lines may follow.
  ASSERT_GE(listed.size(), order.size());
  EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + order.size()), order);
  EXPECT_NE(help.out.find("ORVCFG_KEY"), std::string::npos);
  for (const std::string& command : order) {
    for (const char* option : {"-h", "--help"}) {
      SCOPED_TRACE(command + " " + option);
      const CliRun r = RunCli({command, option});
      EXPECT_EQ(r.exit, 0) << r.err;
      // 20 is the length of "usage:\n  orvcfg-cli " (6 + 1 + 2 + 10 + 1), so the prefix compared
      // ends with the sub-command's name.
      EXPECT_EQ(r.out.substr(0, 20 + command.size()), "usage:\n  orvcfg-cli " + command);
    }
  }
  const CliRun normalizeHelp = RunCli({"normalize", "--help"});
  EXPECT_NE(normalizeHelp.out.find("comments, unknown lines"), std::string::npos);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// decrypt of a plain configuration says it is no enciphered file of this
// device, with a key or without one, instead of asking for its key.
TEST(CliDecrypt, APlainFileIsNotTakenForAnEncipheredOne) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"decrypt", kFull}, {"decrypt", kFull, "--key", "k"}}) {
    // The argument count, 2 or 4, tells the two runs apart in a failure.
    SCOPED_TRACE(args.size());
    const CliRun r = RunCli(args);
    // Exit 3 sets this refusal apart from usage errors (2) and failed writes (1).
    EXPECT_EQ(r.exit, 3);
    EXPECT_EQ(r.out, "");
    // rfind(..., 0) == 0 holds only when stderr begins with this message.
    EXPECT_EQ(r.err.rfind("Ошибка контрольной сигнатуры файла конфигурации", 0), 0u) << r.err;
  }
}

}  // namespace
}  // namespace orv
