// The one way files are read: regular files only, never waiting on a FIFO or
// a device, never more than the limit, and the system's reason on failure.
// Real files, folders, FIFOs and links in a temporary folder.

#include "files/ReadFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "support/TempFolder.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// SetUp builds one entry of each kind in the temporary folder: regular files of 8, 0 and 10 bytes,
// a FIFO, and symlinks to /dev/zero, to a file, to nothing and to the FIFO. It also adds a folder
// whose name ends in .ini and a file named by raw non-ASCII bytes. The mkfifo and symlink results
// are asserted, so a failed setup stops the test early.
class ReadFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteBytes(dir / "small.ini", "xo-120\r\n");
    test::WriteBytes(dir / "empty.ini", "");
    test::WriteBytes(dir / "ten.bin", "0123456789");
    ASSERT_EQ(::mkfifo((dir / "pipe.ini").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir / "zero.ini").c_str()), 0);
    ASSERT_EQ(::symlink("small.ini", (dir / "link.ini").c_str()), 0);
    ASSERT_EQ(::symlink("gone.ini", (dir / "dangling.ini").c_str()), 0);
    ASSERT_EQ(::symlink("pipe.ini", (dir / "to-pipe.ini").c_str()), 0);
    fs::create_directory(dir / "folder.ini");
    test::WriteBytes(dir / "\xff\xfe.ini", "bytes");
  }
  TempFolder dir;
};

TEST_F(ReadFileTest, EachKindOfEntryGivesItsResult) {
  struct Case {
    std::string name;
    std::size_t limit;
    ReadLimit mode;
    ReadFailure failure;
    int code;  // for kSystem
    std::string bytes;
  };
  const std::string dev = "/dev/null";
  // ten.bin sits on the edge: limit 10 reads it, 9 refuses it under kRefuseLarger, and kHeadOnly
  // returns the first 4 or 0 bytes as a success. The FIFO and /dev/zero are refused as not regular
  // even through a link, and small.ini/x fails with ENOTDIR because a file stands where a folder
  // is needed.
  const Case cases[] = {
      {"small.ini", 100, ReadLimit::kRefuseLarger, ReadFailure::kNone, 0, "xo-120\r\n"},
      {"empty.ini", 100, ReadLimit::kRefuseLarger, ReadFailure::kNone, 0, ""},
      {"link.ini", 100, ReadLimit::kRefuseLarger, ReadFailure::kNone, 0, "xo-120\r\n"},
      {"\xff\xfe.ini", 100, ReadLimit::kRefuseLarger, ReadFailure::kNone, 0, "bytes"},
      {"ten.bin", 10, ReadLimit::kRefuseLarger, ReadFailure::kNone, 0, "0123456789"},
      {"ten.bin", 9, ReadLimit::kRefuseLarger, ReadFailure::kTooLarge, 0, ""},
      {"ten.bin", 4, ReadLimit::kHeadOnly, ReadFailure::kNone, 0, "0123"},
      {"ten.bin", 0, ReadLimit::kHeadOnly, ReadFailure::kNone, 0, ""},
      {"pipe.ini", 100, ReadLimit::kRefuseLarger, ReadFailure::kNotRegular, 0, ""},
      {"to-pipe.ini", 100, ReadLimit::kHeadOnly, ReadFailure::kNotRegular, 0, ""},
      {"zero.ini", 100, ReadLimit::kHeadOnly, ReadFailure::kNotRegular, 0, ""},
      {"folder.ini", 100, ReadLimit::kRefuseLarger, ReadFailure::kSystem, EISDIR, ""},
      {"gone.ini", 100, ReadLimit::kRefuseLarger, ReadFailure::kSystem, ENOENT, ""},
      {"dangling.ini", 100, ReadLimit::kRefuseLarger, ReadFailure::kSystem, ENOENT, ""},
      {"small.ini/x", 100, ReadLimit::kRefuseLarger, ReadFailure::kSystem, ENOTDIR, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " limit " + std::to_string(c.limit));
    const auto start = std::chrono::steady_clock::now();
    const ReadResult r = ReadRegularFile(dir / c.name, c.limit, c.mode);
    // Opening a FIFO for reading waits for a writer, and /dev/zero never ends, so the two-second
    // bound catches a reader that opens or reads them before checking their type.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // ok is true exactly when failure is kNone, and bytes stay empty in every failing case.
    EXPECT_EQ(r.ok, c.failure == ReadFailure::kNone);
    EXPECT_EQ(r.error.failure, c.failure);
    if (c.failure == ReadFailure::kSystem) {
      EXPECT_EQ(r.error.code, c.code);
    }
    EXPECT_EQ(r.bytes, c.bytes);
  }
}

TEST_F(ReadFileTest, ALargeFileIsRefusedFromItsSizeWithoutBeingRead) {
  // Sparse: 200 MB that take no room, refused at once.
  test::WriteBytes(dir / "huge.ini", "xo-120\r\n");
  fs::resize_file(dir / "huge.ini", 200u << 20);
  const ReadResult r = ReadPlainFile(dir / "huge.ini");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.failure, ReadFailure::kTooLarge);
  // The error carries both the size that was reported and the limit, and the reason text gives
  // that limit as 1048576 bytes.
  EXPECT_EQ(r.error.size, 200u << 20);
  EXPECT_EQ(r.error.limit, kPlainFileLimit);
  EXPECT_TRUE(r.bytes.empty());
  EXPECT_EQ(ReadFailureReason(r.error), "larger than 1048576 bytes, more than any configuration");

  // The head of it can still be read.
  const ReadResult head = ReadRegularFile(dir / "huge.ini", 8, ReadLimit::kHeadOnly);
  EXPECT_TRUE(head.ok);
  EXPECT_EQ(head.bytes, "xo-120\r\n");
}

TEST_F(ReadFileTest, AFileWithoutSizeIsReadUpToTheLimitAndNoFurther) {
  // /proc files say they are empty; their bytes are read all the same.
  const ReadResult r = ReadRegularFile("/proc/self/status", 1 << 16, ReadLimit::kRefuseLarger);
  ASSERT_TRUE(r.ok) << ReadFailureReason(r.error);
  EXPECT_EQ(r.bytes.substr(0, 5), "Name:");
  // With a 16-byte limit the same file is refused, so the limit is checked against the bytes
  // actually read and not only against the reported size of zero.
  const ReadResult small = ReadRegularFile("/proc/self/status", 16, ReadLimit::kRefuseLarger);
  EXPECT_EQ(small.error.failure, ReadFailure::kTooLarge);
}

TEST_F(ReadFileTest, TheModificationTimeComesWithTheBytes) {
  // The time is set 50 hours back, then compared as whole seconds since the system clock's epoch
  // after file_clock::to_sys converts it.
  const auto when = fs::file_time_type::clock::now() - std::chrono::hours(50);
  fs::last_write_time(dir / "small.ini", when);
  const ReadResult r = ReadPlainFile(dir / "small.ini");
  ASSERT_TRUE(r.ok);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(when).time_since_epoch())
          .count();
  EXPECT_EQ(r.modified, seconds);
}

TEST_F(ReadFileTest, ReasonsAreTheSystemsOwnTextOrPlainWords) {
  // A kSystem failure is described by strerror of its code, kNotRegular by a fixed phrase, and
  // success by an empty text.
  EXPECT_EQ(ReadFailureReason(ReadPlainFile(dir / "folder.ini").error), std::strerror(EISDIR));
  EXPECT_EQ(ReadFailureReason(ReadPlainFile(dir / "gone.ini").error), std::strerror(ENOENT));
  EXPECT_EQ(ReadFailureReason(ReadPlainFile(dir / "pipe.ini").error), "not a regular file");
  EXPECT_EQ(ReadFailureReason(ReadPlainFile(dir / "small.ini").error), "");
  // IsMissingFile holds when the file, a folder on its path, or the whole path (the empty string)
  // is missing. It does not hold for a folder or a FIFO, which exist but cannot be read.
  EXPECT_TRUE(IsMissingFile(ReadPlainFile(dir / "gone.ini").error));
  EXPECT_TRUE(IsMissingFile(ReadPlainFile(dir / "gone/x.ini").error));
  EXPECT_TRUE(IsMissingFile(ReadPlainFile("").error));
  EXPECT_FALSE(IsMissingFile(ReadPlainFile(dir / "folder.ini").error));
  EXPECT_FALSE(IsMissingFile(ReadPlainFile(dir / "pipe.ini").error));
  // The name has a NUL after small.ini, 11 bytes in all; it must fail with EINVAL rather than be
  // cut at the NUL and read the existing small.ini.
  EXPECT_EQ(ReadPlainFile(std::string("small.ini\0x", 11)).error.code, EINVAL);
}

}  // namespace
}  // namespace orv
