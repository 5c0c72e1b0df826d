#pragma once
// FilePlatform over POSIX calls (open, write, fsync, rename).

#include "files/FilePlatform.h"

namespace orv {

class PosixFilePlatform : public FilePlatform {
 public:
  std::string ResolveTarget(const std::string& path) override;
  bool Exists(const std::string& path) override;
  bool IsWriteProtected(const std::string& path) override;
  bool WriteTempBeside(const std::string& target, std::string_view bytes, std::string& tempPath) override;
  bool ReplaceWith(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;
};

}  // namespace orv
