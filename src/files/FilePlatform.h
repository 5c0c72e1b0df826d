#pragma once
// The few file-system services that saving needs and that differ between
// platforms. PosixFilePlatform is the one implementation here; tests may put
// a double in its place to fail a chosen step.

#include <string>
#include <string_view>

namespace orv {

class FilePlatform {
 public:
  virtual ~FilePlatform() = default;

  // The path that a save must replace: a symbolic link is followed to the
  // file it names, so the link survives and its target gets the new text.
  virtual std::string ResolveTarget(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // True when the existing entry may not be replaced: a file without write
  // permission bits (the read-only attribute of other systems), or anything
  // that is not a regular file. Decided from the bits, not from access(),
  // which says yes to everything for the superuser.
  virtual bool IsWriteProtected(const std::string& path) = 0;
  // Creates a new file beside `target` (same folder), writes all bytes and
  // flushes them to the disk. On success tempPath names it; on failure
  // nothing is left behind.
  virtual bool WriteTempBeside(const std::string& target, std::string_view bytes, std::string& tempPath) = 0;
  // Moves `from` over `to` in one step (the old `to` stays whole on failure),
  // then flushes the folder entry.
  virtual bool ReplaceWith(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& path) = 0;
};

FilePlatform& DefaultFilePlatform();

}  // namespace orv
