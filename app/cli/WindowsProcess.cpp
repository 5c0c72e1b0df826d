// The process set-up of orvcfg-cli over Windows calls.

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "CliCommand.h"
#include "files/WindowsPath.h"

namespace orv::cli {

void GuardStandardStreams() {
  // The C runtime's text mode would turn every LF into CR LF and stop reading
  // at a Ctrl-Z; configurations are bytes.
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return {argv, argv + argc};
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) args.push_back(orv::Utf8FromWide(wide[i]));
  ::LocalFree(wide);
  return args;
}

}  // namespace orv::cli
