// ReadRegularFile over POSIX calls.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/ReadFile.h"

namespace orv {
namespace {

ReadResult TypeFailure(const struct stat& st) {
  return S_ISDIR(st.st_mode) ? SystemReadFailure(EISDIR) : NotRegularFile();
}

}  // namespace

ReadResult ReadRegularFile(const std::string& path, std::size_t limit, ReadLimit mode) {
  if (path.empty()) return SystemReadFailure(ENOENT);
  if (path.find('\0') != std::string::npos) return SystemReadFailure(EINVAL);
  // The type is checked before opening, so that no device is ever opened
  // (opening one may have effects of its own), and again on the open file,
  // in case the name was replaced in between. O_NONBLOCK keeps even that
  // open from waiting on a FIFO.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return SystemReadFailure(errno);
  if (!S_ISREG(st.st_mode)) return TypeFailure(st);
  if (mode == ReadLimit::kRefuseLarger && static_cast<std::uint64_t>(st.st_size) > limit)
    return TooLargeFile(static_cast<std::uint64_t>(st.st_size), limit);

  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return SystemReadFailure(errno);
  ReadResult r;
  if (::fstat(fd, &st) != 0) {
    r = SystemReadFailure(errno);
  } else if (!S_ISREG(st.st_mode)) {
    r = TypeFailure(st);
  } else if (mode == ReadLimit::kRefuseLarger && static_cast<std::uint64_t>(st.st_size) > limit) {
    r = TooLargeFile(static_cast<std::uint64_t>(st.st_size), limit);
  } else {
    // One byte past the limit tells a file that grew (or reports no size,
    // as some system files do) from one that fits.
    const std::size_t want = mode == ReadLimit::kRefuseLarger ? limit + 1 : limit;
    const std::size_t expected = static_cast<std::size_t>(st.st_size);
    r.bytes.resize(expected < want ? expected + 1 : want);
    std::size_t got = 0;
    int readError = 0;
    while (got < want) {
      if (got == r.bytes.size()) r.bytes.resize(std::min(want, r.bytes.size() * 2 + 4096));
      const ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        readError = errno;
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    r.bytes.resize(got);
    if (readError != 0) {
      r = SystemReadFailure(readError);
    } else if (got > limit) {
      r = TooLargeFile(got, limit);
    } else {
      r.ok = true;
      r.modified = static_cast<std::int64_t>(st.st_mtime);
    }
  }
  ::close(fd);
  return r;
}

}  // namespace orv
