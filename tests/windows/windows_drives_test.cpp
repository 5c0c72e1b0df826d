// The Windows side of the removable drives, on the drives Wine shows. The
// suite's script (scripts/windows-test.sh) makes two extra drive letters in
// the Wine prefix, both of the removable kind: one over a real folder, one
// over a folder that is gone, and names them in ORV_TEST_REMOVABLE_DRIVE and
// ORV_TEST_GONE_DRIVE.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "files/WindowsRemovableDrives.h"

namespace orv {
namespace {

TEST(WindowsRemovableDrives, ListsTheRemovableDrivesThatAreThereAndNoFixedOne) {
  const char* removable = std::getenv("ORV_TEST_REMOVABLE_DRIVE");
  const char* gone = std::getenv("ORV_TEST_GONE_DRIVE");
  if (removable == nullptr || gone == nullptr)
    GTEST_SKIP() << "needs the removable drive letters that scripts/windows-test.sh makes in the Wine prefix";
  const std::vector<std::string> drives = SystemRemovableDrives()->List();
  const auto listed = [&](const std::string& root) { return std::count(drives.begin(), drives.end(), root) == 1; };
  EXPECT_TRUE(listed(std::string(removable) + ":/"));
  EXPECT_FALSE(listed(std::string(gone) + ":/")) << "its folder is gone";
  EXPECT_FALSE(listed("C:/")) << "the system's fixed disk";
  EXPECT_TRUE(std::is_sorted(drives.begin(), drives.end()));

  bool sawRemovable = false;
  for (const LetterDriveFacts& d : WindowsRemovableDrives::Facts()) {
    if (d.letter == removable[0]) {
      sawRemovable = true;
      EXPECT_EQ(d.kind, LetterDriveFacts::Kind::Removable);
      EXPECT_TRUE(d.ready);
    }
    if (d.letter == 'C') {
      EXPECT_EQ(d.kind, LetterDriveFacts::Kind::Fixed);
    }
  }
  EXPECT_TRUE(sawRemovable);
}

}  // namespace
}  // namespace orv
