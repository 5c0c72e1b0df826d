#include "CliInput.h"

#include <iostream>

#include "CliCommand.h"

namespace orv::cli {

bool ParseInputArgs(const std::vector<std::string>& args, InputArgs& out, bool allowRest) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--key") {
      if (i + 1 >= args.size() || out.key) return false;
      out.key = args[++i];
    } else if (out.file.empty() && !args[i].empty() && args[i][0] != '-') {
      out.file = args[i];
    } else if (allowRest) {
      out.rest.push_back(args[i]);
    } else {
      return false;
    }
  }
  return !out.file.empty();
}

int LoadInputText(const InputArgs& input, std::string& text) {
  std::string error;
  if (!ReadWholeFile(input.file, text, error)) {
    std::cerr << "orvcfg-cli: " << error << "\n";
    return kExitUnreadable;
  }
  return kExitOk;
}

}  // namespace orv::cli
