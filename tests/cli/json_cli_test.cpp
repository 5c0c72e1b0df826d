// orvcfg-cli export and import as a user runs them: import of an export
// gives exactly normalize's bytes, to standard output or to -o OUT.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/CliRun.h"
#include "support/CryWriter.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

using test::RunCliLine;
using test::ShellQuoted;

// For the full sample, a hand-made file holding the first third of it, and an enciphered file
// opened with key secret, export then import gives normalize's bytes, printed or written with -o.
TEST(JsonCli, ImportOfAnExportGivesNormalizesBytes) {
  test::TempFolder dir;
  const std::string full = test::ReadBytes(std::string(ORV_FIXTURES_DIR) + "/full.ini");
  // A hand-made plain file and an enciphered one without a file key.
  test::WriteBytes(dir / "messy.ini", "; copy\r\n  XO - 100\r\n" + full.substr(0, full.size() / 3));
  test::WriteBytes(dir / "site.cry", test::BuildCryFile(test::LayoutFor("xo-100\r\nsd-30\r\n", "secret")));
  for (const std::string& input : {std::string(ORV_FIXTURES_DIR) + "/full.ini", dir / "messy.ini", dir / "site.cry"}) {
    SCOPED_TRACE(input);
    // Only the .cry input needs --key, for both normalize and export; the JSON document is
    // imported without one.
    const std::string key = input.ends_with(".cry") ? " --key secret" : "";
    const test::CliRun normalized = RunCliLine("normalize " + ShellQuoted(input) + key);
    ASSERT_EQ(normalized.exit, 0) << normalized.err;
    const test::CliRun exported = RunCliLine("export " + ShellQuoted(input) + key + " --json");
    ASSERT_EQ(exported.exit, 0) << exported.err;
    ASSERT_TRUE(nlohmann::json::accept(exported.out));
    test::WriteBytes(dir / "doc.json", exported.out);

    const test::CliRun imported = RunCliLine("import " + ShellQuoted(dir / "doc.json"));
    ASSERT_EQ(imported.exit, 0) << imported.err;
    // Comparing with == keeps two long outputs out of the failure message.
    EXPECT_TRUE(imported.out == normalized.out);
    EXPECT_EQ(imported.err, "");

    const test::CliRun saved =
        RunCliLine("import " + ShellQuoted(dir / "doc.json") + " -o " + ShellQuoted(dir / "out.ini"));
    ASSERT_EQ(saved.exit, 0) << saved.err;
    EXPECT_EQ(saved.out, "");
    EXPECT_TRUE(test::ReadBytes(dir / "out.ini") == normalized.out);
  }
}

TEST(JsonCli, FailuresAndUsage) {
  test::TempFolder dir;
  const std::string full = ShellQuoted(std::string(ORV_FIXTURES_DIR) + "/full.ini");
  test::WriteBytes(dir / "bad.json", R"({"items": {"xo": {"delay": 500}}})");
  test::WriteBytes(dir / "broken.json", "{");
  test::WriteBytes(dir / "old.ini", "xo-1\r\n");
  struct Case {
    std::string args;
    int status;
    std::string errPart;
  };
  const Case cases[] = {
      {"export " + full, 2, "usage"},
      {"export --json", 2, "usage"},
      {"export " + full + " --json --json", 2, "usage"},
      {"export " + ShellQuoted(dir / "missing.ini") + " --json", 2, "cannot read"},
      {"import", 2, "usage"},
      {"import " + ShellQuoted(dir / "missing.json"), 2, "cannot read"},
      {"import " + ShellQuoted(dir / "broken.json"), 2, "not valid JSON"},
      {"import " + ShellQuoted(dir / "bad.json") + " -o " + ShellQuoted(dir / "old.ini"), 2,
       "bad.json: items.xo.delay: 500 is out of range: 1 to 180 (line 1, column 28)\n"},
      {"schema x", 2, "usage"},
      {"import " + ShellQuoted(dir / "broken.json") + " -o " + ShellQuoted(dir / "x.cry"), 2, ".cry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const test::CliRun r = RunCliLine(c.args);
    EXPECT_EQ(r.exit, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
  }
  // A refused document leaves OUT as it was.
  EXPECT_EQ(test::ReadBytes(dir / "old.ini"), "xo-1\r\n");
}

}  // namespace
}  // namespace orv
