#pragma once
// The removable drives the device can appear as: the folders whose root gets
// config.ini and clock.txt. On Linux a "drive" is a mounted volume and its
// name is the mount point; on Windows it is a lettered drive named by its
// root, "E:/".

#include <memory>
#include <string>
#include <vector>

namespace orv {

class RemovableDrives {
 public:
  virtual ~RemovableDrives() = default;
  // Mount points of the removable, writable volumes, sorted.
  virtual std::vector<std::string> List() const = 0;
};

// The running system's drives (LinuxRemovableDrives or WindowsRemovableDrives).
std::unique_ptr<RemovableDrives> SystemRemovableDrives();

}  // namespace orv
