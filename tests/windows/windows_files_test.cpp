// The Windows side of reading and saving files, on real files in a temporary
// folder: the same rules as on Linux with Windows' own kinds of trouble (the
// read-only attribute, a file another program holds without sharing, device
// names, Unicode names) and ReplaceFileW keeping the replaced file's attributes.

#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>

#include "files/ReadFile.h"
#include "files/ReplaceFile.h"
#include "files/SafeSave.h"
#include "files/TFileList.h"
#include "files/WindowsPath.h"
#include "model/Cp1251.h"
#include "model/T_Command_DEVICE.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

using test::TempFolder;

// Paths in this file are UTF-8, as the core keeps them; the folder's own
// path is ASCII under the test runner's temporary folder.
class WindowsFilesTest : public ::testing::Test {
 protected:
  // Joins with a backslash; the cases use this as the native form.
  std::string Path(const std::string& name) const { return dir.path().string() + "\\" + name; }
  void Write(const std::string& name, const std::string& bytes) const {
    // Share mode 0 and CREATE_ALWAYS: the file is created or truncated and is closed again before
    // any test step runs.
    const HANDLE h = ::CreateFileW(WidePath(Path(name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    // A failed ASSERT here returns only from this helper, not from the test.
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << name;
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    ::CloseHandle(h);
  }
  std::string Read(const std::string& name) const {
    // A 1 MiB limit. A failure becomes visible text, so a mismatched EXPECT_EQ shows the system's
    // reason.
    const ReadResult r = ReadRegularFile(Path(name), 1 << 20, ReadLimit::kRefuseLarger);
    return r.ok ? r.bytes : "<unreadable: " + ReadFailureReason(r.error) + ">";
  }
  DWORD AttributesOf(const std::string& name) const { return ::GetFileAttributesW(WidePath(Path(name)).c_str()); }
  void SetAttributes(const std::string& name, DWORD attributes) const {
    ASSERT_TRUE(::SetFileAttributesW(WidePath(Path(name)).c_str(), attributes)) << name;
  }
  // Every name in the folder, so that a test sees a temporary file left behind.
  std::string Names() const {
    std::string names;
    WIN32_FIND_DATAW found{};
    // The order of the names is the order this search returns them, and the expected strings
    // depend on it.
    const HANDLE search = ::FindFirstFileW(WidePath(Path("*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = Utf8FromWide(found.cFileName);
      if (name != "." && name != "..") names += (names.empty() ? "" : " ") + name;
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
  }
  TempFolder dir;
};

TEST_F(WindowsFilesTest, ReadingTakesRegularFilesOnlyAndGivesTheSystemsReason) {
  Write("small.ini", "xo-120\r\n");
  Write("empty.ini", "");
  Write("ten.bin", "0123456789");
  Write("\xD0\xBA\xD0\xBE\xD0\xBD\xD1\x84\xD0\xB8\xD0\xB3.ini", "cyrillic");  // "конфиг.ini"
  ASSERT_TRUE(::CreateDirectoryW(WidePath(Path("folder.ini")).c_str(), nullptr));
  struct Case {
    std::string path;
    std::size_t limit;
    ReadLimit mode;
    ReadFailure failure;
    int code;  // for kSystem
    std::string bytes;
  };
  // ten.bin is 10 bytes. A limit of 9 with kRefuseLarger is kTooLarge with no bytes; a limit of 4
  // with kHeadOnly gives the first four bytes.
  const Case cases[] = {
      {Path("small.ini"), 100, ReadLimit::kRefuseLarger, ReadFailure::kNone, 0, "xo-120\r\n"},
      {Path("empty.ini"), 100, ReadLimit::kRefuseLarger, ReadFailure::kNone, 0, ""},
      {Path("\xD0\xBA\xD0\xBE\xD0\xBD\xD1\x84\xD0\xB8\xD0\xB3.ini"), 100, ReadLimit::kRefuseLarger, ReadFailure::kNone,
       0, "cyrillic"},
      {dir.path().string() + "/small.ini", 100, ReadLimit::kRefuseLarger, ReadFailure::kNone, 0, "xo-120\r\n"},
      {Path("ten.bin"), 10, ReadLimit::kRefuseLarger, ReadFailure::kNone, 0, "0123456789"},
      {Path("ten.bin"), 9, ReadLimit::kRefuseLarger, ReadFailure::kTooLarge, 0, ""},
      {Path("ten.bin"), 4, ReadLimit::kHeadOnly, ReadFailure::kNone, 0, "0123"},
      {Path("folder.ini"), 100, ReadLimit::kRefuseLarger, ReadFailure::kSystem, EISDIR, ""},
      {Path("gone.ini"), 100, ReadLimit::kRefuseLarger, ReadFailure::kSystem, ENOENT, ""},
      {Path("gone\\x.ini"), 100, ReadLimit::kRefuseLarger, ReadFailure::kSystem, ENOENT, ""},
      {Path("\xff.ini"), 100, ReadLimit::kRefuseLarger, ReadFailure::kSystem, ENOENT, ""},  // not UTF-8
      {"NUL", 100, ReadLimit::kHeadOnly, ReadFailure::kNotRegular, 0, ""},
      {"CON", 100, ReadLimit::kHeadOnly, ReadFailure::kNotRegular, 0, ""},
      {"\\\\.\\pipe\\orvcfg-none", 100, ReadLimit::kHeadOnly, ReadFailure::kNotRegular, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit));
    const auto start = std::chrono::steady_clock::now();
    const ReadResult r = ReadRegularFile(c.path, c.limit, c.mode);
    // Device names and a pipe that has no server must fail quickly, not block the read.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(r.ok, c.failure == ReadFailure::kNone);
    EXPECT_EQ(r.error.failure, c.failure);
    if (c.failure == ReadFailure::kSystem) {
      EXPECT_EQ(r.error.code, c.code) << ReadFailureReason(r.error);
    }
    EXPECT_EQ(r.bytes, c.bytes);
  }
  EXPECT_EQ(ReadFailureReason(ReadRegularFile(Path("gone.ini"), 100, ReadLimit::kRefuseLarger).error),
            "No such file or directory");
  const ReadResult small = ReadRegularFile(Path("small.ini"), 100, ReadLimit::kRefuseLarger);
  // modified is in seconds since 1970; a day of slack allows for clock and time-zone differences.
  EXPECT_LT(std::abs(small.modified - static_cast<std::int64_t>(std::time(nullptr))), 24 * 3600)
      << "modification time in seconds since 1970";
}

// A second program that holds a file open without sharing until told to let
// go: this test program itself, started again for one test.
class FileHolder {
 public:
  explicit FileHolder(const std::string& path) {
    // The process id makes the event names unique to this test run. Both events are manual-reset
    // and start unsignalled.
    const std::wstring tag = std::to_wstring(::GetCurrentProcessId());
    ready_ = ::CreateEventW(nullptr, TRUE, FALSE, (L"Local\\orvtest-held-" + tag).c_str());
    release_ = ::CreateEventW(nullptr, TRUE, FALSE, (L"Local\\orvtest-release-" + tag).c_str());
    ::SetEnvironmentVariableW(L"ORV_TEST_HOLD_FILE", WidePath(path).c_str());
    ::SetEnvironmentVariableW(L"ORV_TEST_HOLD_TAG", tag.c_str());
    wchar_t exe[MAX_PATH];
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    // The filter makes the child run only the holding test. The child inherits the environment
    // variables set just above.
    std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=WindowsFileHolder.HoldsTheFileItIsGiven";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                &process_);
    ::SetEnvironmentVariableW(L"ORV_TEST_HOLD_FILE", nullptr);
    // Holding only when the child has signalled within 20 s that it opened the file.
    held_ = started_ && ::WaitForSingleObject(ready_, 20000) == WAIT_OBJECT_0;
  }
  ~FileHolder() {
    ::SetEvent(release_);
    if (started_) {
      ::WaitForSingleObject(process_.hProcess, 20000);
      ::CloseHandle(process_.hProcess);
      ::CloseHandle(process_.hThread);
    }
    ::CloseHandle(ready_);
    ::CloseHandle(release_);
  }
  bool Holding() const { return held_; }

 private:
  HANDLE ready_ = nullptr;
  HANDLE release_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  bool held_ = false;
};

// Runs only in the second program that FileHolder starts.
TEST(WindowsFileHolder, HoldsTheFileItIsGiven) {
  // Room for the longest path Windows accepts.
  wchar_t path[32768];
  wchar_t tag[64];
  if (::GetEnvironmentVariableW(L"ORV_TEST_HOLD_FILE", path, 32768) == 0 ||
      ::GetEnvironmentVariableW(L"ORV_TEST_HOLD_TAG", tag, 64) == 0)
    GTEST_SKIP() << "the holding side of the file-in-use test, run by that test";
  // Share mode 0, so every other open of the file fails while it is held.
  const HANDLE file =
      ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The ready event only needs to be set and the release event only waited on, so each is opened
  // with just that right.
  const HANDLE ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, (std::wstring(L"Local\\orvtest-held-") + tag).c_str());
  const HANDLE release = ::OpenEventW(SYNCHRONIZE, FALSE, (std::wstring(L"Local\\orvtest-release-") + tag).c_str());
  ASSERT_TRUE(ready && release);
  ::SetEvent(ready);
  ::WaitForSingleObject(release, 60000);
  ::CloseHandle(file);
}

TEST_F(WindowsFilesTest, SavingReplacesTheFileAndKeepsItsAttributes) {
  // A new file, a replaced one with the hidden and archive attributes, a
  // Unicode name: each gets the new bytes, nothing else is left in the folder.
  ASSERT_EQ(SaveFileSafely(Path("new.ini"), "new\r\n"), SaveError::None);
  EXPECT_EQ(Read("new.ini"), "new\r\n");

  // The old text is longer than the new one, so a save that left a tail of old bytes would fail
  // the check below.
  Write("hidden.ini", "old text, longer than the new one\r\n");
  SetAttributes("hidden.ini", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  ASSERT_EQ(SaveFileSafely(Path("hidden.ini"), "xo-60\r\n"), SaveError::None);
  EXPECT_EQ(Read("hidden.ini"), "xo-60\r\n");
  EXPECT_TRUE(AttributesOf("hidden.ini") & FILE_ATTRIBUTE_HIDDEN) << "ReplaceFileW keeps the old file's attributes";

  const std::string cyrillic = "\xD0\x9E\xD0\xB1\xD1\x8A\xD0\xB5\xD0\xBA\xD1\x82 5.ini";  // "Объект 5.ini"
  Write(cyrillic, "old");
  ASSERT_EQ(SaveFileSafely(Path(cyrillic), "new"), SaveError::None);
  EXPECT_EQ(Read(cyrillic), "new");
  // Forward slashes are as good as backslashes.
  ASSERT_EQ(SaveFileSafely(dir.path().string() + "/new.ini", "again"), SaveError::None);
  EXPECT_EQ(Read("new.ini"), "again");

  // Checks that no temporary file is left in the folder.
  EXPECT_EQ(Names(), "hidden.ini new.ini " + cyrillic);
}

TEST_F(WindowsFilesTest, AFileThatMayNotBeReplacedStaysAsItWas) {
  Write("readonly.ini", "old");
  SetAttributes("readonly.ini", FILE_ATTRIBUTE_READONLY);
  // Must fail without touching the old bytes.
  EXPECT_EQ(SaveFileSafely(Path("readonly.ini"), "new"), SaveError::CannotReplace);
  EXPECT_EQ(Read("readonly.ini"), "old");
  std::string reason;
  EXPECT_FALSE(WriteFileReplacing(Path("readonly.ini"), "new", reason));
  EXPECT_EQ(reason, std::strerror(EACCES));  // the system's reason, in one language with the tool's line
  // Clears read-only so the file can be removed with the folder.
  SetAttributes("readonly.ini", FILE_ATTRIBUTE_NORMAL);

  Write("in-use.ini", "old");
  {
    FileHolder holder(Path("in-use.ini"));
    ASSERT_TRUE(holder.Holding()) << "the second program did not take the file";
    // Only "not None" is checked, since the error a held file gives is not fixed. The block ends
    // the holder, releasing the file before it is read.
    EXPECT_NE(SaveFileSafely(Path("in-use.ini"), "new"), SaveError::None);
  }
  EXPECT_EQ(Read("in-use.ini"), "old");

  // The missing folder must be reported before anything is written.
  EXPECT_EQ(SaveFileSafely(Path("no-folder\\x.ini"), "new"), SaveError::CannotCreate);
  EXPECT_EQ(Names(), "in-use.ini readonly.ini") << "no temporary file is left behind";
}

TEST_F(WindowsFilesTest, ASaveRemovesTheLeftoversOfACutOffSaveButNotOfARunningOne) {
  // Both names match the save's temporary-file pattern. The one nobody holds counts as left over
  // from a cut-off save and is removed.
  Write(".orvcfg-AbC123.tmp", "cut off");
  Write(".orvcfg-Run456.tmp", "being written");
  Write("config.ini", "old");
  // A running save holds its temporary file open, letting others only read it.
  const HANDLE running = ::CreateFileW(WidePath(Path(".orvcfg-Run456.tmp")).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(running, INVALID_HANDLE_VALUE);
  // The held file allows only reading, so the save cannot delete it and must not fail because of
  // it.
  EXPECT_EQ(SaveFileSafely(Path("config.ini"), "new"), SaveError::None);
  ::CloseHandle(running);
  EXPECT_EQ(Read("config.ini"), "new");
  EXPECT_EQ(Names(), ".orvcfg-Run456.tmp config.ini");
}

TEST_F(WindowsFilesTest, AFileWithASecondNameIsWrittenInPlaceSoBothNamesSeeTheNewText) {
  Write("first.ini", "old");
  // Both names now refer to the same file. A save that renamed a new file over first.ini would
  // leave second.ini with the old bytes.
  ASSERT_TRUE(::CreateHardLinkW(WidePath(Path("second.ini")).c_str(), WidePath(Path("first.ini")).c_str(), nullptr));
  ASSERT_EQ(SaveFileSafely(Path("first.ini"), "new"), SaveError::None);
  EXPECT_EQ(Read("first.ini"), "new");
  EXPECT_EQ(Read("second.ini"), "new");
}

TEST_F(WindowsFilesTest, AnOutputFileIsRefusedWhenItIsNoRegularFileOrItsFolderIsMissing) {
  ASSERT_TRUE(::CreateDirectoryW(WidePath(Path("folder.pdf")).c_str(), nullptr));
  struct Case {
    std::string path;
    std::string reason;  // empty: may be written
  };
  // An empty reason means MayReplace returns true; otherwise the reason is the system's text or
  // "not a regular file".
  const Case cases[] = {
      {Path("out.pdf"), ""},
      {Path("folder.pdf"), std::strerror(EISDIR)},
      {"NUL", "not a regular file"},
      {Path("gone\\out.pdf"), std::strerror(ENOENT)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string reason;
    EXPECT_EQ(MayReplace(c.path, reason), c.reason.empty());
    EXPECT_EQ(reason, c.reason);
  }
  std::string reason;
  ASSERT_TRUE(WriteFileReplacing(Path("out.pdf"), "%PDF", reason)) << reason;
  EXPECT_EQ(Read("out.pdf"), "%PDF");
}

// The file list in a folder whose name and files' names are Cyrillic: the
// names come back as UTF-8, and the files are read through them.
TEST_F(WindowsFilesTest, TheFileListReadsFilesWithUnicodeNames) {
  const std::string folder = Path("\xd0\xbe\xd0\xb1\xd1\x8a\xd0\xb5\xd0\xba\xd1\x82\xd1\x8b");  // "объекты"
  ASSERT_TRUE(::CreateDirectoryW(WidePath(folder).c_str(), nullptr));
  const std::string name = "\xd1\x81\xd0\xba\xd0\xbb\xd0\xb0\xd0\xb4 5.ini";  // "склад 5.ini"
  // The content is stored as cp1251, the encoding the list reads device names in.
  Write("\xd0\xbe\xd0\xb1\xd1\x8a\xd0\xb5\xd0\xba\xd1\x82\xd1\x8b\\" + name, Utf8ToCp1251("oa-\xd0\xa1\xd0\xba\xd0\xbb\xd0\xb0\xd0\xb4\r\n"));
  T_Command_DEVICE scratch;
  // The list needs a device to work with; a default one is enough here.
  TFileList list(scratch);
  list.OpenFileList(folder);
  ASSERT_EQ(list.Items().size(), 1u);
  EXPECT_EQ(list.Items()[0].fileName, name);
  EXPECT_EQ(list.Items()[0].tested, 0);
  EXPECT_EQ(Cp1251ToUtf8(list.Items()[0].deviceName), "\xd0\xa1\xd0\xba\xd0\xbb\xd0\xb0\xd0\xb4");  // "Склад"
}

}  // namespace
}  // namespace orv
