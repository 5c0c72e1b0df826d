#pragma once
// The removable drives on Linux.

#include <string>
#include <vector>

#include "files/RemovableDrives.h"

namespace orv {

// Reads /proc/self/mountinfo and /sys: a volume counts when it is mounted
// read-write, backed by a block device, and its disk either says removable = 1
// or hangs below a usb or mmc device (many USB disks say removable = 0).
// `root` is put before both paths, so a test can build a fake tree.
class LinuxRemovableDrives : public RemovableDrives {
 public:
  explicit LinuxRemovableDrives(std::string root = "");
  std::vector<std::string> List() const override;
  // With the labels of /dev/disk/by-label.
  std::vector<RemovableDrive> Drives() const override;

 private:
  bool IsRemovableBlockDevice(unsigned major, unsigned minor) const;
  // The label whose /dev/disk/by-label link names the block device, or "".
  std::string LabelOf(unsigned major, unsigned minor) const;
  std::string root_;
};

// The udev escapes of a /dev/disk/by-label name (\x20 for a blank) decoded.
std::string DecodeUdevName(const std::string& name);

// The mountinfo escapes (\040 blank, \011 tab, \012 line feed, \134 backslash) decoded.
std::string DecodeMountInfoField(const std::string& field);

}  // namespace orv
