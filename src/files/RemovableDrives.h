#pragma once
// The removable drives the device can appear as: the folders whose root gets
// config.ini and clock.txt. On Linux a "drive" is a mounted volume and its
// name is the mount point; on Windows it is a lettered drive named by its
// root, "E:/".

#include <memory>
#include <string>
#include <vector>

namespace orv {

struct RemovableDrive {
  std::string path;   // the mount point, or the drive's root ("E:/")
  std::string label;  // the volume's label, empty when it has none
};

class RemovableDrives {
 public:
  virtual ~RemovableDrives() = default;
  // Mount points of the removable, writable volumes, sorted.
  virtual std::vector<std::string> List() const = 0;
  // The same drives with their volume labels (none, unless the system's
  // adapter reads them).
  virtual std::vector<RemovableDrive> Drives() const {
    std::vector<RemovableDrive> drives;
    for (std::string& path : List()) drives.push_back({std::move(path), {}});
    return drives;
  }
};

// The running system's drives (LinuxRemovableDrives or WindowsRemovableDrives).
std::unique_ptr<RemovableDrives> SystemRemovableDrives();

}  // namespace orv
