// orvcfg-cli against inputs and outputs that are not what a configuration
// file is: folders, devices, FIFOs, huge files, unreadable and missing files,
// names that are not UTF-8, a full or closed standard output, and report
// targets that are not regular files. Each row: the input, the sub-command,
// the exit status and the start of the message. Every run is a child process
// that is killed after a few seconds, so a row that would block fails instead
// of hanging the suite.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "files/ReadFile.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

using test::CliRun;
using test::RunCli;
using test::Stdout;

std::string Fixture() { return std::string(ORV_FIXTURES_DIR) + "/full.ini"; }

class CliHostileInput : public ::testing::Test {
 protected:
  // Each test gets a fresh folder with two FIFOs, a symbolic link to /dev/zero, two folders named
  // like configuration files, a sparse file and a file of exactly kPlainFileLimit bytes; dir_ is
  // declared before fifo_, so the folder exists when SetUp runs.
  void SetUp() override {
    fifo_ = dir_ / "pipe.ini";
    // mkfifo returns 0 only if it made the FIFO; on failure the assertion ends SetUp and the test
    // does not run.
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir_ / "pipe.cry").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir_ / "zero.ini").c_str()), 0);
    fs::create_directory(dir_ / "folder.ini");
    fs::create_directory(dir_ / "folder.cry");
    // Sparse: 200 MB of nothing on the disk.
    test::WriteBytes(dir_ / "huge.ini", "xo-120\r\n");
    // The eight bytes are extended with zero bytes to 200 << 20 = 209715200 bytes, well past
    // kPlainFileLimit.
    fs::resize_file(dir_ / "huge.ini", 200u << 20);
    test::WriteBytes(dir_ / "exact.ini", std::string(kPlainFileLimit, ' '));
  }

  // Asks a real report run: if standard error lacks "no PDF output", a report part is present; the
  // probe PDF is removed so later checks of the folder do not see it.
  bool ReportHasPdf() {
    const CliRun probe = RunCli({"report", Fixture(), "-o", dir_ / "probe.pdf"}, dir_.path().string());
    fs::remove(dir_ / "probe.pdf");
    return probe.err.find("no PDF output") == std::string::npos;
  }

  test::TempFolder dir_;
  std::string fifo_;
};

// out says how the child's standard output is set up: captured, full or closed.
struct Row {
  const char* what;
  std::vector<std::string> args;
  int exit;
  std::string messageStart;  // the start of standard error
  Stdout out = Stdout::kCaptured;
};

void ExpectRow(const Row& row, const CliRun& run) {
  SCOPED_TRACE(row.what);
  // A child that was killed for running too long fails here before its exit status and output are
  // compared.
  ASSERT_FALSE(run.timedOut) << "blocked";
  EXPECT_LT(run.seconds, 5.0);
  EXPECT_EQ(run.exit, row.exit) << run.err;
  EXPECT_EQ(run.err.substr(0, row.messageStart.size()), row.messageStart);
  // On failure nothing may reach standard output, and standard error is one line: its only newline
  // is its last byte.
  if (row.exit != 0) {
    EXPECT_EQ(run.out, "");
    // One line, unless it is the usage.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

TEST_F(CliHostileInput, EveryInputThatIsNotAReadableConfigurationIsRefusedAtOnce) {
  const std::string d = dir_.path().string() + "/";
  const std::string cannot = "orvcfg-cli: cannot read ";
  const std::string notRegular = ": not a regular file\n";
  const std::string tooLarge = ": larger than " + std::to_string(kPlainFileLimit) + " bytes";
  // Messages are built with strerror so they match the text of the C library the tool runs on.
  const std::string isDir = std::string(": ") + std::strerror(EISDIR) + "\n";
  const std::string missing = std::string(": ") + std::strerror(ENOENT) + "\n";
  // Plain inputs that cannot be read give 2, enciphered ones 3 with or without a key, and a full
  // or closed standard output gives 1, --help included.
  std::vector<Row> rows = {
      {"a folder named *.ini", {"normalize", d + "folder.ini"}, 2, cannot + d + "folder.ini" + isDir},
      {"a folder, check", {"check", d + "folder.ini"}, 2, cannot + d + "folder.ini" + isDir},
      {"a link to /dev/zero", {"normalize", d + "zero.ini"}, 2, cannot + d + "zero.ini" + notRegular},
      {"a link to /dev/zero, check", {"check", d + "zero.ini"}, 2, cannot + d + "zero.ini" + notRegular},
      {"a FIFO", {"normalize", fifo_}, 2, cannot + fifo_ + notRegular},
      {"a FIFO, check", {"check", fifo_}, 2, cannot + fifo_ + notRegular},
      {"200 MB, sparse", {"normalize", d + "huge.ini"}, 2, cannot + d + "huge.ini" + tooLarge},
      {"a missing file", {"normalize", d + "none.ini"}, 2, cannot + d + "none.ini" + missing},
      {"a missing .cry", {"normalize", d + "none.cry", "--key", "k"}, 3, cannot + d + "none.cry" + missing},
      {"a missing .cry without a key", {"decrypt", d + "none.cry"}, 3, cannot + d + "none.cry" + missing},
      {"a folder named *.cry", {"decrypt", d + "folder.cry", "--key", "k"}, 3, cannot + d + "folder.cry" + isDir},
      {"a FIFO named *.cry", {"decrypt", d + "pipe.cry", "--key", "k"}, 3, cannot + d + "pipe.cry" + notRegular},
      {"standard output full", {"defaults"}, 1, "orvcfg-cli: cannot write to standard output: ", Stdout::kFull},
      {"standard output full, normalize",
       {"normalize", Fixture()},
       1,
       "orvcfg-cli: cannot write to standard output: ",
       Stdout::kFull},
      {"standard output closed", {"defaults"}, 1, "orvcfg-cli: cannot write to standard output: ", Stdout::kClosed},
      {"standard output closed, help", {"--help"}, 1, "orvcfg-cli: cannot write to standard output: ", Stdout::kClosed},
  };
  const bool pdf = ReportHasPdf();
  if (pdf) {
    rows.push_back({"report of a link to /dev/zero",
                    {"report", d + "zero.ini", "-o", d + "out.pdf"},
                    2,
                    cannot + d + "zero.ini" + notRegular});
    rows.push_back({"report of a folder",
                    {"report", d + "folder.ini", "-o", d + "out.pdf"},
                    2,
                    cannot + d + "folder.ini" + isDir});
  }
  for (const Row& row : rows) ExpectRow(row, RunCli(row.args, dir_.path().string(), row.out));
  // No refused report left a PDF behind, and the FIFO is still a FIFO.
  EXPECT_FALSE(fs::exists(dir_ / "out.pdf"));
  EXPECT_TRUE(fs::is_fifo(fifo_));
}

TEST_F(CliHostileInput, AFileAtTheLimitIsReadAndOneByteMoreIsNot) {
  const std::string path = dir_ / "exact.ini";
  // A file of exactly kPlainFileLimit bytes is read; one byte more gives status 2 and "larger
  // than".
  EXPECT_EQ(RunCli({"normalize", path}, dir_.path().string()).exit, 0);
  test::WriteBytes(path, std::string(kPlainFileLimit + 1, ' '));
  const CliRun run = RunCli({"normalize", path}, dir_.path().string());
  EXPECT_EQ(run.exit, 2);
  EXPECT_NE(run.err.find("larger than"), std::string::npos) << run.err;
}

TEST_F(CliHostileInput, AFileWithoutReadPermissionGivesTheSystemsReason) {
  // The superuser reads any file, so the tool then runs as the user nobody.
  std::vector<std::string> command = {ORV_CLI_PATH};
  // As root, setpriv runs the tool as user and group 65534 with no supplementary groups; without
  // setpriv the test is skipped.
  if (::geteuid() == 0) {
    if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "running as root without setpriv";
    command = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", ORV_CLI_PATH};
  }
  // The folder gets mode 755 so the other user can reach the file, and the refusal comes only from
  // the file's own mode of none.
  fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  const std::string path = dir_ / "locked.ini";
  test::WriteBytes(path, "xo-120\r\n");
  fs::permissions(path, fs::perms::none);
  command.push_back("normalize");
  command.push_back(path);
  // Standard output and error are opened before the program runs, so the
  // user nobody needs no right to write here.
  const CliRun run = test::RunProgram(command, dir_.path().string());
  ASSERT_NE(run.exit, -1) << "killed or did not exit";
  EXPECT_EQ(run.exit, 2);
  EXPECT_EQ(run.err, "orvcfg-cli: cannot read " + path + ": " + std::strerror(EACCES) + "\n");
}

TEST_F(CliHostileInput, ANameThatIsNotUtf8IsReadUnderItsOwnBytes) {
  // The bytes 0xFF 0xFE are not valid UTF-8; the tool must open the file under exactly these bytes
  // and print the fixture unchanged.
  const std::string name = dir_ / "\xff\xfe.ini";
  test::WriteBytes(name, test::ReadBytes(Fixture()));
  const CliRun run = RunCli({"normalize", name}, dir_.path().string());
  EXPECT_EQ(run.exit, 0) << run.err;
  EXPECT_EQ(run.out, test::ReadBytes(Fixture()));
}

TEST_F(CliHostileInput, AReportTargetThatIsNotARegularFileIsRefusedAndLeftAsItWas) {
  if (!ReportHasPdf()) GTEST_SKIP() << "orvcfg-cli built without Qt";
  const std::string folder = dir_ / "folder.pdf";
  fs::create_directory(folder);
  test::WriteBytes(folder + "/inside", "kept");
  const std::string pipe = dir_ / "pipe.pdf";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string toPipe = dir_ / "link.pdf";  // a link to the FIFO
  ASSERT_EQ(::symlink(pipe.c_str(), toPipe.c_str()), 0);
  // A FIFO, a link to it and a folder are each refused with status 1, and afterwards each is
  // checked to be as it was.
  const Row rows[] = {
      {"a FIFO", {"report", Fixture(), "-o", pipe}, 1, "orvcfg-cli: cannot write " + pipe + ": not a regular file\n"},
      {"a link to a FIFO",
       {"report", Fixture(), "-o", toPipe},
       1,
       "orvcfg-cli: cannot write " + toPipe + ": not a regular file\n"},
      {"a folder",
       {"report", Fixture(), "-o", folder},
       1,
       "orvcfg-cli: cannot write " + folder + ": " + std::strerror(EISDIR) + "\n"},
  };
  for (const Row& row : rows) ExpectRow(row, RunCli(row.args, dir_.path().string()));
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_symlink(toPipe));
  EXPECT_EQ(test::ReadBytes(folder + "/inside"), "kept");
  // Nothing was left beside the targets either.
  for (const std::string& entry : dir_.Entries()) EXPECT_EQ(entry.find(".tmp"), std::string::npos) << entry;
}

TEST_F(CliHostileInput, AReportNameThatIsNotUtf8IsWrittenUnderExactlyThoseBytes) {
  if (!ReportHasPdf()) GTEST_SKIP() << "orvcfg-cli built without Qt";
  const std::string name = "\xcf\xf0\xe8\xe1\xee\xf0 \xff.pdf";  // cp1251 "Прибор", then 0xFF
  const CliRun run = RunCli({"report", Fixture(), "-o", dir_ / name}, dir_.path().string());
  ASSERT_EQ(run.exit, 0) << run.err;
  EXPECT_EQ(test::ReadBytes(dir_ / name).substr(0, 5), "%PDF-");
  bool found = false;
  // Looking for the exact bytes in the folder listing shows the PDF was written under that name
  // and not under a re-encoded one.
  for (const std::string& entry : dir_.Entries()) found = found || entry == name;
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace orv
