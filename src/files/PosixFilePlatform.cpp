#include "files/PosixFilePlatform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

namespace orv {
namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string RandomTag() {
  static std::mt19937_64 generator{std::random_device{}()};
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string tag;
  for (int i = 0; i < 8; ++i) tag += digits[generator() % 36];
  return tag;
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems refuse this for folders; the rename has happened anyway
  ::close(fd);
}

}  // namespace

FilePlatform& DefaultFilePlatform() {
  static PosixFilePlatform platform;
  return platform;
}

std::string PosixFilePlatform::ResolveTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;  // a dangling link is replaced itself
  return resolved;
}

bool PosixFilePlatform::Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool PosixFilePlatform::IsWriteProtected(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) return true;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  // Someone else's file that we may not write is not ours to replace either.
  return ::geteuid() != 0 && ::access(path.c_str(), W_OK) != 0;
}

bool PosixFilePlatform::WriteTempBeside(const std::string& target, std::string_view bytes, std::string& tempPath) {
  const std::string folder = FolderOf(target);
  const std::string base =
      target.substr(target.find_last_of('/') == std::string::npos ? 0 : target.find_last_of('/') + 1);
  // A replaced file keeps its permission bits; a new one gets the usual ones.
  mode_t mode = 0666;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;

  int fd = -1;
  std::string candidate;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    candidate = folder + "/." + base + "." + RandomTag() + ".tmp";
    fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  if (mode != 0666) ::fchmod(fd, mode);

  bool ok = WriteAll(fd, bytes);
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(candidate.c_str());
    return false;
  }
  tempPath = candidate;
  return true;
}

bool PosixFilePlatform::ReplaceWith(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  SyncFolder(FolderOf(to));
  return true;
}

void PosixFilePlatform::Remove(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace orv
