/*
 * Finds and starts the program that draws the PDF report on POSIX systems. ProgramDir reads the
 * running executable's path through /proc/self/exe. ReportPartCandidates turns that folder into
 * two normalized paths, and RunReportPart tries them in that order. It replaces the process with
 * the first path that is a regular executable file, passing "report" ahead of the caller's
 * arguments. Control comes back only when no path qualifies or execv fails.
 */
#include "ReportPart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "ProgramInfo.h"

namespace orv::cli {

namespace {

constexpr const char* kPartName = "orvcfg-report";

bool IsProgram(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<std::string> ReportPartCandidates(const std::string& programDir) {
  namespace fs = std::filesystem;
  const fs::path dir(programDir);
  return {(dir / ORV_HELPER_FROM_BIN / kPartName).lexically_normal().string(),
          (dir / kPartName).lexically_normal().string()};
}

std::string ProgramDir() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}

std::string RunReportPart(const std::vector<std::string>& args) {
  const std::string dir = ProgramDir();
  if (dir.empty()) return "cannot tell the folder of orvcfg-cli to find " + std::string(kPartName);
  const std::vector<std::string> candidates = ReportPartCandidates(dir);
  std::string tried;
  for (const std::string& part : candidates) {
    // A missing or non-executable path only goes into the message. Once a path qualifies, its
    // execv result is final and later paths are not tried.
    if (!IsProgram(part)) {
      tried += (tried.empty() ? "" : ", ") + part;
      continue;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(const_cast<char*>("report"));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv needs a null-terminated array; its pointers borrow from part and args, which stay
    // alive across the call.
    argv.push_back(nullptr);
    // Nothing has been written yet; flush anyway so that no buffered byte is lost.
    std::cout.flush();
    std::fflush(nullptr);
    ::execv(part.c_str(), argv.data());
    return "cannot run " + part + ": " + std::strerror(errno);
  }
  return "the report part " + std::string(kPartName) + " is not installed (looked for " + tried + ")";
}

}  // namespace orv::cli
