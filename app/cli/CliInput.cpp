/*
 * Parses the sub-commands' arguments and loads the configuration they name. ParseOptions splits
 * arguments into operands, option values and flags. ParseInputArgs and ParseFilesArgs run it with
 * the key options and then ResolveKey, which picks the key from --key, --key-file or ORVCFG_KEY.
 * On the loading side, LoadInputConfiguration calls LoadInputText, which sends ".cry" names to
 * LoadCryText and reads other files through ReadWholeFile and an encoding check. Parsers report
 * wrong usage through SetUsageProblem and return false; loaders print to standard error and return
 * an exit code.
 */
#include "CliInput.h"

#include <cstdlib>
#include <iostream>

#include "CliCommand.h"
#include "crypto/CryptoFile.h"
#include "crypto/CryptoKey.h"
#include "crypto/CryptoMessages.h"
#include "files/LoadFormFromFile.h"
#include "files/ReadFile.h"
#include "format/TextEncoding.h"
#include "model/Cp1251.h"

namespace orv::cli {
namespace {

// Prints the statement and then the recommendation, each converted from cp1251 to UTF-8 and on its
// own line.
void PrintCryMessage(const TCryMessage& m) {
  std::cerr << Cp1251ToUtf8(m.statement) << "\n" << Cp1251ToUtf8(m.recommendation) << "\n";
}

}  // namespace

// A linear search that returns the first match. ParseOptions refuses a repeated option, so there
// is at most one match. The pointer points into values and is only good until values is changed.
const std::string* ParsedOptions::Value(const std::string& name) const {
  for (const auto& [option, value] : values)
    if (option == name) return &value;
  return nullptr;
}

bool ParsedOptions::Flag(const std::string& name) const {
  for (const std::string& flag : flags)
    if (flag == name) return true;
  return false;
}

// Arguments are taken left to right. An option that takes a value uses the argument after it, so
// that argument is never looked at as an option or an operand.
bool ParseOptions(const std::vector<std::string>& args, const std::vector<OptionRule>& rules, ParsedOptions& out) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An operand is anything after "--", anything not starting with '-', or "-" alone; "-" stands
    // for standard input. An empty argument is refused instead of being treated as a file name.
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      if (arg.empty()) {
        SetUsageProblem("an empty file name");
        return false;
      }
      out.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> attached;
    // Only long options are split, and only at the first '=': "--key=a=b" gives the name "--key"
    // and the value "a=b". A short option like "-ofoo" stays whole and is refused as an unknown
    // option.
    if (arg.rfind("--", 0) == 0) {
      if (const auto eq = arg.find('='); eq != std::string::npos) {
        name = arg.substr(0, eq);
        attached = arg.substr(eq + 1);
      }
    }
    const OptionRule* option = nullptr;
    for (const OptionRule& r : rules)
      if (name == r.name) option = &r;
    if (option == nullptr) {
      SetUsageProblem("unknown option " + name);
      return false;
    }
    // A repeat is refused even when both values agree, e.g. "--key a --key a".
    if (out.Flag(name) || out.Value(name)) {
      SetUsageProblem(name + " is given twice");
      return false;
    }
    if (!option->takesValue) {
      if (attached) {
        SetUsageProblem(name + " takes no value");
        return false;
      }
      out.flags.push_back(name);
      continue;
    }
    std::string value;
    if (attached) {
      value = *attached;
    } else {
      // An option is no value: "--key -o OUT" lacks the key. A value that
      // starts with "-" is given as --name=VALUE; "-" alone is a file.
      if (i + 1 >= args.size() || (args[i + 1].size() > 1 && args[i + 1][0] == '-')) {
        SetUsageProblem(name + " needs a value");
        return false;
      }
      value = args[++i];
    }
    // Only --key may be empty ("--key=" or "--key ''"); LoadCryText then rejects it with
    // kExitCryNoKey once blanks are trimmed.
    if (value.empty() && name != "--key") {
      SetUsageProblem(name + " needs a value");
      return false;
    }
    out.values.emplace_back(name, value);
  }
  return true;
}

// --key and --key-file conflict, so giving both is refused. With neither option and an unset or
// empty ORVCFG_KEY, key is left as it was passed in.
bool ResolveKey(const ParsedOptions& options, std::optional<std::string>& key) {
  const std::string* typed = options.Value("--key");
  const std::string* file = options.Value("--key-file");
  if (typed && file) {
    SetUsageProblem("give the key once: --key or --key-file");
    return false;
  }
  if (typed) {
    key = *typed;
  } else if (file) {
    const ReadResult read = ReadPlainFile(*file);
    if (!read.ok) {
      SetUsageProblem("cannot read the key file " + *file + ": " + ReadFailureReason(read.error));
      return false;
    }
    // The key is the file's first line, without its line end.
    key = read.bytes.substr(0, read.bytes.find_first_of("\r\n"));
  } else if (const char* environment = std::getenv("ORVCFG_KEY"); environment != nullptr && *environment != '\0') {
    key = environment;
  }
  return true;
}

namespace {

const std::vector<OptionRule> kKeyOptions{{"--key", true}, {"--key-file", true}};

}  // namespace

// A key option that takes its value from the next argument brings that argument along into mine,
// even if it starts with '-', so that ParseOptions can report the missing value. Example with
// allowRest: {"f.ini", "--json", "--key", "k"} gives rest {"--json"} and mine {"f.ini", "--key",
// "k"}.
bool ParseInputArgs(const std::vector<std::string>& args, InputArgs& out, bool allowRest) {
  // Arguments that are not the input's (export's --json) are passed on in rest.
  std::vector<std::string> mine;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool keyOption = !optionsEnded && (arg == "--key" || arg == "--key-file" || arg.rfind("--key=", 0) == 0 ||
                                             arg.rfind("--key-file=", 0) == 0);
    if (arg == "--") optionsEnded = true;
    if (allowRest && !optionsEnded && !keyOption && arg.size() > 1 && arg[0] == '-') {
      out.rest.push_back(arg);
      continue;
    }
    mine.push_back(arg);
    if ((arg == "--key" || arg == "--key-file") && !optionsEnded && i + 1 < args.size()) mine.push_back(args[++i]);
  }
  ParsedOptions options;
  if (!ParseOptions(mine, kKeyOptions, options) || !ResolveKey(options, out.key)) return false;
  // With no operand this returns false without recording a problem, so UsageError prints only the
  // caller's message.
  if (options.operands.empty()) return false;
  out.file = options.operands[0];
  for (std::size_t i = 1; i < options.operands.size(); ++i) {
    if (!allowRest) {
      SetUsageProblem("one FILE only: " + options.operands[i] + " is one too many");
      return false;
    }
    out.rest.push_back(options.operands[i]);
  }
  return true;
}

bool ParseFilesArgs(const std::vector<std::string>& args, FilesArgs& out, bool takesOutDir) {
  // A copy is made, so the shared kKeyOptions stays as it is when -o and --force are added.
  std::vector<OptionRule> rules = kKeyOptions;
  if (takesOutDir) rules.insert(rules.end(), {{"-o", true}, {"--force", false}});
  ParsedOptions options;
  if (!ParseOptions(args, rules, options) || !ResolveKey(options, out.key)) return false;
  if (const std::string* dir = options.Value("-o")) out.outDir = *dir;
  out.force = options.Flag("--force");
  out.files = options.operands;
  std::size_t standardInputs = 0;
  // Standard input can be read only once, so "-" may be given at most once.
  for (const std::string& file : out.files) standardInputs += IsStandardStream(file) ? 1 : 0;
  if (standardInputs > 1) {
    SetUsageProblem("standard input (-) can be read once only");
    return false;
  }
  return !out.files.empty();
}

std::string InputName(const std::string& path) { return IsStandardStream(path) ? "standard input" : path; }

// A size exactly equal to kPlainFileLimit passes.
bool FitsReadingCap(const std::string& target, const std::string& bytes) {
  if (bytes.size() <= kPlainFileLimit) return true;
  std::cerr << "orvcfg-cli: " << target << " not written: it would be " << bytes.size() << " bytes, more than the "
            << kPlainFileLimit << " that a configuration may have to be read back\n";
  return false;
}

bool IsCryFileName(const std::string& path) {
  if (path.size() < 4) return false;
  // The check ignores letter case, so "A.CRY" counts as a .cry name.
  return LowerCase1251(path.substr(path.size() - 4)) == ".cry";
}

// The steps run in order: read the file, check its signature, check that a key was given, convert
// the key to cp1251, prepare it, then decipher. text is cleared first, so on any failure it is
// left empty.
int LoadCryText(const std::string& path, const std::optional<std::string>& key, std::string& text) {
  text.clear();
  // A file that cannot be read is told before any key is asked for.
  const ReadResult file = ReadCryptoFile(path);
  if (!file.ok) {
    std::cerr << "orvcfg-cli: cannot read " << path << ": " << ReadFailureReason(file.error) << "\n";
    return kExitCrySignature;
  }
  // A file without the signature line is no enciphered file of this device
  // (a plain config.ini given to decrypt): said so before any key is asked for.
  if (!CryPlainFields(file.bytes)) {
    PrintCryMessage(CrySignatureMessage());
    return kExitCrySignature;
  }
  if (!key) {
    std::cerr << "orvcfg-cli: " << path << " is enciphered: give its key with --key KEY, --key-file FILE or ORVCFG_KEY\n";
    return kExitCryNoKey;
  }
  bool encodable = true;
  const std::string typed = Utf8ToCp1251(*key, &encodable);
  // The key can only be used in code page 1251, so a character outside it is wrong usage and
  // returns kExitUsage.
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
  // The choice is made by file name alone. A plain file named ".cry" goes to LoadCryText, which
  // refuses it with the signature message.
  if (IsCryFileName(input.file)) return LoadCryText(input.file, input.key, text);
  std::string error;
  if (!ReadWholeFile(input.file, text, error)) {
    std::cerr << "orvcfg-cli: " << error << "\n";
    return kExitUnreadable;
  }
  const TextDecoding decoding = DecodeConfigurationText(text);
  // cp1251 text comes back silently. Any other encoding leads either to a refusal or to a note on
  // standard error.
  if (decoding.encoding == TextEncoding::kCp1251) return kExitOk;
  const std::string name = InputName(input.file);
  const char* encoding = TextEncodingName(decoding.encoding);
  if (!decoding.ok) {
    // Two kinds of failure are reported: bytes that are not valid in the detected encoding, or a
    // character that code page 1251 lacks, named with the line where it appears.
    std::cerr << "orvcfg-cli: cannot read " << name << ": it is " << encoding << " text, and its line "
              << decoding.line << " holds "
              << (decoding.broken ? std::string("bytes that are no character of ") + encoding
                                  : "the character " + CodePointName(decoding.character) +
                                        ", which code page 1251 does not have")
              << "\n";
    return kExitUnreadable;
  }
  std::cerr << "orvcfg-cli: " << name << " is " << encoding
            << " text: read converted to code page 1251, the only encoding written\n";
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
