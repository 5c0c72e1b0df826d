#pragma once
// The configuration input shared by sub-commands: FILE [--key KEY].

#include <optional>
#include <string>
#include <vector>

namespace orv::cli {

inline constexpr int kExitUnreadable = 2;

struct InputArgs {
  std::string file;
  std::optional<std::string> key;  // as typed (UTF-8)
  std::vector<std::string> rest;   // arguments this parser does not know
};

// FILE and an optional --key KEY; other arguments go to rest. False on wrong usage.
bool ParseInputArgs(const std::vector<std::string>& args, InputArgs& out, bool allowRest = false);

// The configuration text of the input (cp1251), deciphered when the file is
// enciphered. Returns kExitOk or the exit code after a message on standard error.
int LoadInputText(const InputArgs& input, std::string& text);

}  // namespace orv::cli
