/*
 * Finds the writable, removable volumes on Linux from a mount table and the sysfs tree, all read
 * beneath an optional root folder. Drives parses each mountinfo line into a Mount keyed by its
 * decoded mount point, keeps the writable ones with a nonzero major number, and asks
 * IsRemovableBlockDevice about each. That check looks at the disk's removable flag and then at the
 * subsystem links of the devices above it. LabelOf then matches the device name from its uevent
 * against the by-label links. List reuses Drives, so both give the same drives.
 */
#include "files/LinuxRemovableDrives.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace orv {
namespace fs = std::filesystem;

namespace {

// Empty when the file cannot be opened or is empty, so a missing flag reads as not removable.
std::string ReadFirstLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// Matches whole comma-separated options only, so "rw" does not match inside "rwx".
bool HasOption(const std::string& options, const std::string& wanted) {
  std::stringstream list(options);
  std::string option;
  while (std::getline(list, option, ','))
    if (option == wanted) return true;
  return false;
}

struct Mount {
  unsigned major = 0;
  unsigned minor = 0;
  bool writable = false;
};

}  // namespace

std::string DecodeMountInfoField(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto isOctal = [&](std::size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '7'; };
    // A backslash followed by exactly three octal digits becomes one byte; "\040" gives 0*64 + 4*8
    // + 0 = 32, the blank. A backslash with fewer digits after it is kept as it is.
    if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// Hands out the Linux adapter reading the real root, as the default argument gives an empty root.
std::unique_ptr<RemovableDrives> SystemRemovableDrives() { return std::make_unique<LinuxRemovableDrives>(); }

LinuxRemovableDrives::LinuxRemovableDrives(std::string root) : root_(std::move(root)) {}

std::string DecodeUdevName(const std::string& name) {
  std::string out;
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Needs four characters from the backslash, so a "\x2" cut off at the end stays literal.
    // "My\x20Disk" becomes "My Disk".
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && hex(name[i + 2]) >= 0 &&
        hex(name[i + 3]) >= 0) {
      out += static_cast<char>(hex(name[i + 2]) * 16 + hex(name[i + 3]));
      i += 3;
    } else {
      out += name[i];
    }
  }
  return out;
}

std::vector<std::string> LinuxRemovableDrives::List() const {
  std::vector<std::string> paths;
  // The labels are dropped; the paths come out in the map order of Drives.
  for (RemovableDrive& d : Drives()) paths.push_back(std::move(d.path));
  return paths;
}

std::string LinuxRemovableDrives::LabelOf(unsigned major, unsigned minor) const {
  // The device's name (sdb1) from its uevent, then the label link that points at it.
  std::ifstream uevent(root_ + "/sys/dev/block/" + std::to_string(major) + ":" + std::to_string(minor) + "/uevent");
  std::string line, name;
  while (std::getline(uevent, line))
    if (line.rfind("DEVNAME=", 0) == 0) name = fs::path(line.substr(8)).filename().string();
  if (name.empty()) return {};
  std::error_code ec;
  for (fs::directory_iterator it(root_ + "/dev/disk/by-label", ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_symlink(ec)) continue;
    // Only the final component of the link's target is compared, so a relative target such as
    // "../../sdb1" matches "sdb1". The first matching link found is the label.
    if (fs::read_symlink(it->path(), ec).filename().string() == name) return DecodeUdevName(it->path().filename());
  }
  return {};
}

std::vector<RemovableDrive> LinuxRemovableDrives::Drives() const {
  // A later line for the same mount point covers the earlier one.
  std::map<std::string, Mount> mounts;
  std::ifstream in(root_ + "/proc/self/mountinfo");
  std::string line;
  while (std::getline(in, line)) {
    // id parent major:minor root mount-point options [optional fields] - type source super-options
    std::istringstream fields(line);
    std::string id, parent, device, mountRoot, mountPoint, options;
    // Lines with fewer than six fields are skipped.
    if (!(fields >> id >> parent >> device >> mountRoot >> mountPoint >> options)) continue;
    std::string word;
    // Skips the optional fields of variable count up to the "-" separator, so that type, source
    // and super options line up.
    while (fields >> word && word != "-") {
    }
    std::string type, source, superOptions;
    fields >> type >> source >> superOptions;
    Mount m;
    const auto colon = device.find(':');
    if (colon == std::string::npos) continue;
    // A device field that is not a number makes stoul throw, and the line is skipped rather than
    // stopping the scan.
    try {
      m.major = static_cast<unsigned>(std::stoul(device.substr(0, colon)));
      m.minor = static_cast<unsigned>(std::stoul(device.substr(colon + 1)));
    } catch (const std::exception&) {
      continue;
    }
    // Needs both the mount's own rw option and a superblock that is not ro: a bind mount marked rw
    // over a read-only file system does not count.
    m.writable = HasOption(options, "rw") && !HasOption(superOptions, "ro");
    // The std::map makes a later line for the same point replace an earlier one and sorts the
    // result by mount point bytes.
    mounts[DecodeMountInfoField(mountPoint)] = m;
  }
  std::vector<RemovableDrive> drives;
  for (const auto& [mountPoint, m] : mounts)
    if (m.writable && m.major != 0 && IsRemovableBlockDevice(m.major, m.minor))
      drives.push_back({mountPoint, LabelOf(m.major, m.minor)});
  return drives;
}

bool LinuxRemovableDrives::IsRemovableBlockDevice(unsigned major, unsigned minor) const {
  std::error_code ec;
  // The canonical sysfs root is the bound where the upward walk stops.
  const fs::path sys = fs::weakly_canonical(fs::path(root_ + "/sys"), ec);
  // Canonicalising follows the dev/block link into the device tree; if that fails, the device does
  // not count.
  fs::path device = fs::canonical(root_ + "/sys/dev/block/" + std::to_string(major) + ":" + std::to_string(minor), ec);
  if (ec) return false;
  // A partition's disk is the folder above it.
  const fs::path disk = fs::exists(device / "partition", ec) ? device.parent_path() : device;
  if (ReadFirstLine(disk / "removable") == "1") return true;
  // Climbs from the disk one folder at a time while the path stays longer than the sysfs root, and
  // stops as soon as any ancestor's subsystem link names usb or mmc.
  for (fs::path p = disk; p != sys && p.has_relative_path() && p.string().size() > sys.string().size();
       p = p.parent_path()) {
    const fs::path link = p / "subsystem";
    if (!fs::is_symlink(link, ec)) continue;
    const std::string subsystem = fs::read_symlink(link, ec).filename().string();
    if (subsystem == "usb" || subsystem == "mmc") return true;
  }
  return false;
}

}  // namespace orv
