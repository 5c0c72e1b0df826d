#pragma once
// FilePlatform over Windows calls (CreateFileW, WriteFile, SetEndOfFile,
// FlushFileBuffers, ReplaceFileW, MoveFileExW). Paths are UTF-8 here and
// UTF-16 at the calls.
//
// The temporary file is opened without letting others delete it, so that
// another save's clean-up passes it by while it is being written; it is
// closed just before it takes the target's place, since Windows renames no
// file that is held open without delete sharing.

#include <mutex>
#include <set>

#include "files/FilePlatform.h"

namespace orv {

class WindowsFilePlatform : public FilePlatform {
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

 private:
  struct OpenTemp {
    std::string path;
    FileHandle file;
    bool operator<(const OpenTemp& other) const { return path < other.path; }
  };
  std::mutex mutex_;
  std::set<OpenTemp> openTemps_;     // temporary files still held open
  std::set<FileHandle> closedEarly_;  // their handles, closed by ReplaceWith
};

}  // namespace orv
