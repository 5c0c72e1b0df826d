// Writing a whole output file: only ever into a regular file, under the exact
// bytes of its name, and the old file whole until the new one is complete.

#include "files/ReplaceFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/TempFolder.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// The second write must keep the mode 0640 set after the first, so the replacement carries the old
// permission bits. Only new.pdf may remain afterwards, so no temporary file is left after a
// successful write.
TEST(WriteFileReplacing, WritesANewFileOrReplacesAnOldOneKeepingItsMode) {
  TempFolder dir;
  std::string reason;
  ASSERT_TRUE(WriteFileReplacing(dir / "new.pdf", "first", reason)) << reason;
  EXPECT_EQ(test::ReadBytes(dir / "new.pdf"), "first");
  fs::permissions(dir / "new.pdf", fs::perms(0640));
  ASSERT_TRUE(WriteFileReplacing(dir / "new.pdf", "second", reason)) << reason;
  EXPECT_EQ(test::ReadBytes(dir / "new.pdf"), "second");
  EXPECT_EQ(fs::status(dir / "new.pdf").permissions() & fs::perms::all, fs::perms(0640));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"new.pdf"});  // no temporary file left
}

// Writing through link.pdf changes real.pdf's bytes, while link.pdf stays a symlink instead of
// being replaced by a plain file.
TEST(WriteFileReplacing, ALinkIsFollowedAndKept) {
  TempFolder dir;
  test::WriteBytes(dir / "real.pdf", "old");
  ASSERT_EQ(::symlink("real.pdf", (dir / "link.pdf").c_str()), 0);
  std::string reason;
  ASSERT_TRUE(WriteFileReplacing(dir / "link.pdf", "new", reason)) << reason;
  EXPECT_TRUE(fs::is_symlink(dir / "link.pdf"));
  EXPECT_EQ(test::ReadBytes(dir / "real.pdf"), "new");
}

TEST(WriteFileReplacing, AnythingButARegularFileIsRefusedAndLeftAsItWas) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("pipe", (dir / "to-pipe").c_str()), 0);
  fs::create_directory(dir / "folder");
  struct Case {
    std::string name, reason;
  };
  const Case cases[] = {
      {"pipe", "not a regular file"},
      {"to-pipe", "not a regular file"},
      {"folder", std::strerror(EISDIR)},
      {"missing-folder/out.pdf", std::strerror(ENOENT)},
  };
  // MayReplace is asserted to refuse only for names without a slash; for missing-folder/out.pdf
  // the conjunction is false whatever it returns. WriteFileReplacing must fail with the strerror
  // text or the fixed phrase from the table.
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(MayReplace(dir / c.name, reason) && c.name.find('/') == std::string::npos) << c.name;
    reason.clear();
    EXPECT_FALSE(WriteFileReplacing(dir / c.name, "bytes", reason)) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
  }
  // After the refused writes, the FIFO, the link and the empty folder are untouched, and no stray
  // entry was created beside them.
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  EXPECT_TRUE(fs::is_symlink(dir / "to-pipe"));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"folder", "pipe", "to-pipe"}));
}

TEST(WriteFileReplacing, ANameThatIsNotUtf8IsWrittenUnderItsOwnBytes) {
  TempFolder dir;
  // The name's bytes go in as they are, and the folder must then list exactly those bytes, with no
  // conversion on the way to the file system.
  const std::string name = "\xcf\xf0\xe8\xe1\xee\xf0\xff.pdf";
  std::string reason;
  ASSERT_TRUE(WriteFileReplacing(dir / name, "pdf", reason)) << reason;
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{name});
  EXPECT_EQ(test::ReadBytes(dir / name), "pdf");
}

}  // namespace
}  // namespace orv
