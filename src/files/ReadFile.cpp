#include "files/ReadFile.h"

#include <cerrno>
#include <cstring>

namespace orv {

bool IsMissingFile(const ReadError& error) {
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
  return {};
}

}  // namespace orv
