#pragma once
// The one way files are read: configurations, enciphered files and their
// heads. Only regular files are read (a symbolic link is followed to what it
// names); a FIFO, a device or a socket is refused before anything could wait
// on it, and no more than a fixed number of bytes is ever taken. A failure
// carries the system's reason. The platform's calls live in one source file
// (PosixReadFile.cpp or WindowsReadFile.cpp).

#include <cstddef>
#include <cstdint>
#include <string>

namespace orv {

// A configuration is some tens of kilobytes (the full sample is 29 KB); a
// plain file larger than this is refused rather than read.
inline constexpr std::size_t kPlainFileLimit = std::size_t{1} << 20;

enum class ReadFailure {
  kNone,
  kSystem,      // opening or reading failed: code holds the system's error number
  kNotRegular,  // a FIFO, a device or a socket (a folder gives kSystem with EISDIR)
  kTooLarge,    // more bytes than the limit
};

struct ReadError {
  ReadFailure failure = ReadFailure::kNone;
  int code = 0;            // the system's error number for kSystem
  std::uint64_t size = 0;  // the size found, for kTooLarge
  std::uint64_t limit = 0;
};

// What to do with a file longer than the limit.
enum class ReadLimit {
  kRefuseLarger,  // refuse it (kTooLarge)
  kHeadOnly,      // read its first `limit` bytes as if it ended there
};

struct ReadResult {
  bool ok = false;
  std::string bytes;
  ReadError error;
  std::int64_t modified = 0;  // the file's modification time, seconds since 1970 (UTC)
};

// Reads the file at path (the file system's own bytes, not re-encoded).
ReadResult ReadRegularFile(const std::string& path, std::size_t limit, ReadLimit mode);

// A plain configuration file: whole, refused above kPlainFileLimit.
inline ReadResult ReadPlainFile(const std::string& path) {
  return ReadRegularFile(path, kPlainFileLimit, ReadLimit::kRefuseLarger);
}

// The failed results a platform's ReadRegularFile gives.
ReadResult SystemReadFailure(int code);  // kSystem with the error number
ReadResult NotRegularFile();             // kNotRegular
ReadResult TooLargeFile(std::uint64_t size, std::uint64_t limit);

// True when the failure means there is no such file (or folder on its way).
bool IsMissingFile(const ReadError& error);

// The reason as one line for messages: the system's own text for a system
// error (in the locale's language and encoding), English words otherwise.
std::string ReadFailureReason(const ReadError& error);

}  // namespace orv
