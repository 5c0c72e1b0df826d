// orvcfg-cli: headless tools over configuration files.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "CliCommand.h"
#include "ProgramInfo.h"
#include "files/ReadFile.h"

namespace orv::cli {

// A function-local static is built on its first call, so the list exists whenever it is first
// used, even while other files' statics are being set up.
std::vector<CliCommand>& Commands() {
  static std::vector<CliCommand> commands;
  return commands;
}

namespace {

// Shared by ReportOutputFailure, WriteBytes and FinishStandardOutput. Once set, the exit status
// becomes kExitOutputFailed for a command that otherwise succeeded.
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
  // Cleared so that a failure which leaves errno at 0 is reported as EIO rather than as a stale
  // error.
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  int error = errno;
  if (!flushed) {
    ReportOutputFailure(error != 0 ? error : EIO);
    return false;
  }
  // Some errors surface only when the stream is closed, so a successful flush is not enough.
  if (std::fclose(stdout) != 0) {
    error = errno;
    ReportOutputFailure(error != 0 ? error : EIO);
    return false;
  }
  // Also false when an earlier WriteBytes call already failed, even if this flush and close
  // succeed.
  return !outputFailed;
}

// The sub-commands in one fixed order on every system (the order in which
// they register depends on the linker); any other comes after them.
constexpr const char* kCommandOrder[] = {"defaults", "normalize", "decrypt", "check", "diff",
                                         "set",      "export",    "import",  "schema", "report"};

// Returns the name's index in kCommandOrder, or the array's size for an unknown name. For example,
// "report" gives 9 and "foo" gives 10, so unknown names sort after every known one.
std::size_t OrderOf(const std::string& name) {
  std::size_t i = 0;
  for (const char* known : kCommandOrder) {
    if (name == known) return i;
    ++i;
  }
  return i;
}

// What a sub-command does, for its --help.
const char* Description(const std::string& name) {
  static const std::pair<const char*, const char*> kDescriptions[] = {
      {"defaults", "Writes the factory configuration as config.ini bytes to standard output."},
      {"normalize",
       "Reads FILE and writes it back in the writer's form: comments, unknown lines and\n"
       "repeated lines are dropped, values out of bounds take their defaults. With -o DIR each\n"
       "FILE is written into DIR under its own name; an output that exists (an input among\n"
       "them) is refused unless --force is given."},
      {"decrypt", "Writes the configuration text deciphered from the enciphered FILE."},
      {"check", "Runs every page check over each FILE; exit status 1 when any fails."},
      {"diff", "Compares A and B element by element; exit status 1 when they differ."},
      {"set", "Reads each LINE of config.ini over FILE and saves the result to OUT or FILE."},
      {"export", "Writes the whole configuration of FILE as a JSON document."},
      {"import", "Reads a JSON document back into config.ini bytes."},
      {"schema", "Writes the JSON Schema of the documents export writes and import reads."},
      {"report", "Writes the printed configuration report of FILE as an A4 PDF."},
  };
  for (const auto& [command, text] : kDescriptions)
    if (name == command) return text;
  // With an empty description, PrintCommandHelp prints the usage line alone.
  return "";
}

// Only the usage listing consults this; Run looks names up in Commands() directly.
bool Listed(const CliCommand& c) {
#ifdef _WIN32
  // The Windows tool has no report part: the window prints.
  if (c.name == "report") return false;
#endif
  (void)c;
  return true;
}

std::vector<const CliCommand*> OrderedCommands() {
  std::vector<const CliCommand*> ordered;
  for (const CliCommand& c : Commands())
    if (Listed(c)) ordered.push_back(&c);
  // The name comparison only separates names with the same index, which happens only among unknown
  // names; they come out in name order.
  std::stable_sort(ordered.begin(), ordered.end(), [](const CliCommand* a, const CliCommand* b) {
    const std::size_t oa = OrderOf(a->name), ob = OrderOf(b->name);
    return oa != ob ? oa < ob : a->name < b->name;
  });
  return ordered;
}

void PrintUsageLine(std::ostream& out, const CliCommand& c) {
  // No space is added after the name when the command has no usage text.
  out << "  orvcfg-cli " << c.name << (c.usage.empty() ? "" : " ") << c.usage << "\n";
}

void PrintUsage(std::ostream& out) {
  out << "usage:\n";
  for (const CliCommand* c : OrderedCommands()) PrintUsageLine(out, *c);
  out << "\n"
         "--version (-V) prints the version; after a sub-command, --help (-h) its usage.\n"
         "The key of an enciphered FILE: --key KEY, --key=KEY, --key-file FILE (its first line),\n"
         "or the environment variable ORVCFG_KEY. \"-\" as FILE reads standard input, -o - writes\n"
         "standard output, and \"--\" ends the options.\n";
}

void PrintCommandHelp(std::ostream& out, const CliCommand& c) {
  out << "usage:\n";
  PrintUsageLine(out, c);
  const char* description = Description(c.name);
  if (*description != '\0') out << "\n" << description << "\n";
}

std::string& UsageProblem() {
  static std::string problem;
  return problem;
}

// True when the arguments ask for help: -h or --help before any "--".
bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "-h" || arg == "--help") return true;
  }
  return false;
}

}  // namespace

// The first problem recorded wins; later ones are dropped.
void SetUsageProblem(const std::string& problem) {
  if (UsageProblem().empty()) UsageProblem() = problem;
}

// The recorded problem and the message are joined with "; ", for example "bad key; report needs
// FILE …". The pointer to --help is printed in every case.
int UsageError(const std::string& message) {
  std::string line = UsageProblem();
  if (!message.empty()) line += (line.empty() ? "" : "; ") + message;
  if (!line.empty()) std::cerr << "orvcfg-cli: " << line << "\n";
  std::cerr << "see orvcfg-cli --help for the usage of every sub-command\n";
  return kExitUsage;
}

bool WriteBytes(const std::string& bytes) {
  // WriteToConsole returns true only when it took the bytes itself, setting ok; the POSIX version
  // always returns false, so the bytes go through stdout.
  if (bool ok = true; WriteToConsole(bytes, ok)) {
    if (!ok) ReportOutputFailure(EIO);
    return ok;
  }
  errno = 0;
  const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  // Flushing after each write reports a failure at this call rather than at exit.
  const bool ok = written == bytes.size() && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (!ok) ReportOutputFailure(errno != 0 ? errno : EIO);
  return ok;
}

namespace {

// Standard input read whole, with the cap of a plain file.
ReadResult ReadStandardInput() {
  ReadResult result;
  char buffer[65536];
  for (;;) {
    // A short read ends the loop, whether it comes from end of input or an error. The size is
    // checked after each append, so an oversized input stops at most 65536 bytes past
    // kPlainFileLimit.
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
    result.bytes.append(buffer, got);
    if (result.bytes.size() > kPlainFileLimit) return TooLargeFile(result.bytes.size(), kPlainFileLimit);
    if (got < sizeof buffer) break;
  }
  // ferror tells a read error from end of input; errno is not consulted, so the reason is always
  // EIO.
  if (std::ferror(stdin)) return SystemReadFailure(EIO);
  result.ok = true;
  return result;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  ReadResult file = path == "-" ? ReadStandardInput() : ReadPlainFile(path);
  if (!file.ok) {
    error = "cannot read " + (path == "-" ? std::string("standard input") : path) + ": " +
            ReadFailureReason(file.error);
    return false;
  }
  bytes = std::move(file.bytes);
  return true;
}

}  // namespace orv::cli

namespace {

int Run(const std::vector<std::string>& argv) {
  using namespace orv::cli;
  // argv[0] is the program's name, so a sub-command needs at least two entries.
  if (argv.size() < 2) return UsageError("a sub-command is needed");
  const std::string& name = argv[1];
  // Top-level --help and --version count only as the first argument; after a sub-command they go
  // to that command.
  if (name == "--help" || name == "-h") {
    PrintUsage(std::cout);
    return kExitOk;
  }
  if (name == "--version" || name == "-V") {
    std::cout << "orvcfg-cli " ORV_PROGRAM_VERSION "\n";
    return kExitOk;
  }
  const std::vector<std::string> args(argv.begin() + 2, argv.end());
  // The first registered command with the name wins. Its help is answered here, so the command
  // itself never sees -h or --help before "--".
  for (const CliCommand& c : Commands()) {
    if (c.name != name) continue;
    if (AsksForHelp(args)) {
      PrintCommandHelp(std::cout, c);
      return kExitOk;
    }
    return c.run(args);
  }
  // An unmatched name starting with "-" is reported as an option, not a sub-command.
  if (!name.empty() && name[0] == '-') return UsageError("unknown option " + name);
  return UsageError("unknown sub-command " + name);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orv::cli;
  // On POSIX this fills closed descriptors 0–2 with /dev/null, so files opened later cannot take
  // those numbers.
  GuardStandardStreams();
  const int status = Run(ProgramArguments(argc, argv));
  // A command that succeeded has not succeeded until its output is out.
  if (!FinishStandardOutput() && status == kExitOk) return kExitOutputFailed;
  return status;
}
