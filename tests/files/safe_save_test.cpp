/*
 * Exercises SaveFileSafely, WriteToDeviceRoot, DeviceIsArmed and the SaveError texts against real
 * files in a temporary folder. Subclasses of PosixFilePlatform sit between the save and the disk:
 * one makes chosen steps fail, one records the name of each temporary file at the rename, and one
 * kills its own process before a numbered step. Fork-based helpers run a save in a child, either
 * under a file size limit or with such a kill, so the parent can inspect the folder afterwards.
 * The tests check the bytes, the inode, the mode and the exact folder listing. The inode shows
 * which of two paths a save took: a temporary file renamed over the target, which gives a new
 * inode, or a rewrite in place, which keeps it.
 */
#include "files/SafeSave.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "files/DeviceDrive.h"
#include "files/PosixFilePlatform.h"
#include "files/SaveTempName.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;
namespace fs = std::filesystem;

// A platform whose chosen steps fail, the rest done for real.
class FailingPlatform : public PosixFilePlatform {
 public:
  FileStatus createFails = FileStatus::Ok;   // reported by CreateTempBeside instead of creating
  FileStatus replaceFails = FileStatus::Ok;  // reported by ReplaceWith instead of renaming
  int rewritesFailing = 0;                   // this many writes put half of their bytes, then fail
  FileStatus CreateTempBeside(const std::string& target, FileHandle& file, std::string& tempPath) override {
    if (createFails != FileStatus::Ok) return createFails;
    return PosixFilePlatform::CreateTempBeside(target, file, tempPath);
  }
  FileStatus Rewrite(FileHandle file, std::string_view bytes) override {
    // Once the counter reaches zero, writes go through. With 1, the first write (the new text)
    // fails and the next one succeeds; with 2, that next write fails as well.
    if (rewritesFailing == 0) return PosixFilePlatform::Rewrite(file, bytes);
    --rewritesFailing;
    // Half of the bytes really land before the failure is reported, so the file is left partly
    // overwritten, as a write cut off midway would leave it.
    PosixFilePlatform::Rewrite(file, bytes.substr(0, bytes.size() / 2));
    return FileStatus::Failed;
  }
  FileStatus ReplaceWith(const std::string& from, const std::string& to) override {
    if (replaceFails != FileStatus::Ok) return replaceFails;
    return PosixFilePlatform::ReplaceWith(from, to);
  }
};

// Comparing this before and after a save tells a rename, which gives a new inode, from a write in
// place, which keeps it. If stat fails, st stays zeroed and 0 comes back.
ino_t InodeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_ino;
}

// Runs `save` in a child process whose file size limit is `limit` bytes (with
// SIGXFSZ ignored, a write past the limit fails with EFBIG) and returns the
// child's SaveError.
SaveError SaveUnderSizeLimit(rlim_t limit, const std::function<SaveError()>& save) {
  // The child applies the limit to itself only, so the test process can still write freely.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limits are both set to `limit`, so the child cannot raise its own soft limit
    // again.
    rlimit rl{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &rl);
    ::_exit(static_cast<int>(save()));
  }
  // Only the low 8 bits of the child's exit code survive, so a SaveError value round-trips only if
  // it lies in 0..255.
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  return static_cast<SaveError>(WEXITSTATUS(status));
}

std::string BigText() {
  std::string text;
  for (int i = 0; text.size() < 200000; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(SaveFileSafely, CreatesANewFileWithExactlyTheBytesAndLeavesNothingElse) {
  TempFolder dir;
  // The length 9 is given explicitly because the literal holds a NUL, where construction from a
  // plain char pointer would stop after "a\r\nb". The 0xE0 byte checks that non-ASCII bytes and
  // CRLF pass through unchanged.
  const std::string bytes("a\r\nb\0c\xE0\r\n", 9);
  EXPECT_EQ(SaveFileSafely(dir / "new.ini", bytes), SaveError::None);
  EXPECT_EQ(ReadBytes(dir / "new.ini"), bytes);
  // Only the target remains, so no temporary file was left behind.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"new.ini"});
}

TEST(SaveFileSafely, ReplacesAWritableFileAndKeepsItsPermissions) {
  TempFolder dir;
  // The old text is longer than "new", so a result of exactly "new" proves no tail of the old
  // bytes survived.
  WriteBytes(dir / "c.ini", "old text that is longer than the new one");
  fs::permissions(dir / "c.ini", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The mode 0640 set just above must come through the save unchanged.
  EXPECT_EQ(SaveFileSafely(dir / "c.ini", "new"), SaveError::None);
  EXPECT_EQ(ReadBytes(dir / "c.ini"), "new");
  EXPECT_EQ(fs::status(dir / "c.ini").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"c.ini"});
}

TEST(SaveFileSafely, RefusesAFileWithoutWritePermissionBits) {
  TempFolder dir;
  WriteBytes(dir / "c.ini", "old");
  fs::permissions(dir / "c.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Without any write bit the save refuses, and the old bytes stay as they were.
  EXPECT_EQ(SaveFileSafely(dir / "c.ini", "new"), SaveError::CannotReplace);
  EXPECT_EQ(ReadBytes(dir / "c.ini"), "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"c.ini"});
}

TEST(SaveFileSafely, RefusesToReplaceAFolder) {
  TempFolder dir;
  fs::create_directory(dir / "c.ini");
  // The folder is neither replaced nor removed.
  EXPECT_EQ(SaveFileSafely(dir / "c.ini", "new"), SaveError::CannotReplace);
  EXPECT_TRUE(fs::is_directory(dir / "c.ini"));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"c.ini"});
}

TEST(SaveFileSafely, AMissingFolderMeansTheFileCannotBeCreated) {
  TempFolder dir;
  // The parent folder is not created either, so dir stays empty.
  EXPECT_EQ(SaveFileSafely(dir / "missing/c.ini", "new"), SaveError::CannotCreate);
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(SaveFileSafely, APathWithANulByteIsRefusedAndTouchesNothing) {
  TempFolder dir;
  WriteBytes(dir / "KTR7_ab", "old");
  // Passed to the system, the path would end at the NUL and name KTR7_ab.
  EXPECT_EQ(SaveFileSafely(dir / "KTR7_ab" + std::string(1, '\0') + "c.ini", "new"), SaveError::CannotCreate);
  // The file that the truncated path would have named still holds its old bytes.
  EXPECT_EQ(ReadBytes(dir / "KTR7_ab"), "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"KTR7_ab"});
}

TEST(SaveFileSafely, AWriteThatFailsMidwayLeavesTheOldFileByteIdentical) {
  TempFolder dir;
  const std::string old = "the old configuration\r\n";
  WriteBytes(dir / "c.ini", old);
  const std::string path = dir / "c.ini";
  const std::string big = BigText();
  // The child's write to the temporary file fails with EFBIG past 4096 bytes. The result is
  // CannotCreate, the old file keeps its bytes, and the partial temporary file is gone.
  EXPECT_EQ(SaveUnderSizeLimit(4096, [&] { return SaveFileSafely(path, big); }), SaveError::CannotCreate);
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"c.ini"});
}

TEST(SaveFileSafely, AFailedReplaceKeepsTheOldFileAndRemovesTheNewOne) {
  // A read-only volume refuses; any other refusal of the rename leaves the
  // existing file to be written in place.
  struct Case {
    FileStatus replace;
    SaveError error;
    const char* after;
  };
  for (const Case& c :
       {Case{FileStatus::ReadOnlyVolume, SaveError::CannotReplace, "old"},
        Case{FileStatus::NotAllowed, SaveError::None, "new"}, Case{FileStatus::Failed, SaveError::None, "new"}}) {
    // The trace shows which FileStatus case failed.
    SCOPED_TRACE(static_cast<int>(c.replace));
    TempFolder dir;
    WriteBytes(dir / "c.ini", "old");
    const ino_t inode = InodeOf(dir / "c.ini");
    FailingPlatform platform;
    platform.replaceFails = c.replace;
    // On ReadOnlyVolume the save stops with the old text. On NotAllowed and Failed it writes "new"
    // into the existing file instead.
    EXPECT_EQ(SaveFileSafely(dir / "c.ini", "new", platform), c.error);
    EXPECT_EQ(ReadBytes(dir / "c.ini"), c.after);
    // The inode is unchanged in all three cases: the rename never happened, and the in-place
    // fallback keeps the same inode.
    EXPECT_EQ(InodeOf(dir / "c.ini"), inode);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"c.ini"});
  }
}

TEST(SaveFileSafely, ATemporaryFileThatCannotBeMadeLeavesTheExistingFileToBeWrittenInPlace) {
  struct Case {
    FileStatus create;
    SaveError overExisting;  // the existing file then holds the new text exactly when None
  };
  // Four kinds of refusal fall back to writing in place. Only FileStatus::Failed stops the save
  // with CannotCreate.
  for (const Case& c :
       {Case{FileStatus::NoRoom, SaveError::None}, Case{FileStatus::NotAllowed, SaveError::None},
        Case{FileStatus::ReadOnlyVolume, SaveError::None}, Case{FileStatus::AttributesNotKept, SaveError::None},
        Case{FileStatus::Failed, SaveError::CannotCreate}}) {
    SCOPED_TRACE(static_cast<int>(c.create));
    TempFolder dir;
    WriteBytes(dir / "c.ini", "the old text");
    const ino_t inode = InodeOf(dir / "c.ini");
    FailingPlatform platform;
    platform.createFails = c.create;
    EXPECT_EQ(SaveFileSafely(dir / "c.ini", "new", platform), c.overExisting);
    EXPECT_EQ(ReadBytes(dir / "c.ini"), c.overExisting == SaveError::None ? "new" : "the old text");
    // The inode is the same whether the file took the new text in place or kept the old one.
    EXPECT_EQ(InodeOf(dir / "c.ini"), inode);
    // A new file has nothing to write into.
    EXPECT_EQ(SaveFileSafely(dir / "fresh.ini", "new", platform), SaveError::CannotCreate);
    // The failed attempt on fresh.ini created nothing.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"c.ini"});
  }
}

TEST(SaveFileSafely, AFailedWriteInPlacePutsTheOldBytesBackOrSaysTheyAreLost) {
  struct Case {
    int failingWrites;
    SaveError error;
    const char* after;  // the text afterwards; null for neither the old nor the new one
  };
  const std::string old = "the old configuration, longer than the new one\r\n";
  // 0 failing writes gives the new text. 1 fails the new text midway, the old bytes are written
  // back, and the result is CannotCreate. 2 fails that restore too, so the result is LeftDamaged
  // and the file holds half-written bytes.
  for (const Case& c : {Case{0, SaveError::None, "new text"}, Case{1, SaveError::CannotCreate, old.c_str()},
                        Case{2, SaveError::LeftDamaged, nullptr}}) {
    SCOPED_TRACE(c.failingWrites);
    TempFolder dir;
    WriteBytes(dir / "c.ini", old);
    fs::create_hard_link(dir / "c.ini", dir / "other.ini");  // two names: written in place
    FailingPlatform platform;
    platform.rewritesFailing = c.failingWrites;
    EXPECT_EQ(SaveFileSafely(dir / "c.ini", "new text", platform), c.error);
    // The file is read through the other name, which shows the shared inode itself was written.
    const std::string after = ReadBytes(dir / "other.ini");
    if (c.after) {
      EXPECT_EQ(after, c.after);
    } else {
      // With two failures, the half-written content must match neither text.
      EXPECT_NE(after, old);
      EXPECT_NE(after, "new text");
    }
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"c.ini", "other.ini"}));
  }
}

TEST(SaveFileSafely, SavingThroughALinkWritesItsTargetAndKeepsTheLink) {
  TempFolder dir;
  fs::create_directory(dir / "real");
  WriteBytes(dir / "real/c.ini", "old");
  // The link is relative, so it resolves against dir.
  fs::create_symlink("real/c.ini", dir / "link.ini");
  EXPECT_EQ(SaveFileSafely(dir / "link.ini", "new"), SaveError::None);
  // The link itself stays a link after the save.
  EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
  // The link's target took the new text.
  EXPECT_EQ(ReadBytes(dir / "real/c.ini"), "new");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link.ini", "real"}));
}

// Sets the umask for one test and gives the old one back.
class UmaskScope {
 public:
  // umask returns the previous mask, which is kept so the destructor can restore it and later
  // tests see the original mask.
  explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskScope() { ::umask(old_); }

 private:
  mode_t old_;
};

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  // 07777 keeps the permission bits plus setuid, setgid and sticky, and drops the file type bits.
  return st.st_mode & 07777;
}

TEST(SaveFileSafely, TheReplacedFileKeepsItsModeExactlyWhateverTheUmask) {
  // With umask 022, a file made with 0666 would come out 0644. Modes such as 0666, 0646 and 0622
  // therefore show whether the save sets the old mode explicitly rather than leaving it to the
  // umask.
  UmaskScope mask(022);
  // 0200 is write-only, 0777 includes execute bits, and 02664 has setgid set.
  for (const mode_t mode : {0666, 0664, 0660, 0646, 0622, 0600, 0200, 0777, 02664}) {
    SCOPED_TRACE(mode);
    TempFolder dir;
    WriteBytes(dir / "c.ini", "old");
    ASSERT_EQ(::chmod((dir / "c.ini").c_str(), mode), 0);
    const ino_t inode = InodeOf(dir / "c.ini");
    EXPECT_EQ(SaveFileSafely(dir / "c.ini", "new"), SaveError::None);
    EXPECT_EQ(ModeOf(dir / "c.ini"), mode);
    EXPECT_NE(InodeOf(dir / "c.ini"), inode);  // replaced whole, not written over
    // For mode 0200 the owner could not read the result back, so read permission is added first.
    fs::permissions(dir / "c.ini", fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(dir / "c.ini"), "new");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"c.ini"});
  }
  // A new file gets the usual permissions.
  TempFolder dir;
  EXPECT_EQ(SaveFileSafely(dir / "new.ini", "new"), SaveError::None);
  // 0644 is 0666 with the umask's 022 cleared.
  EXPECT_EQ(ModeOf(dir / "new.ini"), 0644u);
}

TEST(SaveFileSafely, EveryNameOfAFileWithSeveralLinksSeesTheNewText) {
  struct Case {
    const char* savedAs;
    std::string text;
  };
  // Shorter and longer than the old text, through each name and a symbolic link.
  for (const Case& c :
       {Case{"a.ini", "new"}, Case{"b/b.ini", std::string(5000, 'x')}, Case{"link.ini", "via the link"}}) {
    SCOPED_TRACE(c.savedAs);
    TempFolder dir;
    fs::create_directory(dir / "b");
    WriteBytes(dir / "a.ini", "the old text of both names");
    ::chmod((dir / "a.ini").c_str(), 0640);
    fs::create_hard_link(dir / "a.ini", dir / "b/b.ini");
    fs::create_symlink("a.ini", dir / "link.ini");
    const ino_t inode = InodeOf(dir / "a.ini");
    const std::string& text = c.text;
    EXPECT_EQ(SaveFileSafely(dir / c.savedAs, text), SaveError::None);
    EXPECT_EQ(ReadBytes(dir / "a.ini"), text);
    EXPECT_EQ(ReadBytes(dir / "b/b.ini"), text);
    // The inode is unchanged under every name, so the file was written in place rather than
    // renamed, which would have split the two hard links.
    EXPECT_EQ(InodeOf(dir / "a.ini"), inode);
    EXPECT_EQ(InodeOf(dir / "b/b.ini"), inode);
    // Writing in place keeps 0640 without touching the mode.
    EXPECT_EQ(ModeOf(dir / "a.ini"), 0640u);
    EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a.ini", "b", "link.ini"}));
  }
}

// A name of exactly `bytes` bytes in UTF-8: Cyrillic letters (two bytes
// each), an "x" when needed, then ".ini".
std::string NameOfBytes(std::size_t bytes) {
  std::string name;
  while (name.size() + 4 + 2 <= bytes) name += "ж";
  // Trace for 255: letters are added while size + 6 <= 255, stopping at 250. Since 254 < 255, an
  // "x" brings it to 251, and ".ini" makes 255. For 242 the letters stop at 238, no "x" is added,
  // and ".ini" makes 242.
  if (name.size() + 4 < bytes) name += "x";
  return name + ".ini";
}

TEST(SaveFileSafely, NamesUpToTheSystemsLimitAreSavedNewAndOverAnOldFile) {
  // Lengths run up to 255 bytes, the usual per-name limit on Linux filesystems.
  for (const std::size_t bytes : {242u, 243u, 250u, 254u, 255u}) {
    SCOPED_TRACE(bytes);
    const std::string name = NameOfBytes(bytes);
    ASSERT_EQ(name.size(), bytes);
    TempFolder dir;
    EXPECT_EQ(SaveFileSafely(dir / name, "first"), SaveError::None);
    // The second save goes through a temporary file beside the target. It succeeds even at 255
    // bytes because the temporary name does not grow with the target's name.
    EXPECT_EQ(SaveFileSafely(dir / name, "second"), SaveError::None);
    EXPECT_EQ(ReadBytes(dir / name), "second");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{name});
  }
  // Past the limit the file cannot be created, and nothing is left.
  TempFolder dir;
  // A 256-byte name is over the limit and fails with CannotCreate.
  EXPECT_EQ(SaveFileSafely(dir / NameOfBytes(256), "x"), SaveError::CannotCreate);
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(SaveFileSafely, RemovesTheLeftoversOfCutOffSavesAndNothingElse) {
  TempFolder dir;
  struct Entry {
    const char* name;
    bool removed;
  };
  const Entry entries[] = {
      {".orvcfg-Ab3xYz.tmp", true},        // ours, abandoned
      {".orvcfg-000000.tmp", true},        //
      {".c.ini.k3j4h5g6.tmp", true},       // the earlier naming, for the file being saved
      {".orvcfg-Held00.tmp", false},       // a save in progress holds it
      {".orvcfg-Ab3xY.tmp", false},        // not the pattern
      {".orvcfg-Ab3x-z.tmp", false},       //
      {".orvcfg-Ab3xYz.tmp.bak", false},   //
      {"orvcfg-Ab3xYz.tmp", false},        //
      {".other.ini.k3j4h5g6.tmp", false},  // the earlier naming, but another file's
      {".c.ini.K3J4H5G6.tmp", false},      //
      {"notes.tmp", false},
  };
  for (const Entry& e : entries) WriteBytes(dir / e.name, "partial");
  // A folder that matches the pattern is kept; only files are removed.
  fs::create_directory(dir / ".orvcfg-Folder.tmp");
  // Holding an exclusive flock marks this leftover as belonging to a save still running, and the
  // save must leave it alone.
  const int held = ::open((dir / ".orvcfg-Held00.tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  EXPECT_EQ(SaveFileSafely(dir / "c.ini", "new"), SaveError::None);
  ::close(held);
  std::vector<std::string> kept{".orvcfg-Folder.tmp", "c.ini"};
  for (const Entry& e : entries)
    if (!e.removed) kept.push_back(e.name);
  // kept is sorted so it can be compared with Entries in the same order.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(dir.Entries(), kept);
}

TEST(SaveFileSafely, TheTemporaryNameIsShortAndIndependentOfTheTarget) {
  // The name is seen at the moment of the rename.
  class Watching : public PosixFilePlatform {
   public:
    std::vector<std::string> temps;
    // The basename is recorded at the rename, before the temporary file stops existing.
    FileStatus ReplaceWith(const std::string& from, const std::string& to) override {
      temps.push_back(fs::path(from).filename().string());
      return PosixFilePlatform::ReplaceWith(from, to);
    }
  } platform;
  TempFolder dir;
  EXPECT_EQ(SaveFileSafely(dir / NameOfBytes(255), "x", platform), SaveError::None);
  EXPECT_EQ(SaveFileSafely(dir / "c.ini", "x", platform), SaveError::None);
  ASSERT_EQ(platform.temps.size(), 2u);
  for (const std::string& temp : platform.temps) {
    // 18 bytes: ".orvcfg-" (8), six characters, ".tmp" (4). The length is the same for the
    // 255-byte target and for "c.ini".
    EXPECT_EQ(temp.size(), 18u) << temp;
    EXPECT_TRUE(IsSaveTempName(temp)) << temp;
  }
  // Two saves in a row pick different temporary names.
  EXPECT_NE(platform.temps[0], platform.temps[1]);
}

// Kills its own process before the platform step numbered `killAt` (counted
// from 0); records the steps it was asked for.
class KillingPlatform : public PosixFilePlatform {
 public:
  explicit KillingPlatform(int killAt) : killAt_(killAt) {}
  // Names of the steps reached, in call order. A killed step is not recorded.
  std::vector<std::string> steps;

  void RemoveLeftovers(const std::string& target) override {
    Step("RemoveLeftovers");
    PosixFilePlatform::RemoveLeftovers(target);
  }
  FileStatus CreateTempBeside(const std::string& target, FileHandle& file, std::string& tempPath) override {
    Step("CreateTempBeside");
    return PosixFilePlatform::CreateTempBeside(target, file, tempPath);
  }
  FileStatus OpenForRewrite(const std::string& path, FileHandle& file, std::string& old) override {
    Step("OpenForRewrite");
    return PosixFilePlatform::OpenForRewrite(path, file, old);
  }
  FileStatus Rewrite(FileHandle file, std::string_view bytes) override {
    Step("Rewrite");
    return PosixFilePlatform::Rewrite(file, bytes);
  }
  void Close(FileHandle file) override {
    Step("Close");
    PosixFilePlatform::Close(file);
  }
  FileStatus ReplaceWith(const std::string& from, const std::string& to) override {
    Step("ReplaceWith");
    return PosixFilePlatform::ReplaceWith(from, to);
  }

 private:
  void Step(const char* name) {
    // The check comes before the push, so killAt 0 dies before the first step runs. SIGKILL cannot
    // be caught, so no cleanup code in the save runs.
    if (static_cast<int>(steps.size()) == killAt_) ::raise(SIGKILL);
    steps.push_back(name);
  }
  int killAt_;
};

// Kills a save before each of its steps in turn, and once lets it finish.
// Returns the steps of the finished save; `check(killedAt)` looks at the
// files after each kill (killedAt -1 for the finished save).
std::vector<std::string> KillAtEveryStep(const std::function<void()>& prepare, const std::string& path,
                                         const std::string& bytes, const std::function<void(int)>& check) {
  // 20 is only an upper bound. The loop ends at the first killAt past the save's step count,
  // because that run is never killed and returns.
  for (int killAt = 0; killAt < 20; ++killAt) {
    // prepare runs before every attempt, so each one starts from the same files whatever the
    // previous kill left.
    prepare();
    std::vector<std::string> steps;
    int fds[2];
    // The pipe carries the child's report, in the form "<error number> <step> <step> ...".
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      KillingPlatform platform(killAt);
      const SaveError error = SaveFileSafely(path, bytes, platform);
      std::string report = std::to_string(static_cast<int>(error));
      for (const std::string& step : platform.steps) report += " " + step;
      // The report is written only if the save returned. _exit then skips the atexit handlers and
      // stream flushing that the child shares with the test process.
      [[maybe_unused]] ssize_t n = ::write(fds[1], report.data(), report.size());
      ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[512];
    // read returns EOF only once every write end is closed. That is why the parent closed its
    // write end first; otherwise this loop would block forever.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A killed child wrote nothing, so only the files are checked.
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
      SCOPED_TRACE("killed before step " + std::to_string(killAt));
      check(killAt);
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(report.substr(0, 2), "0 ") << report;  // SaveError::None
    check(-1);
    // The steps are parsed from past the "0 " prefix.
    std::istringstream words(report.substr(2));
    for (std::string step; words >> step;) steps.push_back(step);
    return steps;
  }
  ADD_FAILURE() << "the save never finished";
  return {};
}

TEST(SaveFileSafely, AKilledSaveLeavesTheOldOrTheNewFileAndTheNextSaveLeavesNoLeftover) {
  TempFolder dir;
  const std::string path = dir / "c.ini";
  const std::string old = "old configuration\r\n";
  const std::string fresh = BigText();
  int oldSeen = 0;
  int newSeen = 0;
  const auto steps = KillAtEveryStep(
      [&] {
        fs::remove(path);
        // Each attempt starts from the old text with a fresh file, since a completed rename leaves
        // the new inode at path.
        WriteBytes(path, old);
      },
      path, fresh,
      [&](int killedAt) {
        const std::string now = ReadBytes(path);
        EXPECT_TRUE(now == old || now == fresh) << "neither old nor new after a kill at step " << killedAt;
        (now == old ? oldSeen : newSeen)++;
        // A further save must succeed and must clear any temporary file the killed save left, so
        // only c.ini remains.
        EXPECT_EQ(SaveFileSafely(path, "next"), SaveError::None);
        EXPECT_EQ(ReadBytes(path), "next");
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"c.ini"});
      });
  // The rename comes before Close, so the temporary file is renamed while still open.
  EXPECT_EQ(steps,
            (std::vector<std::string>{"RemoveLeftovers", "CreateTempBeside", "Rewrite", "ReplaceWith", "Close"}));
  // Killed before the rename: old; after it, and the finished save: new.
  EXPECT_EQ(oldSeen, 4);
  EXPECT_EQ(newSeen, 2);
}

TEST(SaveFileSafely, AKilledSaveInPlaceLeavesTheOldOrTheNewTextBetweenItsSteps) {
  // A kill cannot be caught: one in the middle of the write itself would
  // leave part of each text. That is why writing in place is kept for files
  // a replacement would change, with the old bytes put back on any failure.
  TempFolder dir;
  const std::string path = dir / "c.ini";
  const std::string old = "old configuration\r\n";
  int oldSeen = 0;
  int newSeen = 0;
  const auto steps = KillAtEveryStep(
      [&] {
        fs::remove(path);
        fs::remove(dir / "link.ini");
        WriteBytes(path, old);
        fs::create_hard_link(path, dir / "link.ini");
      },
      path, "new",
      [&](int) {
        // Reading through the second hard link shows what both names now hold.
        const std::string now = ReadBytes(dir / "link.ini");
        EXPECT_TRUE(now == old || now == "new") << now;
        (now == old ? oldSeen : newSeen)++;
        // Both names always agree, since they are one inode.
        EXPECT_EQ(ReadBytes(path), now);
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"c.ini", "link.ini"}));
      });
  // Writing in place uses OpenForRewrite instead of CreateTempBeside and has no rename.
  EXPECT_EQ(steps, (std::vector<std::string>{"RemoveLeftovers", "OpenForRewrite", "Rewrite", "Close"}));
  // Kills before RemoveLeftovers, OpenForRewrite and Rewrite leave the old text (3). The kill
  // before Close and the finished run give the new text (2).
  EXPECT_EQ(oldSeen, 3);
  EXPECT_EQ(newSeen, 2);
}

TEST(SaveErrorTexts, NameWhichStepFailed) {
  // Each failing SaveError has its own statement and recommendation.
  EXPECT_EQ(SaveErrorStatement(SaveError::CannotCreate), W("Ошибка записи в файл - файл не может быть создан"));
  EXPECT_EQ(SaveErrorRecommendation(SaveError::CannotCreate),
            W("Проверьте отсутствие запрета записи и наличие свободного места"));
  EXPECT_EQ(SaveErrorStatement(SaveError::CannotReplace), W("Ошибка записи в файл - файл не может быть записан"));
  EXPECT_EQ(SaveErrorRecommendation(SaveError::CannotReplace), W("Проверьте отсутствие запрета записи"));
  EXPECT_EQ(SaveErrorStatement(SaveError::LeftDamaged), W("Ошибка записи в файл - файл поврежден при записи"));
  EXPECT_EQ(SaveErrorRecommendation(SaveError::LeftDamaged),
            W("Конфигурация не сохранена и осталась в окне: сохраните ее в другой файл"));
  // None has an empty statement.
  EXPECT_EQ(SaveErrorStatement(SaveError::None), "");
}

// The device drive.

std::string FullConfigurationBytes() {
  // Builds a configuration from defaults plus two set values, and returns the writer's bytes for
  // it.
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
  // The root is given without a trailing slash here; the next test adds one.
  EXPECT_EQ(WriteToDeviceRoot(drive.path().string(), config), SaveError::None);
  EXPECT_EQ(ReadBytes(drive / "config.ini"), config);
  // The clock file is replaced whole by fixed text shorter than the old file.
  EXPECT_EQ(ReadBytes(drive / "clock.txt"), std::string("PPKOP 7KTR clock file"));
  // The 21-byte size proves that no tail of the longer old clock file was left.
  EXPECT_EQ(ReadBytes(drive / "clock.txt").size(), 21u);
  EXPECT_EQ(drive.Entries(), (std::vector<std::string>{"clock.txt", "config.ini"}));
}

TEST(WriteToDeviceRoot, AReadOnlyConfigIsNotReplacedAndNoClockFileIsWritten) {
  TempFolder drive;
  WriteBytes(drive / "config.ini", "old");
  fs::permissions(drive / "config.ini", fs::perms::owner_read);
  // Config.ini is written first: when it is refused, no clock file is created.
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
  // Under a 1000-byte limit, config.ini cannot be written. The save stops there, leaving the clock
  // file untouched.
  EXPECT_EQ(SaveUnderSizeLimit(1000, [&] { return WriteToDeviceRoot(root, big); }), SaveError::CannotCreate);
  EXPECT_EQ(ReadBytes(drive / "config.ini"), "old");
  EXPECT_EQ(ReadBytes(drive / "clock.txt"), "old clock");
  EXPECT_EQ(drive.Entries(), (std::vector<std::string>{"clock.txt", "config.ini"}));
}

TEST(WriteToDeviceRoot, AClockFileThatCannotBeWrittenIsPassedOver) {
  TempFolder drive;
  fs::create_directory(drive / "clock.txt");  // cannot be replaced by a file
  // A clock file that cannot be written does not change the result, which stays None.
  EXPECT_EQ(WriteToDeviceRoot(drive.path().string(), "cfg"), SaveError::None);
  EXPECT_EQ(ReadBytes(drive / "config.ini"), "cfg");
}

TEST(DeviceIsArmed, LooksForLockTxtBesideTheOpenedFile) {
  TempFolder dir;
  fs::create_directory(dir / "armed");
  WriteBytes(dir / "armed/lock.txt", "");
  WriteBytes(dir / "armed/config.ini", "x");
  WriteBytes(dir / "free.ini", "x");
  // Only lock.txt in the folder of the given path matters.
  EXPECT_TRUE(DeviceIsArmed(dir / "armed/config.ini"));
  EXPECT_TRUE(DeviceIsArmed(dir / "armed/gone.cry"));  // the marker counts, not the file
  EXPECT_FALSE(DeviceIsArmed(dir / "free.ini"));
  // An empty path is not armed.
  EXPECT_FALSE(DeviceIsArmed(""));
}

}  // namespace
}  // namespace orv
