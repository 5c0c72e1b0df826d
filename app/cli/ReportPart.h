#pragma once
// Where orvcfg-cli finds the program that draws its PDF report, and running it.
// The platform's calls (the program's own path, replacing the process) live
// in PosixReportPart.cpp; the Windows build has no report part (it is drawn
// with Qt) and WindowsReportPart.cpp says so.

#include <string>
#include <vector>

namespace orv::cli {

// The report part for a tool lying in programDir: in the installed layout
// it lies in libexec/orvcfg (programDir/../libexec/orvcfg), which is looked
// at first; in the build tree it lies beside the tool.
std::vector<std::string> ReportPartCandidates(const std::string& programDir);

// The folder of the running program (symbolic links resolved); empty when
// it cannot be told.
std::string ProgramDir();

// Replaces this process with the report part, given `report` and the
// arguments. Returns only when that fails, with the reason to show.
std::string RunReportPart(const std::vector<std::string>& args);

}  // namespace orv::cli
