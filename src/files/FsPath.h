#pragma once
// std::filesystem paths from the core's path bytes and back: the file
// system's own bytes on POSIX systems, UTF-8 on Windows (where a narrow
// std::filesystem::path would be read in the ANSI code page, which cannot
// hold every name).

#include <filesystem>
#include <string>

#ifdef _WIN32
#include "files/WindowsPath.h"
#endif

namespace orv {

inline std::filesystem::path FsPath(const std::string& bytes) {
#ifdef _WIN32
  return std::filesystem::path(WidePath(bytes));
#else
  return std::filesystem::path(bytes);
#endif
}

inline std::string PathBytesOf(const std::filesystem::path& path) {
#ifdef _WIN32
  return Utf8FromWide(path.wstring());
#else
  return path.string();
#endif
}

}  // namespace orv
