// check: runs every page's sub-checks in the order of the window's Check_All
// and prints one line per failing sub-check:
// page caption TAB control TAB message TAB recommendation (UTF-8).
// Given several files, it checks each in turn and starts each of its lines
// with the file's name and a tab; the exit status is the worst of them.

#include <iostream>

#include "CliCommand.h"
#include "CliInput.h"
#include "editor/rules/AllRules.h"
#include "format/ConfigReader.h"
#include "model/Cp1251.h"

namespace orv::cli {
namespace {

constexpr int kExitChecksFailed = 1;

// Checks one file and appends its lines to `out`, each starting with `prefix`.
int CheckFile(const InputArgs& input, const std::string& prefix, std::string& out) {
  T_Command_DEVICE device;
  if (int rc = LoadInputConfiguration(input, device); rc != kExitOk) return rc;
  const std::vector<rules::Failure> failures = rules::FailingSubChecksOfAllPages(device);
  for (const rules::Failure& f : failures) {
    out += prefix;
    out += Cp1251ToUtf8(rules::PageCaption(f.Check.Page));
    out += '\t';
    out += f.Check.Control;
    out += '\t';
    out += Cp1251ToUtf8(f.Message);
    out += '\t';
    out += Cp1251ToUtf8(f.Recommendation);
    out += '\n';
  }
  return failures.empty() ? kExitOk : kExitChecksFailed;
}

int Check(const std::vector<std::string>& args) {
  FilesArgs files;
  if (!ParseFilesArgs(args, files, false)) return UsageError("check needs FILE... [--key KEY]");
  const bool several = files.files.size() > 1;
  int worst = kExitOk;
  std::string out;
  for (const std::string& file : files.files) {
    out.clear();
    const int rc = CheckFile({file, files.key, {}}, several ? file + '\t' : std::string(), out);
    if (several && rc > kExitChecksFailed) std::cerr << "orvcfg-cli: " << file << " not checked\n";
    worst = WorstExit(worst, rc);
    if (!out.empty() && !WriteBytes(out)) return WorstExit(worst, kExitOutputFailed);
  }
  return worst;
}

const RegisterCommand check{{"check", "FILE... [--key KEY]", Check}};

}  // namespace
}  // namespace orv::cli
