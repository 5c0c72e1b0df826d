/*
 * Builds the failed ReadResult values that the platform readers return, and turns a ReadError into
 * a missing-file test and a one-line reason.
 */
#include "files/ReadFile.h"

#include <cerrno>
#include <cstring>

namespace orv {

ReadResult SystemReadFailure(int code) {
  ReadResult r;
  r.error.failure = ReadFailure::kSystem;
  r.error.code = code;
  return r;
}

ReadResult NotRegularFile() {
  ReadResult r;
  r.error.failure = ReadFailure::kNotRegular;
  return r;
}

ReadResult TooLargeFile(std::uint64_t size, std::uint64_t limit) {
  ReadResult r;
  r.error.failure = ReadFailure::kTooLarge;
  r.error.size = size;
  r.error.limit = limit;
  return r;
}

bool IsMissingFile(const ReadError& error) {
  // ENOTDIR counts as missing because some part of the path that should be a folder is not one, so
  // the file cannot be there.
  return error.failure == ReadFailure::kSystem && (error.code == ENOENT || error.code == ENOTDIR);
}

std::string ReadFailureReason(const ReadError& error) {
  switch (error.failure) {
    case ReadFailure::kNone:
      return {};
    case ReadFailure::kSystem:
      return std::strerror(error.code);
    case ReadFailure::kNotRegular:
      return "not a regular file";
    case ReadFailure::kTooLarge:
      return "larger than " + std::to_string(error.limit) + " bytes, more than any configuration";
  }
  // Reached only when failure holds a value outside the enum.
  return {};
}

}  // namespace orv
