/*
 * Tests SaveFileSafely and the device-drive helpers in a real temporary folder. SaveFileSafely
 * writes the bytes to a file beside the target through WriteTempBeside and then puts it over the
 * target with ReplaceWith. A failed write, or a folder that does not exist, is reported as
 * CannotCreate; a failed replace, or a target that cannot be replaced, is reported as
 * CannotReplace. Each failing save here leaves the folder holding only what it held before.
 * Failures are forced by FailingPlatform or by a file size limit set in a forked child.
 * WriteToDeviceRoot writes config.ini and then the clock file, and DeviceIsArmed looks for
 * lock.txt in a path's folder.
 */
#include "files/SafeSave.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "files/DeviceDrive.h"
#include "files/PosixFilePlatform.h"
#include "files/TempFolder.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"

namespace orv {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;
namespace fs = std::filesystem;

// A platform whose chosen step fails, the rest done for real.
class FailingPlatform : public PosixFilePlatform {
 public:
  // Each flag makes its step return false before it writes anything, so the failure lands at a
  // known point while the other step still runs on the real disk.
  bool failTemp = false;
  bool failReplace = false;
  bool WriteTempBeside(const std::string& target, std::string_view bytes, std::string& tempPath) override {
    if (failTemp) return false;
    return PosixFilePlatform::WriteTempBeside(target, bytes, tempPath);
  }
  bool ReplaceWith(const std::string& from, const std::string& to) override {
    if (failReplace) return false;
    return PosixFilePlatform::ReplaceWith(from, to);
  }
};

// Runs `save` in a child process whose file size limit is `limit` bytes (with
// SIGXFSZ ignored, a write past the limit fails with EFBIG) and returns the
// child's SaveError.
SaveError SaveUnderSizeLimit(rlim_t limit, const std::function<SaveError()>& save) {
  // The limit is set only in a child so the test process itself can still write freely. The
  // child's exit status carries the SaveError, so its values must fit in the eight bits that
  // WEXITSTATUS returns.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit rl{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &rl);
    ::_exit(static_cast<int>(save()));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  return static_cast<SaveError>(WEXITSTATUS(status));
}

// Lines are added until the text holds at least 200000 bytes, far beyond the 4096 and 1000 byte
// limits used below, so every write is cut off partway through.
std::string BigText() {
  std::string text;
  for (int i = 0; text.size() < 200000; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(SaveFileSafely, CreatesANewFileWithExactlyTheBytesAndLeavesNothingElse) {
  TempFolder dir;
  // Nine bytes with an embedded NUL, CR LF pairs and a byte above 0x7F. The length argument is
  // needed because the literal alone would end at the NUL and keep only the four bytes before it.
  const std::string bytes("a\r\nb\0c\xE0\r\n", 9);
  EXPECT_EQ(SaveFileSafely(dir / "new.ini", bytes), SaveError::None);
  EXPECT_EQ(ReadBytes(dir / "new.ini"), bytes);
  // Only the new file is present, so no temporary file remains beside it.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"new.ini"});
}

TEST(SaveFileSafely, ReplacesAWritableFileAndKeepsItsPermissions) {
  TempFolder dir;
  // The old text is longer than the new one, so any leftover tail would show in the read below.
  WriteBytes(dir / "c.ini", "old text that is longer than the new one");
  fs::permissions(dir / "c.ini", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(SaveFileSafely(dir / "c.ini", "new"), SaveError::None);
  EXPECT_EQ(ReadBytes(dir / "c.ini"), "new");
  // The replaced file keeps the owner read-write, group read mode set above, rather than the mode
  // of a freshly made file.
  EXPECT_EQ(fs::status(dir / "c.ini").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"c.ini"});
}

TEST(SaveFileSafely, RefusesAFileWithoutWritePermissionBits) {
  TempFolder dir;
  WriteBytes(dir / "c.ini", "old");
  fs::permissions(dir / "c.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The old content stays, and no temporary file is left beside it.
  EXPECT_EQ(SaveFileSafely(dir / "c.ini", "new"), SaveError::CannotReplace);
  EXPECT_EQ(ReadBytes(dir / "c.ini"), "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"c.ini"});
}

TEST(SaveFileSafely, RefusesToReplaceAFolder) {
  TempFolder dir;
  fs::create_directory(dir / "c.ini");
  // A folder at the target's path is neither replaced nor removed.
  EXPECT_EQ(SaveFileSafely(dir / "c.ini", "new"), SaveError::CannotReplace);
  EXPECT_TRUE(fs::is_directory(dir / "c.ini"));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"c.ini"});
}

TEST(SaveFileSafely, AMissingFolderMeansTheFileCannotBeCreated) {
  TempFolder dir;
  // The parent folder does not exist, so the first step already fails and nothing at all is
  // created.
  EXPECT_EQ(SaveFileSafely(dir / "missing/c.ini", "new"), SaveError::CannotCreate);
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(SaveFileSafely, AWriteThatFailsMidwayLeavesTheOldFileByteIdentical) {
  TempFolder dir;
  const std::string old = "the old configuration\r\n";
  WriteBytes(dir / "c.ini", old);
  const std::string path = dir / "c.ini";
  const std::string big = BigText();
  // With a 4096-byte limit, the write of the 200000 bytes fails with EFBIG partway. The save
  // reports CannotCreate, the old file is untouched, and the partial temporary file is gone.
  EXPECT_EQ(SaveUnderSizeLimit(4096, [&] { return SaveFileSafely(path, big); }), SaveError::CannotCreate);
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"c.ini"});
}

TEST(SaveFileSafely, AFailedReplaceKeepsTheOldFileAndRemovesTheNewOne) {
  TempFolder dir;
  WriteBytes(dir / "c.ini", "old");
  FailingPlatform platform;
  platform.failReplace = true;
  // ReplaceWith fails after the new bytes were written beside the target; the entries check shows
  // that this written file was removed again.
  EXPECT_EQ(SaveFileSafely(dir / "c.ini", "new", platform), SaveError::CannotReplace);
  EXPECT_EQ(ReadBytes(dir / "c.ini"), "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"c.ini"});
}

TEST(SaveFileSafely, SavingThroughALinkWritesItsTargetAndKeepsTheLink) {
  TempFolder dir;
  fs::create_directory(dir / "real");
  WriteBytes(dir / "real/c.ini", "old");
  fs::create_symlink("real/c.ini", dir / "link.ini");
  // The target is reached through the link, and the link itself stays a link rather than being
  // swapped for a plain file.
  EXPECT_EQ(SaveFileSafely(dir / "link.ini", "new"), SaveError::None);
  EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
  EXPECT_EQ(ReadBytes(dir / "real/c.ini"), "new");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link.ini", "real"}));
}

// Each error has a statement and a recommendation text, and None has an empty statement.
TEST(SaveErrorTexts, NameWhichStepFailed) {
  EXPECT_EQ(SaveErrorStatement(SaveError::CannotCreate), "Ошибка записи в файл - файл не может быть создан");
  EXPECT_EQ(SaveErrorRecommendation(SaveError::CannotCreate),
            "Проверьте отсутствие запрета записи и наличие свободного места");
  EXPECT_EQ(SaveErrorStatement(SaveError::CannotReplace), "Ошибка записи в файл - файл не может быть записан");
  EXPECT_EQ(SaveErrorRecommendation(SaveError::CannotReplace), "Проверьте отсутствие запрета записи");
  EXPECT_EQ(SaveErrorStatement(SaveError::None), "");
}

// The device drive.

std::string FullConfigurationBytes() {
  T_Command_DEVICE device;
  device.ResetToDefaults();
  device.Set_oa(W("Объект 7"));
  device.Set_gi("00112233AABB");
  return ConfigurationBytes(device);
}

TEST(WriteToDeviceRoot, WritesTheWritersBytesThenTheClockFile) {
  TempFolder drive;
  const std::string config = FullConfigurationBytes();
  WriteBytes(drive / "clock.txt", "an old clock file that is longer");
  EXPECT_EQ(WriteToDeviceRoot(drive.path().string(), config), SaveError::None);
  EXPECT_EQ(ReadBytes(drive / "config.ini"), config);
  // The clock file gets a fixed 21-byte text. The old one was 32 bytes, so the size check shows it
  // was replaced whole and not overwritten in place.
  EXPECT_EQ(ReadBytes(drive / "clock.txt"), std::string("PPKOP 7KTR clock file"));
  EXPECT_EQ(ReadBytes(drive / "clock.txt").size(), 21u);
  EXPECT_EQ(drive.Entries(), (std::vector<std::string>{"clock.txt", "config.ini"}));
}

TEST(WriteToDeviceRoot, AReadOnlyConfigIsNotReplacedAndNoClockFileIsWritten) {
  TempFolder drive;
  WriteBytes(drive / "config.ini", "old");
  fs::permissions(drive / "config.ini", fs::perms::owner_read);
  // The root is given here with a trailing slash and elsewhere without one, and both reach the
  // same config.ini. Since the config step fails, clock.txt is never created, so the clock file is
  // written only after a successful config.
  EXPECT_EQ(WriteToDeviceRoot(drive.path().string() + "/", FullConfigurationBytes()), SaveError::CannotReplace);
  EXPECT_EQ(ReadBytes(drive / "config.ini"), "old");
  EXPECT_EQ(drive.Entries(), std::vector<std::string>{"config.ini"});
}

TEST(WriteToDeviceRoot, AFailedConfigLeavesAnOldClockFileUntouched) {
  TempFolder drive;
  WriteBytes(drive / "config.ini", "old");
  WriteBytes(drive / "clock.txt", "old clock");
  const std::string root = drive.path().string();
  const std::string big = BigText();
  // The 1000-byte limit stops the config write. The old clock file keeps its text, which shows the
  // clock step is not reached.
  EXPECT_EQ(SaveUnderSizeLimit(1000, [&] { return WriteToDeviceRoot(root, big); }), SaveError::CannotCreate);
  EXPECT_EQ(ReadBytes(drive / "config.ini"), "old");
  EXPECT_EQ(ReadBytes(drive / "clock.txt"), "old clock");
  EXPECT_EQ(drive.Entries(), (std::vector<std::string>{"clock.txt", "config.ini"}));
}

TEST(WriteToDeviceRoot, AClockFileThatCannotBeWrittenIsPassedOver) {
  TempFolder drive;
  fs::create_directory(drive / "clock.txt");  // cannot be replaced by a file
  // A folder named clock.txt makes the clock step fail, yet the result stays None and config.ini
  // is written, so this clock failure does not become a save error.
  EXPECT_EQ(WriteToDeviceRoot(drive.path().string(), "cfg"), SaveError::None);
  EXPECT_EQ(ReadBytes(drive / "config.ini"), "cfg");
}

TEST(DeviceIsArmed, LooksForLockTxtBesideTheOpenedFile) {
  TempFolder dir;
  fs::create_directory(dir / "armed");
  WriteBytes(dir / "armed/lock.txt", "");
  WriteBytes(dir / "armed/config.ini", "x");
  WriteBytes(dir / "free.ini", "x");
  EXPECT_TRUE(DeviceIsArmed(dir / "armed/config.ini"));
  // Only the folder of the path matters: lock.txt beside a file that does not exist still counts,
  // and an empty path gives false.
  EXPECT_TRUE(DeviceIsArmed(dir / "armed/gone.cry"));  // the marker counts, not the file
  EXPECT_FALSE(DeviceIsArmed(dir / "free.ini"));
  EXPECT_FALSE(DeviceIsArmed(""));
}

}  // namespace
}  // namespace orv
