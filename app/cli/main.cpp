// orvcfg-cli: headless tools over configuration files.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "CliCommand.h"
#include "files/ReadFile.h"

namespace orv::cli {

std::vector<CliCommand>& Commands() {
  static std::vector<CliCommand> commands;
  return commands;
}

namespace {

bool outputFailed = false;

void ReportOutputFailure(int error) {
  if (outputFailed) return;  // one message is enough
  outputFailed = true;
  std::cerr << "orvcfg-cli: cannot write to standard output: " << std::strerror(error) << "\n";
}

// Flushes standard output and closes it, so that a failure of the last
// buffered bytes (a full disk, a closed pipe or stream) is seen too.
bool FinishStandardOutput() {
  std::cout.flush();
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  int error = errno;
  if (!flushed) {
    ReportOutputFailure(error != 0 ? error : EIO);
    return false;
  }
  if (std::fclose(stdout) != 0) {
    error = errno;
    ReportOutputFailure(error != 0 ? error : EIO);
    return false;
  }
  return !outputFailed;
}

void PrintUsage(std::ostream& out) {
  out << "usage:\n";
  for (const CliCommand& c : Commands())
    out << "  orvcfg-cli " << c.name << (c.usage.empty() ? "" : " ") << c.usage << "\n";
}

}  // namespace

int UsageError(const std::string& message) {
  if (!message.empty()) std::cerr << "orvcfg-cli: " << message << "\n";
  PrintUsage(std::cerr);
  return kExitUsage;
}

bool WriteBytes(const std::string& bytes) {
  errno = 0;
  const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  const bool ok = written == bytes.size() && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (!ok) ReportOutputFailure(errno != 0 ? errno : EIO);
  return ok;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  ReadResult file = ReadPlainFile(path);
  if (!file.ok) {
    error = "cannot read " + path + ": " + ReadFailureReason(file.error);
    return false;
  }
  bytes = std::move(file.bytes);
  return true;
}

}  // namespace orv::cli

namespace {

int Run(const std::vector<std::string>& argv) {
  using namespace orv::cli;
  if (argv.size() < 2) return UsageError("");
  const std::string& name = argv[1];
  if (name == "--help" || name == "-h") {
    PrintUsage(std::cout);
    return kExitOk;
  }
  const std::vector<std::string> args(argv.begin() + 2, argv.end());
  for (const CliCommand& c : Commands())
    if (c.name == name) return c.run(args);
  return UsageError("unknown command: " + name);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orv::cli;
  GuardStandardStreams();
  const int status = Run(ProgramArguments(argc, argv));
  // A command that succeeded has not succeeded until its output is out.
  if (!FinishStandardOutput() && status == kExitOk) return kExitOutputFailed;
  return status;
}
