// MayReplace over Windows calls; the writing (ReplaceFile.cpp) is the safe save's.

#include <windows.h>

#include <cerrno>
#include <cstring>

#include "files/FilePlatform.h"
#include "files/ReplaceFile.h"
#include "files/WindowsPath.h"

namespace orv {
namespace {

// The file to replace (a link is followed, as the save follows it). Empty
// with the reason when it may not be replaced.
std::string Target(const std::string& path, std::string& reason) {
  const std::wstring wide = WidePath(path);
  if (path.empty() || path.find('\0') != std::string::npos || wide.empty()) {
    reason = std::strerror(ENOENT);
    return {};
  }
  if (NamesWindowsDevice(wide)) {
    reason = "not a regular file";
    return {};
  }
  const std::string target = DefaultFilePlatform().ResolveTarget(path);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (::GetFileAttributesExW(WidePath(target).c_str(), GetFileExInfoStandard, &data)) {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      reason = std::strerror(EISDIR);
      return {};
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) {
      reason = "not a regular file";
      return {};
    }
  }
  // The folder must be there: the save would only say that it cannot create the file.
  const std::string folder = WindowsFolderOf(target);
  if (!::GetFileAttributesExW(WidePath(folder).c_str(), GetFileExInfoStandard, &data)) {
    reason = std::strerror(ErrnoFromWindowsError(::GetLastError()));
    return {};
  }
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    reason = std::strerror(ENOTDIR);
    return {};
  }
  return target;
}

}  // namespace

bool MayReplace(const std::string& path, std::string& reason) { return !Target(path, reason).empty(); }

std::string SystemWriteReason(const std::string& path) {
  // A file with the read-only attribute is what the system refuses to
  // replace; other failures (a file held open by another program) leave
  // nothing to find afterwards, and the save's own words serve.
  WIN32_FILE_ATTRIBUTE_DATA data{};
  const std::string target = DefaultFilePlatform().ResolveTarget(path);
  if (::GetFileAttributesExW(WidePath(target).c_str(), GetFileExInfoStandard, &data) &&
      (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
    return std::strerror(EACCES);
  return {};
}

}  // namespace orv
