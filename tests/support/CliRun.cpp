/*
 * Runs a program as a child process with its standard input, output and error redirected, then
 * reports how it ended and what it wrote. RunProgram forks; the child points its descriptors at
 * /dev/null, a scratch stderr file and a stdout target chosen by Stdout, then execs the command.
 * The parent polls every 5 ms and kills the child after ten seconds, then reads both scratch files
 * back and deletes them. RunCli puts ORV_CLI_PATH in front of the arguments. RunCliLine splits a
 * line with ShellWords, which reads back the quoting that ShellQuoted writes.
 */
#include "support/CliRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/TempFolder.h"

namespace orv::test {

namespace fs = std::filesystem;

CliRun RunProgram(const std::vector<std::string>& command, const std::string& scratch, Stdout out) {
  // Both files have fixed names in scratch, so each run truncates them on open and removes them at
  // the end.
  const std::string outPath = scratch + "/.stdout", errPath = scratch + "/.stderr";
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Each file is opened before any standard descriptor is closed, so none takes the place of another.
    const int in = ::open("/dev/null", O_RDONLY);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // With kClosed the stdout file is never created, so ReadBytesOrEmpty later gives an empty out.
    const int stdoutFile = out == Stdout::kCaptured ? ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                           : out == Stdout::kFull   ? ::open("/dev/full", O_WRONLY)
                                                    : -1;
    ::dup2(in, 0);
    ::dup2(err, 2);
    if (stdoutFile >= 0)
      ::dup2(stdoutFile, 1);
    else
      ::close(1);
    // A descriptor already at 0, 1 or 2 is now a standard stream and must stay open; -1 is skipped
    // as well.
    for (int fd : {in, err, stdoutFile})
      if (fd > 2) ::close(fd);
    std::vector<char*> argv;
    // execv does not search PATH, so command[0] must be a path; the strings stay alive until the
    // exec replaces the process.
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  CliRun run;
  int status = 0;
  for (;;) {
    // With WNOHANG this returns 0 while the child still runs.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A killed run, or one ended by any signal, keeps exit at -1.
  if (!run.timedOut && WIFEXITED(status)) run.exit = WEXITSTATUS(status);
  run.out = ReadBytesOrEmpty(outPath);
  run.err = ReadBytesOrEmpty(errPath);
  fs::remove(outPath);
  fs::remove(errPath);
  return run;
}

CliRun RunCli(const std::vector<std::string>& args, const std::string& scratch, Stdout out) {
  std::vector<std::string> command{ORV_CLI_PATH};
  command.insert(command.end(), args.begin(), args.end());
  return RunProgram(command, scratch, out);
}

CliRun RunCli(const std::vector<std::string>& args) {
  const TempFolder scratch;
  return RunCli(args, scratch.path().string());
}

std::vector<std::string> ShellWords(const std::string& words) {
  std::vector<std::string> out;
  std::string word;
  bool inWord = false, quoted = false, escaped = false;
  for (const char c : words) {
    if (escaped) {  // a backslash outside quotes takes the next character as it is
      word += c;
      escaped = false;
    } else if (quoted) {
      if (c == '\'')
        quoted = false;
      else
        word += c;
    } else if (c == '\'') {
      quoted = inWord = true;
    } else if (c == '\\') {
      escaped = inWord = true;
    } else if (c == ' ') {
      // Repeated blanks add no empty words.
      if (inWord) out.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) out.push_back(word);
  return out;
}

CliRun RunCliLine(const std::string& words) { return RunCli(ShellWords(words)); }

std::string ShellQuoted(const std::string& text) {
  std::string q = "'";
  // Each quote becomes '\'' so that it closes the quoting, adds an escaped quote and reopens.
  // Example: it's becomes 'it'\''s', which ShellWords reads back as it's.
  for (const char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace orv::test
