// ReadRegularFile over Windows calls. The path is UTF-8; the error numbers are
// the C library's, mapped from the system's codes, so messages read as on Linux.

#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "files/ReadFile.h"
#include "files/WindowsPath.h"

namespace orv {
namespace {

ReadResult LastFailure() { return SystemReadFailure(ErrnoFromWindowsError(::GetLastError())); }

std::int64_t UnixSeconds(const FILETIME& time) {
  const std::uint64_t ticks = (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
  // 100-nanosecond ticks since 1601 to seconds since 1970.
  return static_cast<std::int64_t>(ticks / 10000000u) - 11644473600LL;
}

}  // namespace

ReadResult ReadRegularFile(const std::string& path, std::size_t limit, ReadLimit mode) {
  if (path.empty()) return SystemReadFailure(ENOENT);
  if (path.find('\0') != std::string::npos) return SystemReadFailure(EINVAL);
  const std::wstring wide = WidePath(path);
  if (wide.empty()) return SystemReadFailure(ENOENT);  // not UTF-8: no file has that name
  if (NamesWindowsDevice(wide)) return NotRegularFile();

  // The type is checked before opening, so that no folder is opened for
  // reading, and again on the open handle, in case the name was replaced.
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) return LastFailure();
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return SystemReadFailure(EISDIR);
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return NotRegularFile();

  // Others may go on reading, writing and renaming the file meanwhile, as on Linux.
  const HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastFailure();
  ReadResult r;
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    r = NotRegularFile();
  } else if (!::GetFileInformationByHandle(handle, &info)) {
    r = LastFailure();
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    r = SystemReadFailure(EISDIR);
  } else {
    const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    if (mode == ReadLimit::kRefuseLarger && size > limit) {
      r = TooLargeFile(size, limit);
    } else {
      // One byte past the limit tells a file that grew from one that fits.
      const std::size_t want = mode == ReadLimit::kRefuseLarger ? limit + 1 : limit;
      r.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size + 1, want)));
      std::size_t got = 0;
      DWORD readError = 0;
      while (got < want) {
        if (got == r.bytes.size()) r.bytes.resize(std::min(want, r.bytes.size() * 2 + 4096));
        DWORD n = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(r.bytes.size() - got, 1u << 30));
        if (!::ReadFile(handle, r.bytes.data() + got, chunk, &n, nullptr)) {
          readError = ::GetLastError();
          break;
        }
        if (n == 0) break;
        got += n;
      }
      r.bytes.resize(got);
      if (readError != 0) {
        r = SystemReadFailure(ErrnoFromWindowsError(readError));
      } else if (got > limit) {
        r = TooLargeFile(got, limit);
      } else {
        r.ok = true;
        r.modified = UnixSeconds(info.ftLastWriteTime);
      }
    }
  }
  ::CloseHandle(handle);
  return r;
}

}  // namespace orv
