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

// The kernel's protected-symlinks rule, applied by the program itself: it
// resolves the link on its own, where the kernel never sees it followed. In
// a sticky folder that anyone may write (such as /tmp), a link is followed
// only when its owner is the folder's owner or the writing user; otherwise
// another user's link could aim this program's write at any file.
bool MayFollowLink(const std::string& path, const struct stat& link) {
  struct stat folder {};
  if (::stat(FolderOf(path).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == folder.st_uid || link.st_uid == ::geteuid();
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
    if (!MayFollowLink(path, st)) {
      reason = "a symbolic link of another user in a shared folder, not followed";
      return {};
    }
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
      // Replacing a dangling link by a file would lose the link; writing
      // where it points would make a file the user never named.
      reason = "a symbolic link to nothing (" + std::string(std::strerror(errno)) + ")";
      return {};
    }
    target = resolved;
    ::free(resolved);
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

std::string SystemWriteReason(const std::string& path) {
  std::string target = path;
  if (char* resolved = ::realpath(path.c_str(), nullptr)) {
    target = resolved;
    ::free(resolved);
  }
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && ::access(target.c_str(), W_OK) != 0) return std::strerror(errno);
  if (!exists && ::access(FolderOf(target).c_str(), W_OK) != 0) return std::strerror(errno);
  return {};
}

}  // namespace orv
