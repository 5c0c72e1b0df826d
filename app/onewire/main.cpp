// orvcfg-1wire: the 1-Wire reader's helper process. The configurator starts it
// with the owfs option string as its only argument and talks to it through
// its standard streams, one line each way:
//
//   out "absent"          the owfs C library (or one of its entry points) could not be loaded
//   out "failed"          OW_init refused the options (no adapter there, ...)
//   out "ready"           the adapter is open
//   in  "poll"            list the devices now on the bus, past the library's cache
//   out "devices A B ..." one word per device, "FF.IIIIIIIIIIII" (family, then ID bytes 1..6)
//
// The helper ends when its standard input closes. owfs keeps one global
// session per process and OW_init can sit for minutes on a serial port where
// nothing answers, which is why this runs as a process of its own: the window
// never waits for it and can always kill it.

#include <dlfcn.h>
#include <sys/types.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#ifdef __linux__
#include <sys/prctl.h>

#include <csignal>
#endif

namespace {

using InitFn = ssize_t (*)(const char*);
using GetFn = ssize_t (*)(const char*, char**, size_t*);
using FinishFn = void (*)();

// The run-time name of the library first, then the development link.
void* OpenLibrary() {
  if (const char* named = std::getenv("ORV_OWCAPI_LIBRARY"); named && *named) return dlopen(named, RTLD_NOW);
  for (const char* name : {"libowcapi-3.2.so.4", "libowcapi.so"})
    if (void* lib = dlopen(name, RTLD_NOW)) return lib;
  return nullptr;
}

bool IsHex(char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'); }

// A directory entry names a device when it reads "FF.IIIIIIIIIIII" (an
// optional "/" after it); the other entries are owfs's own folders.
bool IsDevice(const std::string& entry) {
  if (entry.size() != 15) return false;
  for (std::size_t i = 0; i < entry.size(); ++i)
    if (i == 2 ? entry[i] != '.' : !IsHex(entry[i])) return false;
  return true;
}

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __linux__
  // Never outlive the configurator, even when it is killed itself.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  const std::string options = argc > 1 ? argv[1] : "";
  void* lib = OpenLibrary();
  auto init = lib ? reinterpret_cast<InitFn>(dlsym(lib, "OW_init")) : nullptr;
  auto get = lib ? reinterpret_cast<GetFn>(dlsym(lib, "OW_get")) : nullptr;
  auto finish = lib ? reinterpret_cast<FinishFn>(dlsym(lib, "OW_finish")) : nullptr;
  if (!init || !get || !finish) {
    Say("absent");
    return 2;
  }
  if (options.empty() || init(options.c_str()) < 0) {
    Say("failed");
    return 3;
  }
  Say("ready");

  std::string request;
  while (std::getline(std::cin, request)) {
    if (request != "poll") continue;
    std::string reply = "devices";
    char* buffer = nullptr;
    size_t length = 0;
    if (get("/uncached/", &buffer, &length) >= 0 && buffer) {
      std::string entry;
      for (size_t i = 0; i <= length; ++i) {
        const char c = i < length ? buffer[i] : ',';
        if (c == ',' || c == '\0') {
          if (!entry.empty() && entry.back() == '/') entry.pop_back();
          if (IsDevice(entry)) reply += ' ' + entry;
          entry.clear();
          if (c == '\0') break;
        } else {
          entry += c;
        }
      }
    }
    std::free(buffer);
    Say(reply);
  }
  finish();
  return 0;
}
