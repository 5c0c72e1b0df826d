#include "files/PosixFilePlatform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "files/SaveTempName.h"

namespace orv {
namespace {

// A leftover whose lock cannot be tested (a file system without flock) is
// removed only when it is this old: no save takes an hour.
constexpr std::time_t kUnlockableLeftoverAge = 3600;

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileStatus WriteAllAt(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileStatusOfErrno(errno);
    }
    if (n == 0) return FileStatus::Failed;
    done += static_cast<std::size_t>(n);
  }
  return FileStatus::Ok;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems refuse this for folders; the rename has happened anyway
  ::close(fd);
}

bool SameAttributes(const struct stat& a, const struct stat& b) {
  return a.st_uid == b.st_uid && a.st_gid == b.st_gid && (a.st_mode & 07777) == (b.st_mode & 07777);
}

// Removes the leftover `name` in the open folder `dirFd` unless a running save
// holds its lock.
void RemoveIfAbandoned(int dirFd, const char* name) {
  const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  struct stat named {};
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
    bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!abandoned && errno != EWOULDBLOCK) abandoned = std::time(nullptr) - opened.st_mtime > kUnlockableLeftoverAge;
    // The name must still be the file that was tested.
    if (abandoned && ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev)
      ::unlinkat(dirFd, name, 0);
  }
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

bool PosixFilePlatform::HasOtherNames(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

void PosixFilePlatform::RemoveLeftovers(const std::string& target) {
  DIR* folder = ::opendir(FolderOf(target).c_str());
  if (folder == nullptr) return;
  const std::string targetName = NameOf(target);
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (IsSaveTempName(name) || IsEarlierSaveTempName(name, targetName)) RemoveIfAbandoned(::dirfd(folder), entry->d_name);
  }
  ::closedir(folder);
}

FileStatus PosixFilePlatform::CreateTempBeside(const std::string& target, FileHandle& file, std::string& tempPath) {
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const std::string folder = FolderOf(target);

  // A replacement starts private and gets the old attributes below; a new
  // file gets the usual ones (0666 less the umask).
  int fd = -1;
  std::string candidate;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    candidate = folder + "/" + NewSaveTempName();
    fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, replacing ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) return FileStatusOfErrno(errno);
  }
  if (fd < 0) return FileStatus::Failed;
  // Held until the file is closed, so that another save's clean-up passes it by.
  ::flock(fd, LOCK_EX | LOCK_NB);

  if (replacing) {
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid))
      ::fchown(fd, old.st_uid, old.st_gid);
    // After fchown, which clears the set-user and set-group bits.
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) != (old.st_mode & 07777)) ::fchmod(fd, old.st_mode & 07777);
    // What counts is what the file system kept, not what the calls said.
    if (::fstat(fd, &now) != 0 || !SameAttributes(now, old)) {
      ::unlink(candidate.c_str());
      ::close(fd);
      return FileStatus::AttributesNotKept;
    }
  }
  file = fd;
  tempPath = candidate;
  return FileStatus::Ok;
}

FileStatus PosixFilePlatform::OpenForRewrite(const std::string& path, FileHandle& file, std::string& old) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FileStatusOfErrno(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return FileStatus::Failed;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const FileStatus status = FileStatusOfErrno(errno);
      ::close(fd);
      return status;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  file = fd;
  old = std::move(bytes);
  return FileStatus::Ok;
}

FileStatus PosixFilePlatform::Rewrite(FileHandle file, std::string_view bytes) {
  const int fd = static_cast<int>(file);
  if (const FileStatus written = WriteAllAt(fd, bytes); written != FileStatus::Ok) return written;
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return FileStatusOfErrno(errno);
  if (::fsync(fd) != 0) return FileStatusOfErrno(errno);
  return FileStatus::Ok;
}

void PosixFilePlatform::Close(FileHandle file) {
  if (file != kNoFile) ::close(static_cast<int>(file));
}

FileStatus PosixFilePlatform::ReplaceWith(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return FileStatusOfErrno(errno);
  SyncFolder(FolderOf(to));
  return FileStatus::Ok;
}

void PosixFilePlatform::Remove(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace orv
