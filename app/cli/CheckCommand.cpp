// check: runs every page's sub-checks in the order of the window's Check_All
// and prints one line per failing sub-check:
// page caption TAB control TAB message TAB recommendation (UTF-8).

#include "CliCommand.h"
#include "CliInput.h"
#include "editor/rules/AllRules.h"
#include "format/ConfigReader.h"
#include "model/Cp1251.h"

namespace orv::cli {
namespace {

constexpr int kExitChecksFailed = 1;

int Check(const std::vector<std::string>& args) {
  InputArgs input;
  if (!ParseInputArgs(args, input)) return UsageError("check needs FILE [--key KEY]");
  T_Command_DEVICE device;
  if (int rc = LoadInputConfiguration(input, device); rc != kExitOk) return rc;

  const std::vector<rules::Failure> failures = rules::FailingSubChecksOfAllPages(device);
  std::string out;
  for (const rules::Failure& f : failures) {
    out += Cp1251ToUtf8(rules::PageCaption(f.Check.Page)) + '\t' + f.Check.Control + '\t' + Cp1251ToUtf8(f.Message) +
           '\t' + Cp1251ToUtf8(f.Recommendation) + '\n';
  }
  if (!WriteBytes(out)) return kExitOutputFailed;
  return failures.empty() ? kExitOk : kExitChecksFailed;
}

const RegisterCommand check{{"check", "FILE [--key KEY]", Check}};

}  // namespace
}  // namespace orv::cli
