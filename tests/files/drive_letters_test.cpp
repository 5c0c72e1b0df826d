// Which lettered drives of Windows the device can be, and how a drive is
// named in the picker; plain data, so tested on every system.

#include "files/DriveLetters.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

using Kind = LetterDriveFacts::Kind;

TEST(DriveLetters, RemovableAndUsbDrivesThatAreReadyAndWritableAreChosenInLetterOrder) {
  const std::vector<LetterDriveFacts> drives = {
      {'C', Kind::Fixed, false, true, false},     // the system disk
      {'G', Kind::Removable, false, true, false},  // a memory stick
      {'D', Kind::Other, false, true, false},     // an optical drive
      {'E', Kind::Fixed, true, true, false},      // a USB disk that calls itself fixed
      {'F', Kind::Removable, false, false, false}, // a card reader with no card
      {'H', Kind::Removable, false, true, true},   // a write-protected card
      {'I', Kind::Fixed, true, false, false},     // a USB disk not ready
      {'z', Kind::Removable, false, true, false},  // lower case from whatever asked
  };
  EXPECT_EQ(ChooseRemovableDrives(drives), (std::vector<std::string>{"E:/", "G:/", "Z:/"}));
  EXPECT_TRUE(ChooseRemovableDrives({}).empty());
}

TEST(DriveLetters, APickerLineNamesALetteredDriveByItsLetterAndAMountPointAsItIs) {
  const std::pair<std::string, std::string> cases[] = {
      {"E:/", "E"},
      {"E:\\", "E"},
      {"e:", "e"},
      {"/media/user/STICK", "/media/user/STICK"},
      {"/run/media/E:/", "/run/media/E:/"},
      {"E:/config", "E:/config"},
      {"1:/", "1:/"},
      {"", ""},
  };
  for (const auto& [drive, shown] : cases) EXPECT_EQ(DriveDisplayName(drive), shown) << drive;
}

}  // namespace
}  // namespace orv
