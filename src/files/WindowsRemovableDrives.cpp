/*
 * Asks Windows about every lettered drive and hands those facts to ChooseRemovableDrives, which
 * decides the list; Drives then adds each chosen drive's volume label. Facts reads one bit of
 * GetLogicalDrives per letter, then takes the drive type, the USB bus for fixed disks only,
 * whether the volume answers with a folder at its root, and the read-only flag. Facts and Drives
 * each set the error mode around their queries and put back the mode they found. Drives reaches
 * Facts through List, so the two settings nest, and the inner one restores the outer one's mode.
 */
#include "files/WindowsRemovableDrives.h"

#include <windows.h>
#include <winioctl.h>

namespace orv {
namespace {

// Asks the disk under a fixed drive for its bus; false when it cannot tell.
bool OnUsbBus(char letter) {
  // "\\.\E:" names the volume itself; an access of 0 asks no read or write rights, only enough to
  // send the query.
  const std::wstring volume = std::wstring(L"\\\\.\\") + static_cast<wchar_t>(letter) + L":";
  const HANDLE handle = ::CreateFileW(volume.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  STORAGE_PROPERTY_QUERY query{};
  query.PropertyId = StorageDeviceProperty;
  query.QueryType = PropertyStandardQuery;
  STORAGE_DEVICE_DESCRIPTOR descriptor{};
  DWORD got = 0;
  // The descriptor here is only the fixed header. The byte count must reach past BusType, since
  // the call may fill fewer bytes than asked.
  const bool answered = ::DeviceIoControl(handle, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &descriptor,
                                          sizeof descriptor, &got, nullptr) &&
                        got >= offsetof(STORAGE_DEVICE_DESCRIPTOR, BusType) + sizeof descriptor.BusType;
  ::CloseHandle(handle);
  // A failed open, a refused query or a short answer all count as not on USB.
  return answered && descriptor.BusType == BusTypeUsb;
}

}  // namespace

std::vector<LetterDriveFacts> WindowsRemovableDrives::Facts() {
  // No "insert a disk" window for an empty card reader while asking.
  const UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  std::vector<LetterDriveFacts> drives;
  const DWORD letters = ::GetLogicalDrives();
  // Bit i of the mask is the letter 'A' + i, so 26 bits cover A to Z.
  for (int i = 0; i < 26; ++i) {
    if ((letters & (DWORD{1} << i)) == 0) continue;
    LetterDriveFacts d;
    d.letter = static_cast<char>('A' + i);
    const std::wstring root = std::wstring(1, static_cast<wchar_t>(L'A' + i)) + L":\\";
    // The root is of the form "E:\". Any other type (network, optical, unknown) becomes Other and
    // is asked nothing more, keeping the starting values of LetterDriveFacts.
    switch (::GetDriveTypeW(root.c_str())) {
      case DRIVE_REMOVABLE:
        d.kind = LetterDriveFacts::Kind::Removable;
        break;
      case DRIVE_FIXED:
        d.kind = LetterDriveFacts::Kind::Fixed;
        d.usbBus = OnUsbBus(d.letter);
        break;
      default:
        d.kind = LetterDriveFacts::Kind::Other;
        break;
    }
    if (d.kind != LetterDriveFacts::Kind::Other) {
      DWORD flags = 0;
      // A volume must answer and its root must be a folder (a drive letter
      // may point at a folder that is gone).
      const DWORD rootAttributes = ::GetFileAttributesW(root.c_str());
      // When GetVolumeInformationW fails, flags stays 0, so such a drive is both not ready and not
      // read-only.
      d.ready = ::GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
                rootAttributes != INVALID_FILE_ATTRIBUTES && (rootAttributes & FILE_ATTRIBUTE_DIRECTORY);
      d.readOnly = (flags & FILE_READ_ONLY_VOLUME) != 0;
    }
    drives.push_back(d);
  }
  ::SetErrorMode(oldMode);
  return drives;
}

std::unique_ptr<RemovableDrives> SystemRemovableDrives() { return std::make_unique<WindowsRemovableDrives>(); }

std::vector<std::string> WindowsRemovableDrives::List() const { return ChooseRemovableDrives(Facts()); }

std::vector<RemovableDrive> WindowsRemovableDrives::Drives() const {
  const UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  std::vector<RemovableDrive> drives;
  for (std::string& root : List()) {
    RemovableDrive d{root, {}};
    // The roots from List are of the form "E:/"; only the letter is used, to build "E:\" for the
    // call.
    const std::wstring wroot = std::wstring(1, static_cast<wchar_t>(root[0])) + L":\\";
    wchar_t name[MAX_PATH + 1] = {};
    if (::GetVolumeInformationW(wroot.c_str(), name, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0)) {
      // With -1 the length includes the terminating null, so n > 1 means a non-empty label; the
      // last resize drops that null. An empty or unreadable label leaves the label empty.
      const int n = ::WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
      if (n > 1) {
        d.label.resize(static_cast<std::size_t>(n));
        ::WideCharToMultiByte(CP_UTF8, 0, name, -1, d.label.data(), n, nullptr, nullptr);
        d.label.resize(static_cast<std::size_t>(n - 1));
      }
    }
    drives.push_back(std::move(d));
  }
  ::SetErrorMode(oldMode);
  return drives;
}

}  // namespace orv
