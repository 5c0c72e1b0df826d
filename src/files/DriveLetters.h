#pragma once
// Choosing the device's drives among the lettered drives of Windows, and the
// name a drive is shown by. Plain data in, so that the choice is tested on
// every system; WindowsRemovableDrives gathers the facts.

#include <string>
#include <vector>

namespace orv {

struct LetterDriveFacts {
  enum class Kind { Removable, Fixed, Other };  // GetDriveTypeW: removable, fixed, anything else
  char letter = 'A';
  Kind kind = Kind::Other;
  bool usbBus = false;    // the disk hangs on a USB bus (many USB disks call themselves fixed)
  bool ready = false;     // a volume is there (a card reader with no card is not ready)
  bool readOnly = false;  // the volume cannot be written
};

// The roots ("E:/") of the drives the device can be: removable, or fixed on a
// USB bus, as the Linux side takes hot-pluggable disks; ready and writable;
// in letter order.
std::vector<std::string> ChooseRemovableDrives(const std::vector<LetterDriveFacts>& drives);

// The name a drive goes by in the drive picker: the letter of a drive root
// ("E:/", "E:\", "E:" give "E"), a mount point as it is.
std::string DriveDisplayName(const std::string& drive);

}  // namespace orv
