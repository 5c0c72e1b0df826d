// The process set-up of orvcfg-cli over POSIX calls.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "CliCommand.h"

namespace orv::cli {

void GuardStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free number, which is this one.
    const int opened = ::open("/dev/null", O_RDONLY | O_NOCTTY);
    if (opened != fd && opened >= 0) ::close(opened);
  }
}

bool WriteToConsole(const std::string&, bool&) { return false; }

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv, argv + argc}; }

}  // namespace orv::cli
