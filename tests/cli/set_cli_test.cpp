// orvcfg-cli set as a user runs it: lines of config.ini read over a file,
// checked as check does, saved to OUT or back to FILE; nothing written on any
// failure.

#include <gtest/gtest.h>

#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"
#include "support/CliRun.h"
#include "support/CryWriter.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

using test::RunCliLine;
using test::ShellQuoted;

// Reads the shared fixture as raw bytes, so its CR LF pairs and any high bytes reach the tests
// unchanged.
std::string FullText() { return test::ReadBytes(std::string(ORV_FIXTURES_DIR) + "/full.ini"); }

// Gives the bytes the writer produces for a text by loading it into a fresh device and serializing
// that device, so expected outputs come from the same reader and writer instead of being spelled
// out by hand.
std::string Normalized(const std::string& text) {
  T_Command_DEVICE d;
  LoadConfigurationText(d, text);
  return ConfigurationBytes(d);
}

TEST(SetCli, ValidLinesAreWrittenBackToTheFileOrToOut) {
  test::TempFolder dir;
  const std::string file = dir / "config.ini";
  // A hand-made file: it is written back in the writer's form.
  const std::string original = "; site 12\r\n" + FullText();
  test::WriteBytes(file, original);

  // Each argument after FILE is one config line; the last is shell-quoted because it holds
  // non-ASCII letters.
  test::CliRun r = RunCliLine("set " + ShellQuoted(file) + " xo-120 gs1-example,org.8080 " + ShellQuoted("oa-Склад_5"));
  // The streams are printed only when the exit code is wrong, to show why the run failed.
  ASSERT_EQ(r.exit, 0) << r.err << r.out;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  // set must give the same bytes as appending the three lines, each ending in CR LF and in the
  // given order, to the file's text and normalizing the result.
  const std::string expected = Normalized(original + "xo-120\r\ngs1-example,org.8080\r\n" + W("oa-Склад_5\r\n"));
  EXPECT_EQ(test::ReadBytes(file), expected);

  // With -o the input stays as it is.
  test::WriteBytes(file, original);
  // The first run replaced the file, so it is restored before this run; -o and its name may come
  // after the lines.
  r = RunCliLine("set " + ShellQuoted(file) + " sd-30 -o " + ShellQuoted(dir / "out.ini"));
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_TRUE(test::ReadBytes(file) == original);
  EXPECT_EQ(test::ReadBytes(dir / "out.ini"), Normalized(original + "sd-30\r\n"));
}

TEST(SetCli, RefusedLinesAndFailingChecksWriteNothing) {
  test::TempFolder dir;
  const std::string file = dir / "config.ini";
  const std::string original = FullText();
  // lines is pasted into the command line as it stands, so a case that needs quoting carries its
  // own ShellQuoted.
  struct Case {
    std::string lines;
    // Expected exit code: 2 for lines refused as the reader would pass them over, 1 for values
    // outside their bounds.
    int status;
    std::string errPart;  // a part of the message on standard error
    // An empty part always matches, since std::string::find of an empty string returns 0.
    std::string outPart;  // a part of standard output (the failing checks)
  };
  const Case cases[] = {
      // The reader would pass these over: exit 2, naming the line.
      {"qq-1", 2, "\"qq-1\" sets nothing", ""},
      {"xo-120 ua300-x.y", 2, "\"ua300-x.y\" sets nothing", ""},
      {"la5-x", 2, "\"la5-x\"", ""},
      {"sd-123456", 2, "\"sd-123456\"", ""},
      {ShellQuoted("oa-中"), 2, "outside code page 1251", ""},
      {ShellQuoted("xo-1\nsd-2"), 2, "line break", ""},
      // A value out of its item's bounds would silently become the default.
      {"xo-500", 1, "500 is outside 1..180", ""},
      {"cm-1.200", 1, "200 is outside 1..120", ""},
  };
  // The file is rewritten for each case, so every case is judged against the same original bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    test::WriteBytes(file, original);
    const test::CliRun r = RunCliLine("set " + ShellQuoted(file) + " " + c.lines);
    EXPECT_EQ(r.exit, c.status);
    EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(c.outPart), std::string::npos) << r.out;
    // A refusal must leave the file byte for byte as it was.
    EXPECT_TRUE(test::ReadBytes(file) == original);
  }
}

TEST(SetCli, AFailingCheckIsPrintedAsCheckPrintsIt) {
  test::TempFolder dir;
  const std::string file = dir / "config.ini";
  const std::string original = FullText();
  test::WriteBytes(file, original);
  // changed.ini holds exactly what set would produce, so check on it yields the output that set
  // must reproduce.
  test::WriteBytes(dir / "changed.ini", original + "ip1-300,1,1,1\r\n");
  const test::CliRun check = RunCliLine("check " + ShellQuoted(dir / "changed.ini"));
  // Stops here if the premise fails, because a passing check would make the comparisons below
  // meaningless.
  ASSERT_EQ(check.exit, 1) << "the address must fail a check";
  const test::CliRun r = RunCliLine("set " + ShellQuoted(file) + " ip1-300,1,1,1");
  EXPECT_EQ(r.exit, 1);
  // Standard output must match check's byte for byte, not merely name the same failure.
  EXPECT_EQ(r.out, check.out);
  EXPECT_NE(r.err.find("not written"), std::string::npos) << r.err;
  EXPECT_TRUE(test::ReadBytes(file) == original);
}

TEST(SetCli, AnEncipheredInputNeedsOut) {
  test::TempFolder dir;
  const std::string cry = dir / "site.cry";
  const std::string text = FullText();
  // The enciphered input uses the typed key "secret", which every run below passes with --key
  // except the last.
  test::WriteBytes(cry, test::BuildCryFile(test::LayoutFor(text, "secret")));
  const std::string before = test::ReadBytes(cry);

  // With no -o, set refuses with exit 2 and names the missing "-o OUT" option in its message.
  test::CliRun r = RunCliLine("set " + ShellQuoted(cry) + " xo-100 --key secret");
  EXPECT_EQ(r.exit, 2);
  EXPECT_NE(r.err.find("-o OUT"), std::string::npos) << r.err;
  // An OUT that ends in .cry is refused the same way, and no file is created.
  r = RunCliLine("set " + ShellQuoted(cry) + " xo-100 --key secret -o " + ShellQuoted(dir / "other.cry"));
  EXPECT_EQ(r.exit, 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "other.cry"));

  // With a plain OUT, the deciphered text plus the line is written normalized, and the enciphered
  // input is left untouched.
  r = RunCliLine("set " + ShellQuoted(cry) + " xo-100 --key secret -o " + ShellQuoted(dir / "plain.ini"));
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(test::ReadBytes(cry), before);
  EXPECT_EQ(test::ReadBytes(dir / "plain.ini"), Normalized(text + "xo-100\r\n"));

  // A wrong key gives exit 5 and no output file.
  r = RunCliLine("set " + ShellQuoted(cry) + " xo-100 --key wrong -o " + ShellQuoted(dir / "wrong.ini"));
  EXPECT_EQ(r.exit, 5);
  EXPECT_FALSE(std::filesystem::exists(dir / "wrong.ini"));
}

TEST(SetCli, UsageAndWriteFailures) {
  test::TempFolder dir;
  const std::string file = dir / "config.ini";
  test::WriteBytes(file, FullText());
  // Four usage errors: no file, no lines, -o with no name, and an unknown option.
  for (const std::string& args : {std::string("set"), "set " + ShellQuoted(file), "set " + ShellQuoted(file) + " -o",
                                  "set " + ShellQuoted(file) + " xo-1 --bogus"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(RunCliLine(args).exit, 2);
  }
  // A missing input gives exit 2, the same as a usage error, not 1.
  EXPECT_EQ(RunCliLine("set " + ShellQuoted(dir / "missing.ini") + " xo-100").exit, 2);
  // The output's folder does not exist: exit 1 with "cannot write", and the input is not changed.
  const test::CliRun r = RunCliLine("set " + ShellQuoted(file) + " xo-100 -o " + ShellQuoted(dir / "no/such/out.ini"));
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
  EXPECT_EQ(test::ReadBytes(file), FullText());
}

}  // namespace
}  // namespace orv
