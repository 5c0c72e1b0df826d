/*
 * Declares the POSIX implementation of FilePlatform, which DefaultFilePlatform returns as one
 * static instance. Its handles are file descriptors carried in FileHandle. The flock that
 * CreateTempBeside takes is held until Close, and that lock is what lets RemoveLeftovers tell a
 * running save's temporary file from an abandoned one.
 */
#pragma once
// FilePlatform over POSIX calls (open, pwrite, ftruncate, fsync, fchown,
// fchmod, flock, rename).

#include "files/FilePlatform.h"

namespace orv {

class PosixFilePlatform : public FilePlatform {
 public:
  std::string ResolveTarget(const std::string& path) override;
  bool Exists(const std::string& path) override;
  bool IsWriteProtected(const std::string& path) override;
  bool HasOtherNames(const std::string& path) override;
  void RemoveLeftovers(const std::string& target) override;
  FileStatus CreateTempBeside(const std::string& target, FileHandle& file, std::string& tempPath) override;
  FileStatus OpenForRewrite(const std::string& path, FileHandle& file, std::string& old) override;
  FileStatus Rewrite(FileHandle file, std::string_view bytes) override;
  void Close(FileHandle file) override;
  FileStatus ReplaceWith(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;
};

}  // namespace orv
