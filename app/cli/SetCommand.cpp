// set: lines of config.ini read over a configuration, which is then checked
// as check does and saved to OUT or back to FILE. A line that sets nothing is
// refused (exit 2); a value out of its item's bounds or a failing check
// writes nothing (exit 1).

#include <iostream>

#include "CliCommand.h"
#include "CliInput.h"
#include "editor/rules/AllRules.h"
#include "files/ReplaceFile.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"

namespace orv::cli {
namespace {

constexpr int kExitNotWritten = 1;

struct SetArgs {
  InputArgs input;
  std::vector<std::string> lines;  // as typed (UTF-8)
  std::optional<std::string> out;
};

bool ParseSetArgs(const std::vector<std::string>& args, SetArgs& parsed) {
  ParsedOptions options;
  if (!ParseOptions(args, {{"--key", true}, {"--key-file", true}, {"-o", true}}, options) ||
      !ResolveKey(options, parsed.input.key))
    return false;
  if (const std::string* out = options.Value("-o")) parsed.out = *out;
  if (options.operands.empty()) return false;
  parsed.input.file = options.operands[0];
  parsed.lines.assign(options.operands.begin() + 1, options.operands.end());
  return !parsed.lines.empty();
}

std::string Quoted(const std::string& utf8) { return "\"" + utf8 + "\""; }

// Reads one typed line over the configuration. Returns false, after a message
// naming the line, when it cannot be a line or sets nothing; out-of-range
// values that the reader replaced by defaults are added to `outOfRange`.
bool ApplyLine(const std::string& typed, T_Command_DEVICE& device, std::vector<std::string>& outOfRange) {
  bool encodable = true;
  const std::string line = Utf8ToCp1251(typed, &encodable);
  if (!encodable) {
    std::cerr << "orvcfg-cli: the line " << Quoted(typed) << " has a character outside code page 1251\n";
    return false;
  }
  if (line.find_first_of("\r\n") != std::string::npos) {
    std::cerr << "orvcfg-cli: the line " << Quoted(typed) << " holds a line break: give each line on its own\n";
    return false;
  }
  // The reader ends a line at ";" (a comment follows) and passes "$" over:
  // what follows would be lost without a word.
  if (const auto cut = line.find_first_of(";$"); cut != std::string::npos) {
    std::cerr << "orvcfg-cli: the line " << Quoted(typed) << " holds \"" << line[cut]
              << "\", which the reader takes as " << (line[cut] == ';' ? "the start of a comment" : "nothing")
              << ": its value would not be stored as given\n";
    return false;
  }
  bool passedOver = false;
  const std::vector<StoredElement> stored = ReadOverConfiguration(device, line + "\r\n", &passedOver);
  if (!stored.empty() && passedOver) {
    std::cerr << "orvcfg-cli: the line " << Quoted(typed)
              << " is read only in part: the reader ends its value before the end of the line, and the rest "
                 "would be lost\n";
    return false;
  }
  if (stored.empty()) {
    std::cerr << "orvcfg-cli: the line " << Quoted(typed)
              << " sets nothing: the reader passes it over (an unknown code, an element number out of range, or a "
                 "malformed value)\n";
    return false;
  }
  for (const StoredElement& s : stored) {
    for (int slot = 1; slot <= 2; ++slot) {
      if (!s.Replaced[slot - 1]) continue;
      outOfRange.push_back("the line " + Quoted(typed) + ": " + std::to_string(s.ReadValue[slot - 1]) + " is outside " +
                           std::to_string(CommandLimit(s.Row, slot, 0)) + ".." +
                           std::to_string(CommandLimit(s.Row, slot, 2)) + " (value " + std::to_string(slot) + " of " +
                           std::string(CommandAt(s.Row).Code) + ")");
    }
  }
  return true;
}

int Set(const std::vector<std::string>& args) {
  SetArgs parsed;
  if (!ParseSetArgs(args, parsed)) return UsageError("set needs FILE LINE... [--key KEY] [-o OUT]");
  if (IsCryFileName(parsed.input.file) && !parsed.out)
    return UsageError("an enciphered FILE is only read: give the plain file to write with -o OUT");
  if (IsStandardStream(parsed.input.file) && !parsed.out)
    return UsageError("standard input cannot be written back: give -o OUT (or -o - for standard output)");
  const std::string target = parsed.out ? *parsed.out : parsed.input.file;
  if (IsCryFileName(target))
    return UsageError("OUT is named .cry, but only plain configurations are written: give OUT another name");

  T_Command_DEVICE device;
  if (int rc = LoadInputConfiguration(parsed.input, device); rc != kExitOk) return rc;

  bool linesOk = true;
  std::vector<std::string> outOfRange;
  for (const std::string& line : parsed.lines) linesOk = ApplyLine(line, device, outOfRange) && linesOk;
  if (!linesOk) {
    std::cerr << "orvcfg-cli: nothing written\n";
    return kExitUsage;
  }

  // Failing checks in check's form: page TAB control TAB message TAB recommendation.
  const std::vector<rules::Failure> failures = rules::FailingSubChecksOfAllPages(device);
  if (!outOfRange.empty() || !failures.empty()) {
    for (const std::string& m : outOfRange) std::cerr << "orvcfg-cli: " << m << "\n";
    std::string out;
    for (const rules::Failure& f : failures) {
      out += Cp1251ToUtf8(rules::PageCaption(f.Check.Page)) + '\t' + f.Check.Control + '\t' + Cp1251ToUtf8(f.Message) +
             '\t' + Cp1251ToUtf8(f.Recommendation) + '\n';
    }
    WriteBytes(out);
    std::cerr << "orvcfg-cli: " << target << " not written: "
              << (failures.empty() ? "a value is out of range" : "the configuration fails its checks") << "\n";
    return kExitNotWritten;
  }

  const std::string bytes = ConfigurationBytes(device);
  // What is written must read back as what was set.
  T_Command_DEVICE back;
  LoadConfigurationText(back, bytes);
  if (ConfigurationBytes(back) != bytes) {
    std::cerr << "orvcfg-cli: " << target
              << " not written: the lines give a configuration that would not read back as written\n";
    return kExitUsage;
  }
  if (!FitsReadingCap(IsStandardStream(target) ? "standard output" : target, bytes)) return kExitOutputFailed;
  if (IsStandardStream(target)) return WriteBytes(bytes) ? kExitOk : kExitOutputFailed;
  // An output that is not a regular file, or another user's link in a shared folder, is refused.
  std::string reason;
  if (!WriteFileReplacing(target, bytes, reason)) {
    std::cerr << "orvcfg-cli: cannot write " << target << ": " << reason << "\n";
    return kExitOutputFailed;
  }
  return kExitOk;
}

const RegisterCommand set{{"set", "FILE LINE... [--key KEY] [-o OUT]", Set}};

}  // namespace
}  // namespace orv::cli
