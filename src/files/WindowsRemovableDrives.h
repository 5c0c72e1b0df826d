#pragma once
// The removable drives on Windows: the lettered drives that GetDriveTypeW
// calls removable, and fixed disks on a USB bus; ready and writable. A drive
// is named by its root, "E:/".

#include <string>
#include <vector>

#include "files/DriveLetters.h"
#include "files/RemovableDrives.h"

namespace orv {

class WindowsRemovableDrives : public RemovableDrives {
 public:
  std::vector<std::string> List() const override;
  // With each volume's label (UTF-8).
  std::vector<RemovableDrive> Drives() const override;
  // What the system says of every lettered drive.
  static std::vector<LetterDriveFacts> Facts();
};

}  // namespace orv
