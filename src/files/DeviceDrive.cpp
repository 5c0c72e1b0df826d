/*
 * Writes the configuration and the clock file to the device drive's root folder. It also tells
 * whether the device is armed by looking for lock.txt beside an opened file.
 */
#include "files/DeviceDrive.h"

#include <filesystem>
#include <system_error>

#include "files/FsPath.h"

namespace orv {
namespace {
// Joins the folder and name with one slash: "E:/" and "E:" both give "E:/config.ini". An empty
// folder gives the bare name.
std::string InFolder(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}
}  // namespace

SaveError WriteToDeviceRoot(const std::string& root, std::string_view configBytes, FilePlatform& platform) {
  const SaveError error = SaveFileSafely(InFolder(root, "config.ini"), configBytes, platform);
  if (error != SaveError::None) return error;
  SaveFileSafely(InFolder(root, "clock.txt"), kClockFileBytes, platform);
  return SaveError::None;
}

bool DeviceIsArmed(const std::string& openedFile) {
  if (openedFile.empty()) return false;
  const std::filesystem::path folder = FsPath(openedFile).parent_path();
  std::error_code ec;
  // The error_code overload keeps an unreadable folder from throwing, and such a folder counts as
  // not armed.
  return std::filesystem::exists(folder / "lock.txt", ec);
}

}  // namespace orv
