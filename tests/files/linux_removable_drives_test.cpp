/*
 * Tests LinuxRemovableDrives against a fake root that holds the /proc and /sys pieces it is given,
 * so results do not depend on the machine running the test. FakeSystem builds that root: disk and
 * partition folders under sys/devices, their MAJ:MIN links in sys/dev/block, subsystem links on
 * ancestor folders, udev label links and a proc/self/mountinfo text. Judged by the expectations,
 * the finder keeps mounts whose device number leads to a disk flagged removable or lying below a
 * usb or mmc device, or to a partition of such a disk. It drops read-only, covered, unknown and
 * malformed entries. DecodeMountInfoField's octal escapes are checked on their own at the end.
 */
#include "files/LinuxRemovableDrives.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WriteBytes;

// Builds a fake /proc and /sys under a temporary root, shaped like the real ones.
class FakeSystem {
 public:
  // sys/dev/block must exist before Link runs, because Link puts its symlink inside that folder
  // and computes the target relative to it.
  FakeSystem() { fs::create_directories(root_.path() / "sys/dev/block"); }

  std::string root() const { return root_.path().string(); }

  // A block device folder below `devicePath` (relative to /sys/devices),
  // linked from /sys/dev/block/MAJ:MIN like the kernel does.
  fs::path Disk(const std::string& devicePath, const std::string& name, const std::string& majMin, bool removable) {
    const fs::path disk = root_.path() / "sys/devices" / devicePath / "block" / name;
    fs::create_directories(disk);
    WriteBytes((disk / "removable").string(), removable ? "1\n" : "0\n");
    Link(majMin, disk);
    return disk;
  }
  // A partition is a subfolder of its disk, marked by a partition file and a uevent with
  // DEVTYPE=partition, and it gets its own MAJ:MIN link.
  void Partition(const fs::path& disk, const std::string& name, const std::string& majMin) {
    fs::create_directories(disk / name);
    WriteBytes((disk / name / "partition").string(), "1\n");
    WriteBytes((disk / name / "uevent").string(), "MAJOR=8\nDEVNAME=" + name + "\nDEVTYPE=partition\n");
    Link(majMin, disk / name);
  }
  // A volume label as udev links it: /dev/disk/by-label/NAME -> ../../DEVICE.
  void Label(const std::string& escapedName, const std::string& device) {
    const fs::path dir = root_.path() / "dev/disk/by-label";
    fs::create_directories(dir);
    fs::create_symlink("../../" + device, dir / escapedName);
  }
  // A device folder that belongs to a bus, as /sys/devices/.../subsystem -> /sys/bus/NAME.
  void Subsystem(const std::string& devicePath, const std::string& bus) {
    const fs::path dir = root_.path() / "sys/devices" / devicePath;
    fs::create_directories(dir);
    fs::create_directories(root_.path() / "sys/bus" / bus);
    fs::create_directory_symlink(fs::relative(root_.path() / "sys/bus" / bus, dir), dir / "subsystem");
  }
  void MountInfo(const std::string& text) {
    fs::create_directories(root_.path() / "proc/self");
    WriteBytes((root_.path() / "proc/self/mountinfo").string(), text);
  }

 private:
  // Each MAJ:MIN link points at its device folder by a path relative to sys/dev/block, matching
  // the real layout.
  void Link(const std::string& majMin, const fs::path& target) {
    const fs::path link = root_.path() / "sys/dev/block" / majMin;
    fs::create_directory_symlink(fs::relative(target, link.parent_path()), link);
  }
  TempFolder root_;
};

TEST(LinuxRemovableDrives, FindsSticksUsbDisksAndCardsButNotFixedReadOnlyOrVirtualVolumes) {
  FakeSystem sys;
  sys.Subsystem("pci0000:00", "pci");
  const auto sata = sys.Disk("pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0", "sda", "8:0", false);
  sys.Partition(sata, "sda1", "8:1");
  sys.Subsystem("pci0000:00/0000:00:14.0/usb1/1-1", "usb");
  sys.Subsystem("pci0000:00/0000:00:14.0/usb1/1-2", "usb");
  const auto stick =
      sys.Disk("pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host6/target6:0:0/6:0:0:0", "sdb", "8:16", true);
  sys.Partition(stick, "sdb1", "8:17");
  // Many USB disks say removable = 0: the usb device above them counts.
  const auto usbDisk =
      sys.Disk("pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/host7/target7:0:0/7:0:0:0", "sdc", "8:32", false);
  sys.Partition(usbDisk, "sdc1", "8:33");
  sys.Subsystem("platform/fe320000.mmc/mmc_host/mmc0/mmc0:aaaa", "mmc");
  const auto card = sys.Disk("platform/fe320000.mmc/mmc_host/mmc0/mmc0:aaaa", "mmcblk0", "179:0", false);
  sys.Partition(card, "mmcblk0p1", "179:1");
  const auto roStick = sys.Disk("pci0000:00/0000:00:14.0/usb1/1-3/host8/target8:0:0/8:0:0:0", "sdd", "8:48", true);
  sys.Partition(roStick, "sdd1", "8:49");
  sys.Partition(roStick, "sdd2", "8:50");
  sys.Disk("pci0000:00/0000:00:14.0/usb1/1-4/host9/target9:0:0/9:0:0:0", "sde", "8:64", true);  // no partitions
  sys.Disk("virtual", "zram0", "253:0", false);

  // Each line holds the mount ID, parent ID, MAJ:MIN, root, mount point and mount options, then
  // optional fields up to "-", then the type, source and superblock options.
  sys.MountInfo(
      "22 28 0:21 / /proc rw,relatime shared:12 - proc proc rw\n"
      "28 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
      "30 28 0:45 / /tmp rw,nosuid,nodev shared:5 - tmpfs tmpfs rw,size=100k\n"
      "31 28 8:17 / /media/user/STICK rw,nosuid,nodev,relatime shared:40 - vfat /dev/sdb1 rw,fmask=0022\n"
      "32 28 8:33 / /media/user/My\\040Disk rw,relatime shared:41 master:2 - exfat /dev/sdc1 rw\n"
      "33 28 179:1 / /media/user/SD rw,relatime shared:42 - vfat /dev/mmcblk0p1 rw\n"
      "34 28 8:49 / /media/user/LOCKED ro,relatime shared:43 - vfat /dev/sdd1 ro\n"
      "35 28 8:50 / /media/user/RO_FS rw,relatime shared:44 - vfat /dev/sdd2 ro\n"
      "36 28 8:64 / /media/user/WHOLE rw,relatime - vfat /dev/sde rw\n"
      "37 28 253:0 / /var/cache rw,relatime - ext4 /dev/zram0 rw\n"
      "38 28 8:96 / /media/user/GONE rw,relatime - vfat /dev/sdg1 rw\n"
      "39 28 8:17 / /mnt/covered rw,relatime - vfat /dev/sdb1 rw\n"
      "40 39 0:46 / /mnt/covered rw,relatime - tmpfs tmpfs rw\n"
      "garbage line\n"
      "41 28 x:y / /media/bad rw - vfat /dev/sdb1 rw\n");

  // Traced: 8:1 is a fixed disk under pci. 0:21 and 0:45 have no sys/dev/block link. 8:49 is
  // mounted ro and 8:50 has a read-only superblock. 253:0 sits under virtual, and 8:96 has no
  // link. 8:17 at /mnt/covered is hidden by mount 40, which sits on the same point with 39 as its
  // parent. The last two lines do not parse. The rest appear once each, in byte order of mount
  // point, with \040 decoded.
  EXPECT_EQ(
      LinuxRemovableDrives(sys.root()).List(),
      (std::vector<std::string>{"/media/user/My Disk", "/media/user/SD", "/media/user/STICK", "/media/user/WHOLE"}));
}

// Each drive carries its volume's label, found through the device's name;
// udev's escapes in the link's name are decoded; no link, no label.
TEST(LinuxRemovableDrives, NamesEachDriveByItsVolumeLabel) {
  FakeSystem sys;
  sys.Subsystem("usb1/1-1", "usb");
  const auto stick = sys.Disk("usb1/1-1/host6/6:0:0:0", "sdb", "8:16", true);
  sys.Partition(stick, "sdb1", "8:17");
  const auto other = sys.Disk("usb1/1-1/host7/7:0:0:0", "sdc", "8:32", true);
  sys.Partition(other, "sdc1", "8:33");
  const auto bare = sys.Disk("usb1/1-1/host8/8:0:0:0", "sdd", "8:48", true);
  sys.Partition(bare, "sdd1", "8:49");
  sys.Label("ORVELA", "sdb1");
  sys.Label("My\\x20Stick", "sdc1");
  sys.Label("SYSTEM", "sda1");  // a label of another disk
  sys.MountInfo(
      "31 28 8:17 / /media/user/ORVELA rw - vfat /dev/sdb1 rw\n"
      "32 28 8:33 / /media/user/two rw - vfat /dev/sdc1 rw\n"
      "33 28 8:49 / /media/user/three rw - vfat /dev/sdd1 rw\n");
  // The expected order is again byte order of mount point. The SYSTEM link names sda1, which is
  // not mounted, so it adds no drive. sdd1 has no link and gets an empty label.
  const std::vector<RemovableDrive> drives = LinuxRemovableDrives(sys.root()).Drives();
  ASSERT_EQ(drives.size(), 3u);
  EXPECT_EQ(drives[0].path, "/media/user/ORVELA");
  EXPECT_EQ(drives[0].label, "ORVELA");
  EXPECT_EQ(drives[1].path, "/media/user/three");
  EXPECT_EQ(drives[1].label, "");
  EXPECT_EQ(drives[2].path, "/media/user/two");
  EXPECT_EQ(drives[2].label, "My Stick");
}

// Without proc/self/mountinfo under the root, List gives an empty result.
TEST(LinuxRemovableDrives, NoMountTableMeansNoDrives) {
  FakeSystem sys;
  EXPECT_TRUE(LinuxRemovableDrives(sys.root()).List().empty());
}

// A backslash with three octal digits is decoded: \040 is a blank, \011 a tab and \134 a
// backslash. "\04" at the end has too few digits, and "\089" holds 8 and 9, which are not octal,
// so both stay as written.
TEST(DecodeMountInfoField, DecodesOctalEscapes) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {Case{"/media/a\\040b", "/media/a b"}, Case{"/m/tab\\011x", "/m/tab\tx"},
                        Case{"/m/back\\134slash", "/m/back\\slash"}, Case{"/m/short\\04", "/m/short\\04"},
                        Case{"/m/not\\089", "/m/not\\089"}, Case{"/plain", "/plain"}})
    EXPECT_EQ(DecodeMountInfoField(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace orv
