// orvcfg-cli: headless tools over configuration files.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "CliCommand.h"

namespace orv::cli {

std::vector<CliCommand>& Commands() {
  static std::vector<CliCommand> commands;
  return commands;
}

namespace {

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

void WriteBytes(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  bytes = buffer.str();
  return true;
}

}  // namespace orv::cli

int main(int argc, char** argv) {
  using namespace orv::cli;
  if (argc < 2) return UsageError("");
  const std::string name = argv[1];
  if (name == "--help" || name == "-h") {
    PrintUsage(std::cout);
    return kExitOk;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  for (const CliCommand& c : Commands())
    if (c.name == name) return c.run(args);
  return UsageError("unknown command: " + name);
}
