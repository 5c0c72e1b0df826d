// report: the configuration report of a file as an A4 PDF, without a display.
//
// Drawing a PDF needs QtGui, whose libraries cost more to load than every
// other sub-command costs to run. So orvcfg-cli itself is built without it:
// its report checks the arguments and then runs the report part,
// orvcfg-report (these same sources built with the PDF output), which does
// the work under the same arguments, streams and exit status.

#include <iostream>

#include "CliCommand.h"
#include "CliInput.h"
#include "format/ConfigReader.h"

#ifdef ORV_REPORT_PDF
#include "report/ConfigReport.h"
#include "report/qt/paint/ReportPdf.h"
#else
#include "ReportPart.h"
#endif

namespace orv::cli {
namespace {

inline constexpr int kExitReportFailed = kExitOutputFailed;

int Report(const std::vector<std::string>& args) {
  const char* usage = "report needs FILE [--key KEY] -o OUT.pdf";
  std::vector<std::string> inputArgs;
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 >= args.size() || !out.empty() || args[i + 1].empty()) return UsageError(usage);
      out = args[++i];
    } else {
      inputArgs.push_back(args[i]);
    }
  }
  InputArgs input;
  if (out.empty() || !ParseInputArgs(inputArgs, input)) return UsageError(usage);
  // A PDF is no text for a terminal or a pipe of lines: never a file named "-" either.
  if (IsStandardStream(out)) return UsageError("report writes its PDF to a file, not to standard output: " + std::string(usage));
#ifdef ORV_REPORT_PDF
  T_Command_DEVICE device;
  if (int rc = LoadInputConfiguration(input, device); rc != kExitOk) return rc;
  // As before printing: the identifier in its printed form, also in the PDF's title.
  orv::report::NormalizeIdentifierForPrint(device);
  std::string error;
  if (!orv::report::WriteReportPdf(device, out, error)) {
    std::cerr << "orvcfg-cli: " << error << "\n";
    return kExitReportFailed;
  }
  return kExitOk;
#else
  // Returns only when the part cannot be run.
  const std::string failure = RunReportPart(args);
  std::cerr << "orvcfg-cli: no PDF output: " << failure << "\n";
  return kExitReportFailed;
#endif
}

const RegisterCommand report{{"report", "FILE [--key KEY] -o OUT.pdf", Report}};

}  // namespace
}  // namespace orv::cli
