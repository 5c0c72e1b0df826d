#include "CliInput.h"

#include <iostream>

#include "CliCommand.h"
#include "crypto/CryptoFile.h"
#include "crypto/CryptoKey.h"
#include "crypto/CryptoMessages.h"
#include "files/LoadFormFromFile.h"
#include "model/Cp1251.h"

namespace orv::cli {
namespace {

void PrintCryMessage(const TCryMessage& m) {
  std::cerr << Cp1251ToUtf8(m.statement) << "\n" << Cp1251ToUtf8(m.recommendation) << "\n";
}

}  // namespace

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

bool ParseFilesArgs(const std::vector<std::string>& args, FilesArgs& out, bool takesOutDir) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--key") {
      if (i + 1 >= args.size() || out.key) return false;
      out.key = args[++i];
    } else if (takesOutDir && args[i] == "-o") {
      if (i + 1 >= args.size() || out.outDir || args[i + 1].empty()) return false;
      out.outDir = args[++i];
    } else if (!args[i].empty() && args[i][0] != '-') {
      out.files.push_back(args[i]);
    } else {
      return false;
    }
  }
  return !out.files.empty();
}

bool IsCryFileName(const std::string& path) {
  if (path.size() < 4) return false;
  return LowerCase1251(path.substr(path.size() - 4)) == ".cry";
}

int LoadCryText(const std::string& path, const std::optional<std::string>& key, std::string& text) {
  text.clear();
  // A file that cannot be read is told before any key is asked for.
  const ReadResult file = ReadCryptoFile(path);
  if (!file.ok) {
    std::cerr << "orvcfg-cli: cannot read " << path << ": " << ReadFailureReason(file.error) << "\n";
    return kExitCrySignature;
  }
  if (!key) {
    std::cerr << "orvcfg-cli: " << path << " is enciphered: give its key with --key KEY\n";
    return kExitCryNoKey;
  }
  bool encodable = true;
  const std::string typed = Utf8ToCp1251(*key, &encodable);
  if (!encodable) return UsageError("the key has a character outside code page 1251");
  const std::optional<std::string> prepared = PrepareCryptoKey(typed);
  if (!prepared) {
    std::cerr << "orvcfg-cli: the key is empty once blanks are trimmed\n";
    return kExitCryNoKey;
  }
  switch (LoadCryptoBytes(file.bytes, *prepared, text)) {
    case CryLoadResult::kOk:
      return kExitOk;
    case CryLoadResult::kBadSignature:
      PrintCryMessage(CrySignatureMessage());
      return kExitCrySignature;
    case CryLoadResult::kBadSize:
      PrintCryMessage(CrySizeMessage());
      return kExitCrySize;
    case CryLoadResult::kBadCrc:
      std::cerr << Cp1251ToUtf8(CryWrongKeyWarning()) << "\n";
      return kExitCryWrongKey;
    default:  // a prepared key always has 32 bytes
      std::cerr << "orvcfg-cli: the key is too short\n";
      return kExitCryNoKey;
  }
}

int LoadInputText(const InputArgs& input, std::string& text) {
  if (IsCryFileName(input.file)) return LoadCryText(input.file, input.key, text);
  std::string error;
  if (!ReadWholeFile(input.file, text, error)) {
    std::cerr << "orvcfg-cli: " << error << "\n";
    return kExitUnreadable;
  }
  return kExitOk;
}

int LoadInputConfiguration(const InputArgs& input, T_Command_DEVICE& device) {
  std::string text;
  if (int rc = LoadInputText(input, text); rc != kExitOk) return rc;
  // LoadCryText has made sure that the key of an enciphered input converts.
  const std::string key = IsCryFileName(input.file) && input.key ? Utf8ToCp1251(*input.key) : std::string();
  LoadTextIntoConfiguration(device, device, text, key);
  return kExitOk;
}

}  // namespace orv::cli
