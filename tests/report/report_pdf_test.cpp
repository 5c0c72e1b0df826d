// orvcfg-cli report: the report of a full configuration as a PDF, read back
// as text.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "format/ConfigReader.h"
#include "model/Cp1251.h"
#include "model/OptionCatalogues.h"
#include "report/ConfigReport.h"
#include "support/CliRun.h"
#include "support/CryWriter.h"
#include "support/TempFolder.h"

namespace orv::report {
namespace {

namespace fs = std::filesystem;

struct ProcessResult {
  int status;
  std::string out, err;
};

class ReportPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the process id and the test name, so each test gets its own folder and
    // parallel processes do not share files; TearDown removes it.
    dir_ = fs::temp_directory_path() / ("orv_report_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // A probe run decides whether the suite can run at all: exit status 1 with "no PDF output" on
    // stderr means this build cannot write PDFs, so the test is skipped.
    const ProcessResult probe = Cli("report " + Fixture() + " -o " + (dir_ / "probe.pdf").string());
    if (probe.status == 1 && probe.err.find("no PDF output") != std::string::npos)
      GTEST_SKIP() << "orvcfg-cli built without Qt";
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Fixture() { return std::string(ORV_FIXTURES_DIR) + "/full.ini"; }

  // pdftotext, through the shell.
  ProcessResult Shell(const std::string& command) {
    const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    // The shell redirects both streams into files in dir_, which each call overwrites before they
    // are read back.
    const int raw = std::system((command + " >" + out.string() + " 2>" + err.string()).c_str());
    // A command ended by a signal reports -1 instead of an exit code.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadBytes(out), test::ReadBytes(err)};
  }
  // orvcfg-cli with the arguments written as shell words, run without a shell.
  ProcessResult Cli(const std::string& args) {
    // ShellWords splits the string as a shell would, so a quoted path with a blank stays one
    // argument; dir_ is passed as the run's folder.
    const test::CliRun run = test::RunCli(test::ShellWords(args), dir_.string());
    return {run.exit, run.out, run.err};
  }

  // The PDF's text with every run of blanks as one blank.
  std::string PdfText(const fs::path& pdf) {
    // -layout keeps each table row on one line, and "-" sends the text to stdout.
    const ProcessResult r = Shell("pdftotext -layout -enc UTF-8 '" + pdf.string() + "' -");
    EXPECT_EQ(r.status, 0) << "pdftotext (poppler-utils) is needed: " << r.err;
    std::string text;
    for (char c : r.out) {
      const bool blank = c == ' ' || c == '\t';
      // Blanks and tabs collapse into one blank, so "a \t  b" becomes "a b" and column widths do
      // not affect the searches below.
      if (blank && !text.empty() && text.back() == ' ') continue;
      text += blank ? ' ' : c;
    }
    return text;
  }

  fs::path dir_;
};

TEST_F(ReportPdf, FullConfigurationReadsBackAsText) {
  const fs::path pdf = dir_ / "full report.pdf";
  // The quotes keep "full report.pdf" as a single argument despite its blank.
  const ProcessResult r = Cli("report " + Fixture() + " -o '" + pdf.string() + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(test::ReadBytes(pdf).substr(0, 5), "%PDF-");
  const std::string text = PdfText(pdf);

  EXPECT_NE(text.find("Конфигурация устройства:(\"Склад_3\"/1A2B-3C4D-5E6F)"), std::string::npos);
  EXPECT_NE(text.find("Дата печати:"), std::string::npos);
  // Once blanks are collapsed, the empty signature fields read as "/ /".
  EXPECT_NE(text.find("Подпись: / /"), std::string::npos);

  // Every one of the 250 distinct keys has its row, once.
  T_Command_DEVICE device;
  // The expected rows are built from the same fixture, parsed by the library.
  LoadConfigurationText(device, test::ReadBytes(Fixture()));
  for (int key = 1; key <= kKeys; ++key) {
    // Rows start with the key number padded to three digits with '0', so key 7 gives "007". Names
    // are converted from CP1251 to UTF-8 to match pdftotext's output.
    const std::string row = PadNumber(key, 3, '0') + " " + Cp1251ToUtf8(device.KeyName(key)) + " " +
                            Cp1251ToUtf8(KeyRightShortName(device.KeyType(key)));
    const std::size_t at = text.find(row);
    EXPECT_NE(at, std::string::npos) << row;
    if (at != std::string::npos) {
      // A second search starting after the first match must fail, so each row appears exactly
      // once.
      EXPECT_EQ(text.find(row, at + 1), std::string::npos) << row;
    }
    EXPECT_NE(text.find(device.KeyCode(key)), std::string::npos) << key;
  }
}

TEST_F(ReportPdf, EncipheredInputIsReadWithItsKey) {
  const test::CryFileLayout layout = test::LayoutFor(test::ReadBytes(Fixture()), "secret", 30, '\x11');
  const fs::path cry = dir_ / "full.cry";
  std::ofstream(cry, std::ios::binary) << test::BuildCryFile(layout);

  const fs::path pdf = dir_ / "from cry.pdf";
  const ProcessResult r = Cli("report " + cry.string() + " --key secret -o '" + pdf.string() + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(PdfText(pdf).find("Конфигурация устройства:(\"Склад_3\"/1A2B-3C4D-5E6F)"), std::string::npos);

  const fs::path wrong = dir_ / "wrong.pdf";
  // A run with the wrong key must fail and leave no PDF behind.
  EXPECT_NE(Cli("report " + cry.string() + " --key other -o " + wrong.string()).status, 0);
  EXPECT_FALSE(fs::exists(wrong));
}

TEST_F(ReportPdf, WrongUsageAndUnwritableOutput) {
  struct Case {
    std::string args;
    int status;
  };
  const std::string missing = (dir_ / "missing.ini").string();
  // A missing -o, a missing output value or an unreadable input gives status 2; a folder that
  // cannot be written to gives status 1. Every case must report an error on stderr.
  for (const Case& c :
       {Case{"report " + Fixture(), 2}, Case{"report -o " + (dir_ / "a.pdf").string(), 2},
        Case{"report " + Fixture() + " -o", 2}, Case{"report " + missing + " -o " + (dir_ / "b.pdf").string(), 2},
        Case{"report " + Fixture() + " -o " + (dir_ / "no" / "such" / "c.pdf").string(), 1}}) {
    const ProcessResult r = Cli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_FALSE(r.err.empty()) << c.args;
  }
  EXPECT_FALSE(fs::exists(dir_ / "a.pdf"));
  EXPECT_FALSE(fs::exists(dir_ / "b.pdf"));
}

TEST_F(ReportPdf, AFailedRunKeepsTheFileItWouldReplace) {
  const fs::path pdf = dir_ / "kept.pdf";
  std::ofstream(pdf) << "old";
  // The failing run must leave the existing file's content unchanged; only the later successful
  // run replaces it with a PDF.
  EXPECT_EQ(Cli("report " + (dir_ / "missing.ini").string() + " -o " + pdf.string()).status, 2);
  EXPECT_EQ(test::ReadBytes(pdf), "old");
  EXPECT_EQ(Cli("report " + Fixture() + " -o " + pdf.string()).status, 0);
  EXPECT_EQ(test::ReadBytes(pdf).substr(0, 5), "%PDF-");
}

}  // namespace
}  // namespace orv::report
