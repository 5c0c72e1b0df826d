// The safe save against owners, permissions and volumes that only the
// superuser can set up: other users' files, a tiny tmpfs and a read-only
// mount, each in a forked child (a private mount namespace for the mounts).
// Without the superuser these tests say they were skipped.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/ChildProcess.h"
#include "files/DeviceDrive.h"
#include "files/SafeSave.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

using test::BecomeUser;
using test::Findings;
using test::kNobody;
using test::kNogroup;
using test::ReadBytes;
using test::RunInChild;
using test::RunningAsRoot;
using test::TempFolder;
using test::WriteBytes;
namespace fs = std::filesystem;

// Group ID given to files and, as an extra group, to the saving user in the tests below.
constexpr gid_t kUsers = 100;

// Tests below compare st_ino to tell a replaced file from one written in place, and st_uid, st_gid
// and st_mode & 07777 to see what the save kept.
struct stat StatOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

std::string Filled(std::size_t size, char letter) { return std::string(size, letter); }

// Expands to an if statement whose body is GTEST_SKIP, so as a test's first statement it ends the
// test, reported as skipped, when not running as the superuser.
#define SKIP_UNLESS_ROOT() \
  if (!RunningAsRoot()) GTEST_SKIP() << "needs the superuser to set up other owners and mounts"

// As the superuser, the save replaces the file, as the changed inode shows, and still gives the
// new file each old owner, group and mode, including root as owner and the setgid bit in 02664.
TEST(SaveOverAnotherUsersFile, TheSuperuserKeepsItsOwnerGroupAndModeByReplacingIt) {
  SKIP_UNLESS_ROOT();
  struct Case {
    uid_t uid;
    gid_t gid;
    mode_t mode;
  };
  for (const Case& c : {Case{kNobody, kNogroup, 0600}, Case{0, kUsers, 0664}, Case{kNobody, kUsers, 0640},
                        Case{kNobody, kUsers, 02664}}) {
    SCOPED_TRACE(std::to_string(c.uid) + ":" + std::to_string(c.gid) + " " + std::to_string(c.mode));
    TempFolder dir;
    const std::string path = dir / "c.ini";
    WriteBytes(path, "old");
    ASSERT_EQ(::chown(path.c_str(), c.uid, c.gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    const ino_t inode = StatOf(path).st_ino;
    EXPECT_EQ(SaveFileSafely(path, "new"), SaveError::None);
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_uid, c.uid);
    EXPECT_EQ(after.st_gid, c.gid);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_NE(after.st_ino, inode);  // replaced whole
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"c.ini"});
  }
}

TEST(SaveOverAnotherUsersFile, AGroupMemberKeepsOwnerAndGroupReplacingWhereAllowedElseWritingInPlace) {
  SKIP_UNLESS_ROOT();
  // The saving user is nobody, with the group users besides its own.
  struct Case {
    uid_t uid;
    gid_t gid;
    bool inPlace;  // a new file could not be given this owner and group
  };
  for (const Case& c : {Case{0, kUsers, true}, Case{kNobody, kUsers, false}, Case{kNobody, kNogroup, false}}) {
    SCOPED_TRACE(std::to_string(c.uid) + ":" + std::to_string(c.gid));
    TempFolder dir;
    ::chmod(dir.path().c_str(), 0755);
    fs::create_directory(dir / "shared");
    ::chmod((dir / "shared").c_str(), 0777);  // the folder does not stand in the way
    const std::string path = dir / "shared/c.ini";
    WriteBytes(path, "the old text");
    ASSERT_EQ(::chown(path.c_str(), c.uid, c.gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    const ino_t inode = StatOf(path).st_ino;
    // The lambda runs in a forked child, so BecomeUser's change of identity stays out of the test
    // process. It returns BecomeUser's error text if that fails, and otherwise the findings' text,
    // which EXPECT_CHILD_PASSED checks.
    EXPECT_CHILD_PASSED(RunInChild([&] {
      if (std::string error = BecomeUser(kNobody, kNogroup, kUsers); !error.empty()) return error;
      Findings found;
      found.Equal(SaveFileSafely(path, "new"), SaveError::None, "save");
      return found.text();
    }));
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_uid, c.uid);
    EXPECT_EQ(after.st_gid, c.gid);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    EXPECT_EQ(after.st_ino == inode, c.inPlace);
    EXPECT_EQ(ReadBytes(path), "new");
    // Exactly one entry remains in shared, so neither way of saving leaves a temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "shared"), fs::directory_iterator()), 1);
  }
}

TEST(SaveIntoAFolderWithoutWritePermission, AWritableFileIsWrittenInPlaceAndANewOneIsRefused) {
  // The superuser ignores folder permissions, so the save runs as nobody then.
  TempFolder dir;
  ::chmod(dir.path().c_str(), 0755);
  fs::create_directory(dir / "locked");
  const std::string path = dir / "locked/config.ini";
  WriteBytes(path, "old text");
  WriteBytes(dir / "locked/clock.txt", "old clock");
  // As root, the folder and both files go to nobody, who keeps write permission on the files but
  // cannot add entries once the folder is 0555. Without root, the current user owns everything,
  // and the same 0555 applies.
  if (RunningAsRoot()) {
    ASSERT_EQ(::chown((dir / "locked").c_str(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chown((dir / "locked/clock.txt").c_str(), kNobody, kNogroup), 0);
  }
  ::chmod((dir / "locked").c_str(), 0555);
  const ino_t inode = StatOf(path).st_ino;
  const mode_t mode = StatOf(path).st_mode & 07777;
  EXPECT_CHILD_PASSED(RunInChild([&] {
    if (RunningAsRoot())
      if (std::string error = BecomeUser(kNobody, kNogroup, kNogroup); !error.empty()) return error;
    Findings found;
    found.Equal(SaveFileSafely(path, "new"), SaveError::None, "over the writable file");
    found.Equal(SaveFileSafely(dir / "locked/new.ini", "new"), SaveError::CannotCreate, "a new file");
    // Both config.ini and clock.txt already exist in locked, so the device write needs no new
    // entry there.
    found.Equal(WriteToDeviceRoot(dir / "locked", "device text"), SaveError::None, "the device files");
    return found.text();
  }));
  // config.ini ends with the device text because WriteToDeviceRoot ran after the first save, and
  // its inode and mode are those from before both writes, so each write was in place.
  EXPECT_EQ(ReadBytes(path), "device text");
  EXPECT_EQ(ReadBytes(dir / "locked/clock.txt"), std::string(kClockFileBytes));
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
  EXPECT_FALSE(fs::exists(dir / "locked/new.ini"));
  // Only config.ini and clock.txt remain: new.ini was not created, and no temporary file was left.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "locked"), fs::directory_iterator()), 2);
}

// A 64 KB tmpfs holding a 20 KB config.ini and 20 KB of other files: room
// for a 29 KB configuration, but not for a second copy beside the old one.
struct SmallDriveCase {
  const char* name;
  std::size_t newSize;  // 0: the device write of a 29 KB configuration
  const char* file;     // saved over, or created
  SaveError error;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const SmallDriveCase& c, std::ostream* out) { *out << c.name; }

class SaveOnASmallDrive : public ::testing::TestWithParam<SmallDriveCase> {};

// The tmpfs is mounted inside the child, so it exists only in that child's private mount
// namespace.
TEST_P(SaveOnASmallDrive, ReplacingInPlaceWhereASecondCopyDoesNotFit) {
  SKIP_UNLESS_ROOT();
  const SmallDriveCase& c = GetParam();
  TempFolder dir;
  const std::string drive = dir / "drive";
  fs::create_directory(drive);
  EXPECT_CHILD_PASSED(RunInChild([&] {
    if (std::string error = test::MountPrivateTmpfs(drive, "size=64k,mode=0755"); !error.empty()) return error;
    const std::string old = Filled(20 * 1024, 'o');
    const std::string other = Filled(20 * 1024, 'x');
    WriteBytes(drive + "/config.ini", old);
    WriteBytes(drive + "/other.bin", other);
    Findings found;
    struct statvfs volume {};
    ::statvfs(drive.c_str(), &volume);
    // After the two 20 KB files, about 24 KB of the 64 KB remain, less than the 29 KB a second
    // copy needs, so a save that fits must write in place.
    found.True(volume.f_bavail * volume.f_frsize < 29 * 1024, "the drive has room for a second copy");

    const std::string text = Filled(c.newSize ? c.newSize : 29 * 1024, 'n');
    const std::string path = drive + "/" + c.file;
    // A newSize of 0 selects WriteToDeviceRoot on the drive with a 29 KB text; otherwise
    // SaveFileSafely writes newSize bytes to the named file.
    const SaveError error = c.newSize ? SaveFileSafely(path, text) : WriteToDeviceRoot(drive, text);
    found.Equal(error, c.error, "save");
    const bool saved = c.error == SaveError::None;
    // config.ini holds the new text only after a successful save to it; every failure, and a save
    // to fresh.ini, must leave the old 20 KB there.
    found.Equal(ReadBytes(drive + "/config.ini"), saved && std::string(c.file) == "config.ini" ? text : old,
                "config.ini");
    found.Equal(ReadBytes(drive + "/other.bin"), other, "the other file");
    // The target exists after a save, or when it is config.ini, which was there before; a refused
    // fresh.ini must not remain, even partly written.
    found.Equal(fs::exists(path), saved || std::string(c.file) == "config.ini", "the saved file exists");
    const auto entries = std::distance(fs::directory_iterator(drive), fs::directory_iterator());
    // Three entries follow the device write (config.ini, other.bin and clock.txt), and two follow
    // any other case.
    found.Equal(entries, c.newSize == 0 ? 3 : 2, "entries on the drive");
    return found.text();
  }));
}

// TooBigEvenInPlace needs 50 KB beside other.bin's 20 KB, which exceeds 64 KB. NewFile asks for 29
// KB in about 24 KB of free space. The last argument names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(Cases, SaveOnASmallDrive,
                         ::testing::Values(SmallDriveCase{"Fits", 29 * 1024, "config.ini", SaveError::None},
                                           SmallDriveCase{"DeviceWrite", 0, "config.ini", SaveError::None},
                                           // Does not fit even in place: the old bytes are written back.
                                           SmallDriveCase{"TooBigEvenInPlace", 50 * 1024, "config.ini",
                                                          SaveError::CannotCreate},
                                           SmallDriveCase{"NewFile", 29 * 1024, "fresh.ini", SaveError::CannotCreate}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveOnAReadOnlyVolume, IsRefusedAsAFileThatCannotBeWritten) {
  SKIP_UNLESS_ROOT();
  TempFolder dir;
  ::chmod(dir.path().c_str(), 0755);
  const std::string drive = dir / "drive";
  fs::create_directory(drive);
  EXPECT_CHILD_PASSED(RunInChild([&] {
    // The tmpfs mode 0777 and c.ini's 0666 leave only the read-only remount in the way, so each
    // refusal comes from the mount and not from permissions.
    if (std::string error = test::MountPrivateTmpfs(drive, "size=64k,mode=0777"); !error.empty()) return error;
    WriteBytes(drive + "/config.ini", "old");
    WriteBytes(drive + "/c.ini", "old");
    ::chmod((drive + "/c.ini").c_str(), 0666);  // writable by anyone but for the mount
    if (std::string error = test::RemountReadOnly(drive); !error.empty()) return error;
    Findings found;
    found.Equal(SaveFileSafely(drive + "/c.ini", "new"), SaveError::CannotReplace, "over a file");
    found.Equal(SaveFileSafely(drive + "/new.ini", "new"), SaveError::CannotCreate, "a new file");
    found.Equal(WriteToDeviceRoot(drive, "new"), SaveError::CannotReplace, "the device files");
    found.Equal(ReadBytes(drive + "/c.ini"), std::string("old"), "c.ini");
    found.Equal(ReadBytes(drive + "/config.ini"), std::string("old"), "config.ini");
    // A refused device write must not create clock.txt either.
    found.True(!fs::exists(drive + "/clock.txt"), "clock.txt written");
    // The same as another user, who is not given the superuser's way round permissions.
    if (std::string error = BecomeUser(kNobody, kNogroup, kNogroup); !error.empty()) return error;
    found.Equal(SaveFileSafely(drive + "/c.ini", "new"), SaveError::CannotReplace, "over a file as nobody");
    return found.text();
  }));
}

}  // namespace
}  // namespace orv
