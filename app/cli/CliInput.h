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
};
bool ParseFilesArgs(const std::vector<std::string>& args, FilesArgs& out, bool takesOutDir);

// The exit status of a run over many files: the worst, i.e. the highest, of theirs.
inline int WorstExit(int a, int b) { return a > b ? a : b; }

// The configuration text of the input (cp1251), deciphered when the file is
// enciphered. Returns kExitOk or the exit code after a message on standard error.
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
