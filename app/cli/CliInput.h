#pragma once
// The configuration input shared by sub-commands: FILE [--key KEY].

#include <optional>
#include <string>
#include <vector>

namespace orv {
class T_Command_DEVICE;
}

namespace orv::cli {

inline constexpr int kExitUnreadable = 2;
// Enciphered input (".cry").
inline constexpr int kExitCrySignature = 3;  // another device's file, or a file that cannot be read
inline constexpr int kExitCrySize = 4;       // cipher section of a wrong size
inline constexpr int kExitCryWrongKey = 5;   // the key does not pass the integrity check
inline constexpr int kExitCryNoKey = 6;      // no --key, or a key of blanks only

// The options of the sub-commands, as well-kept tools take them: "--" ends
// the options (an argument after it is a file even when it starts with "-");
// "-" alone is a file (standard input, or standard output after -o); a value
// is given as the next argument or, for a long option, as --name=VALUE; an
// option that is not the sub-command's is named in the refusal.
struct OptionRule {
  const char* name;  // "--key", "-o", "--json"
  bool takesValue;
};
struct ParsedOptions {
  std::vector<std::string> operands;                              // in the order given
  std::vector<std::pair<std::string, std::string>> values;        // option, value
  std::vector<std::string> flags;                                 // options without a value
  const std::string* Value(const std::string& name) const;
  bool Flag(const std::string& name) const;
};
// False on wrong usage, after recording the problem that UsageError names.
bool ParseOptions(const std::vector<std::string>& args, const std::vector<OptionRule>& rules, ParsedOptions& out);

// The cipher key: --key KEY (or --key=KEY), else the first line of the file
// of --key-file FILE, else the environment variable ORVCFG_KEY, which keep the
// key out of the process list and the shell's history. False on wrong usage.
bool ResolveKey(const ParsedOptions& options, std::optional<std::string>& key);

// The file name that stands for standard input or output.
inline bool IsStandardStream(const std::string& path) { return path == "-"; }

struct InputArgs {
  std::string file;
  std::optional<std::string> key;  // as typed (UTF-8)
  std::vector<std::string> rest;   // arguments this parser does not know
};

// FILE and an optional --key KEY; other arguments go to rest. False on wrong usage.
bool ParseInputArgs(const std::vector<std::string>& args, InputArgs& out, bool allowRest = false);

// Many inputs: FILE... (one or more) with an optional --key KEY used for each,
// and, when takesOutDir, an optional -o DIR. False on wrong usage.
struct FilesArgs {
  std::vector<std::string> files;
  std::optional<std::string> key;
  std::optional<std::string> outDir;
  bool force = false;  // --force: outputs may replace existing files
};
bool ParseFilesArgs(const std::vector<std::string>& args, FilesArgs& out, bool takesOutDir);

// The exit status of a run over many files: the worst, i.e. the highest, of theirs.
// True when bytes written to `target` could be read back: no larger than
// the reading cap. Otherwise false after a message naming the target.
bool FitsReadingCap(const std::string& target, const std::string& bytes);

inline int WorstExit(int a, int b) { return a > b ? a : b; }

// How messages name an input: "standard input" for "-", else the name as given.
std::string InputName(const std::string& path);

// The configuration text of the input (cp1251), deciphered when the file is
// enciphered. A plain file that a text editor saved as UTF-8 or UTF-16 is
// converted to code page 1251 with a line on standard error saying so; one
// holding a character that code page 1251 lacks is refused. Returns kExitOk or the exit code after a message on standard error.
int LoadInputText(const InputArgs& input, std::string& text);

// The input read into `device` by the loading step that the window uses when
// it opens a file: the reader, then the file-key fix-up with the key that
// deciphered an enciphered input (none for a plain one). Returns kExitOk or
// the exit code after a message on standard error.
int LoadInputConfiguration(const InputArgs& input, T_Command_DEVICE& device);

// True when the file name ends in ".cry" (any letter case).
bool IsCryFileName(const std::string& path);

// Deciphers FILE with the typed key (UTF-8); returns kExitOk or the exit
// code after the message on standard error.
int LoadCryText(const std::string& path, const std::optional<std::string>& key, std::string& text);

}  // namespace orv::cli
