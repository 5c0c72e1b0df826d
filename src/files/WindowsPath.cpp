/*
 * Turns UTF-8 paths into the UTF-16 that Windows calls take and back, maps Windows error codes to
 * the C library's error numbers, splits a path into folder and name with '/' and '\\' both
 * counting as separators, and tells device names from file names. The functions share no state.
 * The two conversions return an empty string on failure as on empty input, so a caller cannot tell
 * the two apart.
 */
#include "files/WindowsPath.h"

#include <windows.h>

#include <cerrno>

namespace orv {

std::wstring WidePath(const std::string& utf8) {
  if (utf8.empty()) return {};
  // The first call, with no buffer, only measures. MB_ERR_INVALID_CHARS makes bytes that are not
  // valid UTF-8 fail, so n <= 0 and the result is empty. The explicit length counts no terminator,
  // so the string holds no trailing null.
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                      nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Utf8FromWide(const std::wstring& wide) {
  if (wide.empty()) return {};
  // The same measure-then-convert pattern, but without an invalid-character flag, unlike WidePath.
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
  if (n <= 0) return {};
  std::string utf8(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
  return utf8;
}

int ErrnoFromWindowsError(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_NOT_READY:
    case ERROR_DIRECTORY:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_PRIVILEGE_NOT_HELD:
    // A replace that cannot remove the file it replaces counts as a refusal, like a file another
    // program holds.
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    // Any code not listed reads as a plain I/O error.
    default:
      return EIO;
  }
}

namespace {
std::size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }
}  // namespace

// Worked cases: "name" gives "."; "E:name" gives "E:"; "/x" gives "/"; "E:/x" has its separator at
// 2 after a colon and gives "E:/"; "E:/a/b" gives "E:/a".
std::string WindowsFolderOf(const std::string& path) {
  const std::size_t slash = LastSeparator(path);
  if (slash == std::string::npos) {
    // "E:name" is relative to the current folder of drive E.
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    return ".";
  }
  // The root of a drive or of the current drive keeps its separator.
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

std::string WindowsNameOf(const std::string& path) {
  std::size_t slash = LastSeparator(path);
  // "E:name" has no separator, so the colon stands in for one and the name is "name". A path that
  // ends in a separator gives an empty name.
  if (slash == std::string::npos && path.size() >= 2 && path[1] == ':') slash = 1;
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool NamesWindowsDevice(const std::wstring& path) {
  if (path.rfind(L"\\\\.\\", 0) == 0 || path.rfind(L"//./", 0) == 0) return true;
  // With a zero-size buffer the call returns the length including the terminator; the second call
  // returns the length without it, so got < n means the whole full path was written. If the path
  // grew between the two calls, got >= n and the name is not taken for a device.
  const DWORD n = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return false;
  std::wstring full(n, L'\0');
  const DWORD got = ::GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  return got > 0 && got < n && full.rfind(L"\\\\.\\", 0) == 0;
}

}  // namespace orv
