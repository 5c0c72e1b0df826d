// decrypt: the configuration text of an enciphered file, exactly as stored in it.

#include "CliCommand.h"
#include "CliInput.h"

namespace orv::cli {
namespace {

int Decrypt(const std::vector<std::string>& args) {
  InputArgs input;
  if (!ParseInputArgs(args, input)) return UsageError("decrypt needs FILE --key KEY");
  std::string text;
  if (int rc = LoadCryText(input.file, input.key, text); rc != kExitOk) return rc;
  return WriteBytes(text) ? kExitOk : kExitOutputFailed;
}

const RegisterCommand decrypt{{"decrypt", "FILE --key KEY", Decrypt}};

}  // namespace
}  // namespace orv::cli
