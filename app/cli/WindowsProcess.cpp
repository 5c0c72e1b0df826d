// The process set-up of orvcfg-cli over Windows calls.

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "CliCommand.h"
#include "files/WindowsPath.h"

namespace orv::cli {
namespace {

// The console behind a standard handle, or null when it is a file or a pipe.
HANDLE ConsoleOf(DWORD which) {
  HANDLE handle = ::GetStdHandle(which);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) return nullptr;
  return handle;
}

// The bytes as UTF-16: UTF-8 text as it is, and bytes that are not UTF-8
// (configuration bytes) as code page 1251.
std::wstring WideText(const std::string& bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  UINT codePage = CP_UTF8;
  DWORD flags = MB_ERR_INVALID_CHARS;
  int count = ::MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  if (count <= 0) {
    codePage = 1251;
    flags = 0;
    count = ::MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  }
  std::wstring wide(static_cast<std::size_t>(std::max(count, 0)), L'\0');
  if (count > 0) ::MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), count);
  return wide;
}

bool WriteWide(HANDLE console, const std::string& bytes) {
  const std::wstring wide = WideText(bytes);
  std::size_t done = 0;
  while (done < wide.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
    if (!::WriteConsoleW(console, wide.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

// A stream buffer that writes whole lines to the console as UTF-16, so that
// Russian reads right whatever the console's code page (866, 1251 or 65001).
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return sync() == 0 ? 0 : traits_type::eof();
    pending_.push_back(static_cast<char>(c));
    if (c == '\n' && !Flush()) return traits_type::eof();
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<std::size_t>(n));
    if (std::memchr(s, '\n', static_cast<std::size_t>(n)) != nullptr && !Flush()) return 0;
    return n;
  }
  int sync() override { return Flush() ? 0 : -1; }

 private:
  bool Flush() {
    const bool ok = WriteWide(console_, pending_);
    pending_.clear();
    return ok;
  }
  HANDLE console_;
  std::string pending_;
};

bool HasWildcard(const std::string& arg) { return arg.find_first_of("*?") != std::string::npos; }

// A file argument with "*" or "?" expanded as Windows tools expand it: the
// names of the files that match, in name order, in the pattern's folder; a
// pattern that matches nothing stays as it was (and is then told as missing).
void Expand(const std::string& pattern, std::vector<std::string>& args) {
  const std::size_t slash = pattern.find_last_of("\\/:");
  const std::string folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(orv::WidePath(pattern).c_str(), &found);
  std::vector<std::string> names;
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        names.push_back(folder + orv::Utf8FromWide(found.cFileName));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  if (names.empty()) {
    args.push_back(pattern);
    return;
  }
  std::sort(names.begin(), names.end());
  args.insert(args.end(), names.begin(), names.end());
}

}  // namespace

void GuardStandardStreams() {
  // The C runtime's text mode would turn every LF into CR LF and stop reading
  // at a Ctrl-Z; configurations are bytes.
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  // Messages and help on a console go as UTF-16; a pipe or a file keeps UTF-8.
  if (HANDLE console = ConsoleOf(STD_ERROR_HANDLE)) {
    static ConsoleBuffer errorBuffer(console);
    std::cerr.rdbuf(&errorBuffer);
  }
  if (HANDLE console = ConsoleOf(STD_OUTPUT_HANDLE)) {
    static ConsoleBuffer outputBuffer(console);
    std::cout.rdbuf(&outputBuffer);
  }
}

bool WriteToConsole(const std::string& bytes, bool& ok) {
  HANDLE console = ConsoleOf(STD_OUTPUT_HANDLE);
  if (console == nullptr) return false;
  std::cout.flush();
  ok = WriteWide(console, bytes);
  return true;
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return {argv, argv + argc};
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(count));
  bool optionsEnded = false;
  for (int i = 0; i < count; ++i) {
    std::string arg = orv::Utf8FromWide(wide[i]);
    // The program's name, the sub-command and options are never patterns.
    const bool file = i >= 2 && (optionsEnded || arg.empty() || arg[0] != '-');
    if (arg == "--") optionsEnded = true;
    if (file && HasWildcard(arg))
      Expand(arg, args);
    else
      args.push_back(std::move(arg));
  }
  ::LocalFree(wide);
  return args;
}

}  // namespace orv::cli
