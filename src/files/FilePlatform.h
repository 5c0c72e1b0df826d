#pragma once
// The few file-system services that saving needs and that differ between
// platforms: PosixFilePlatform and WindowsFilePlatform, one in each build;
// tests may put a double in its place to fail a chosen step.

#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// How a file-system step ended; the kinds are those the safe save chooses by.
enum class FileStatus {
  Ok,
  NoRoom,             // the disk or the user's quota is full
  NotAllowed,         // permission denied (by the folder or by the file)
  ReadOnlyVolume,     // the volume is mounted read-only
  AttributesNotKept,  // the new file could not get the replaced file's mode, owner and group
  Failed,             // anything else
};

// An open file of the platform (a descriptor here); kNoFile when none.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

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
  // True when the existing file has other names too (hard links), which a
  // replacement would leave holding the old text.
  virtual bool HasOtherNames(const std::string& path) = 0;

  // Removes, from the folder of `target`, the temporary files of earlier
  // saves that were cut off. A temporary file that a running save still
  // holds is left alone.
  virtual void RemoveLeftovers(const std::string& target) = 0;
  // Creates an empty temporary file with a short name of fixed length in the
  // folder of `target` and opens it for writing. When `target` exists, the
  // new file gets its permission bits, owner and group exactly, or is removed
  // again with AttributesNotKept. On failure nothing is left behind.
  virtual FileStatus CreateTempBeside(const std::string& target, FileHandle& file, std::string& tempPath) = 0;
  // Opens the existing file `path` for writing over its contents, without
  // cutting it, and reads all of its bytes into `old`.
  virtual FileStatus OpenForRewrite(const std::string& path, FileHandle& file, std::string& old) = 0;
  // Writes `bytes` from the start of the open file, cuts the file to their
  // length and flushes it to the disk.
  virtual FileStatus Rewrite(FileHandle file, std::string_view bytes) = 0;
  virtual void Close(FileHandle file) = 0;
  // Moves `from` over `to` in one step (the old `to` stays whole on failure),
  // then flushes the folder entry.
  virtual FileStatus ReplaceWith(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& path) = 0;
};

FilePlatform& DefaultFilePlatform();

// The kind of a failure given as the C library's error number (the Windows
// side maps its codes to these first).
FileStatus FileStatusOfErrno(int error);

}  // namespace orv
