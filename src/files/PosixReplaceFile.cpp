// MayReplace over POSIX calls; the writing (ReplaceFile.cpp) is the safe save's.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/ReplaceFile.h"

namespace orv {
namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file to replace: a link is followed, so the file it names gets the
// new bytes and the link stays. Empty with the reason when it may not be replaced.
std::string Target(const std::string& path, std::string& reason) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    reason = std::strerror(ENOENT);
    return {};
  }
  std::string target = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      ::free(resolved);
    }
  }
  if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    reason = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    return {};
  }
  // The folder must be there: the save would only say that it cannot create the file.
  if (::stat(FolderOf(target).c_str(), &st) != 0) {
    reason = std::strerror(errno);
    return {};
  }
  if (!S_ISDIR(st.st_mode)) {
    reason = std::strerror(ENOTDIR);
    return {};
  }
  return target;
}

}  // namespace

bool MayReplace(const std::string& path, std::string& reason) { return !Target(path, reason).empty(); }

}  // namespace orv
